// The real program in window mode on a private X server with openbox, driven by xdotool as a user
// would: the window and its title, the five buttons reaching a private logind, the View toggles seen
// by the window manager (Keep on Top as _NET_WM_STATE_ABOVE, Easy Drag as a drag that moves the
// window), the Language menu, placement memory across starts, the middle click that closes, a second
// start that ends at once and wakes the first window even when it is minimized or iconized to the
// tray, and the version box over the main window. Pictures of the window in English, German and
// Arabic are written to the build folder's artefacts.
#include <chrono>
#include <functional>
#include <sstream>
#include <thread>

#include "ProgramRun.h"
#include "support/LogindMock.h"
#include "support/Trayer.h"
#include "support/Waiting.h"
#include "support/XvfbServer.h"

namespace {

using testing_program::Outcome;
using testing_program::readFile;

const std::string kSaveData = "HKCU\\Software\\Tarn\\Tarn Vesper\\SaveData";
const std::string kView = kSaveData + "\\MainWindow\\View";
// The middle of each button, from the client area's top: Stand By and Hibernate at the top, Log Off,
// Reboot and Shutdown at the bottom of the column.
constexpr int kButtonRows[] = {43, 70, 107, 134, 161};

class ProgramWindowX11Test : public testing_program::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(x.ready()) << x.problem();
    environment["DISPLAY"] = x.display();
    environment["VESPER_DISPLAY"] = "x11";
  }
  void TearDown() override {
    if (first > 0) {
      kill(first, SIGTERM);
      finish(first, "first", 5);
    }
    ProgramTest::TearDown();
  }
  // Starts the program and waits until its window is mapped; answers the X window id.
  std::string open(const std::string& tag = "first") {
    first = start(program, {}, tag);
    if (first <= 0) return "";
    std::string id;
    for (int i = 0; i < 500 && id.empty(); ++i) {
      id = x.run("xdotool search --all --onlyvisible --pid " + std::to_string(first) + " --name '^Vesper$' | head -1");
      if (id.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Mapped is not yet ready for input: the window manager still frames and focuses it.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    return id;
  }
  // Ends the running program with a middle click on its free area (the wheel click closes it).
  Outcome closeByMiddleClick(const std::string& id) {
    x.run("xdotool mousemove --window " + id + " 110 88 click 2");
    Outcome outcome = finish(first, "first", 10);
    first = -1;
    return outcome;
  }
  void click(const std::string& id, int clientX, int clientY) {
    x.run("xdotool mousemove --window " + id + " " + std::to_string(clientX) + " " + std::to_string(clientY) +
          " click 1");
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  // The program's windows the server shows, popups included.
  int shownWindows() {
    return std::stoi("0" + x.run("xdotool search --onlyvisible --pid " + std::to_string(first) + " | wc -l"));
  }
  // Opens a popup of the menu bar by a click on its title; answers whether it opened.
  bool openPopup(const std::string& id, int titleX) {
    // A click on the bar within 500 ms of a popup closing does not open one (so that the click that
    // closed a popup does not open it again): that time is waited out.
    std::this_thread::sleep_until(popupClosed + std::chrono::milliseconds(600));
    const int before = shownWindows();
    click(id, titleX, kMenuBarY);
    return testsupport::waitFor([&] { return shownWindows() > before; });
  }
  // Opens a popup of the menu bar and clicks its item in row `row` (from 0).
  void menu(const std::string& id, int titleX, int row) {
    const int before = shownWindows();
    ASSERT_TRUE(openPopup(id, titleX));
    click(id, titleX + 40, kFirstItemY + row * kItemHeight);
    testsupport::waitFor([&] { return shownWindows() <= before; });
    popupClosed = std::chrono::steady_clock::now();
  }
  // Position and size of the window, without its id.
  std::string geometry(const std::string& id) {
    std::string text = x.run("xdotool getwindowgeometry " + id);
    return text.substr(text.find('\n') + 1);
  }
  // Where the window's client area is on the screen.
  std::pair<int, int> position(const std::string& id) {
    std::istringstream in(x.run("xdotool getwindowgeometry --shell " + id));
    int px = 0, py = 0;
    for (std::string line; std::getline(in, line);) {
      if (line.rfind("X=", 0) == 0) px = std::stoi(line.substr(2));
      if (line.rfind("Y=", 0) == 0) py = std::stoi(line.substr(2));
    }
    return {px, py};
  }
  // A press at a client point, moved by (dx, dy) in steps as a hand would, and released.
  void drag(const std::string& id, int clientX, int clientY, int dx, int dy) {
    x.run("xdotool mousemove --window " + id + " " + std::to_string(clientX) + " " + std::to_string(clientY) +
          " mousedown 1 sleep 0.2 mousemove_relative -- " + std::to_string(dx / 2) + " " + std::to_string(dy / 2) +
          " sleep 0.2 mousemove_relative -- " + std::to_string(dx - dx / 2) + " " + std::to_string(dy - dy / 2) +
          " sleep 0.2 mouseup 1");
  }
  std::string netState(const std::string& id) { return x.run("xprop -id " + id + " _NET_WM_STATE"); }
  bool waitForState(const std::string& id, const std::string& part, bool present) {
    return testsupport::waitFor([&] { return (netState(id).find(part) != std::string::npos) == present; });
  }
  // The picture of the window with the window manager's frame, written to the artefacts.
  std::string screenshot(const std::string& id, const std::string& name) {
    std::filesystem::create_directories(VESPER_ARTEFACT_DIR);
    const std::string path = std::string(VESPER_ARTEFACT_DIR) + "/" + name;
    x.run("import -frame -window " + id + " " + path);
    return path;
  }
  // The picture of the client area, once two takes in a row agree (the window has painted).
  std::string settledPicture(const std::string& id, const std::string& name) {
    const std::string path = folder + "/" + name, take = folder + "/take-" + name;
    x.run("import -window " + id + " " + path);
    testsupport::waitFor([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      x.run("import -window " + id + " " + take);
      if (differingPixels(path, take) == 0) return true;
      std::filesystem::rename(take, path);
      return false;
    });
    return path;
  }
  // Places the frame at the top left of the screen, its caption included (the frame keeps the
  // client part where asked: static gravity).
  void moveToTheTop(const std::string& id) {
    x.run("wmctrl -i -r " + id + " -e 0,1,20,-1,-1");
    testsupport::waitFor([&] { return x.run("xwininfo -id " + id).find("Absolute upper-left Y:  20") != std::string::npos; });
  }
  // How many pixels two pictures differ in.
  long differingPixels(const std::string& a, const std::string& b) {
    std::string text = x.run("compare -metric AE " + a + " " + b + " null: 2>&1");
    return text.empty() ? -1 : std::atol(text.c_str());
  }

  static constexpr int kMenuBarY = 9;
  static constexpr int kFirstItemY = 33;
  static constexpr int kItemHeight = 22;
  static constexpr int kViewX = 18;
  static constexpr int kLanguageX = 62;
  static constexpr int kAboutX = 140;
  // The row of Deutsch in the Language menu: the packs in the built-in order.
  static constexpr int kDeutschRow = 4;
  static constexpr int kArabicRow = 15;

  // Tall enough for the Language menu's 36 rows below the menu bar.
  XvfbServer x{XvfbServer::Openbox, "1280x1024x24"};
  pid_t first = -1;
  std::chrono::steady_clock::time_point popupClosed{};
};

TEST_F(ProgramWindowX11Test, TheButtonsReachLogindAndTheWindowClosesByTheMiddleButton) {
  LogindMock mock;
  ASSERT_TRUE(mock.ready()) << mock.problem();
  environment.erase("VESPER_POWER_LOG");
  unsetVariables.push_back("VESPER_POWER_LOG");
  unsetVariables.push_back("XDG_SESSION_ID");
  std::erase(unsetVariables, std::string("DBUS_SYSTEM_BUS_ADDRESS"));
  environment["DBUS_SYSTEM_BUS_ADDRESS"] = mock.address();
  std::string id = open();
  ASSERT_FALSE(id.empty()) << readFile(folder + "/first.err");
  EXPECT_EQ(x.run("xdotool getwindowname " + id), "Vesper") << "[" << id << "] " << readFile(folder + "/first.err");
  // Nothing of the process's but the frame is on the screen (its hidden owner has no area).
  EXPECT_EQ(shownWindows(), 1);
  screenshot(id, "main-window-x11-english.png");
  // Stand By and Hibernate at the top, Log Off, Reboot and Shutdown at the bottom of the column.
  for (int y : kButtonRows) click(id, 110, y);
  std::vector<std::string> actions;
  for (int i = 0; i < 200 && actions.size() < 5; ++i) {
    actions.clear();
    for (const std::string& m : mock.methods())
      for (const char* action : {"Suspend", "Hibernate", "Reboot", "PowerOff", "TerminateSession"})
        if (m == action) actions.push_back(m);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(actions, (std::vector<std::string>{"Suspend", "Hibernate", "TerminateSession", "Reboot", "PowerOff"}));
  Outcome closed = closeByMiddleClick(id);
  EXPECT_TRUE(closed.exited);
}

// Keep on Top reaches the window manager as the above state, each time it is chosen; Easy Drag, on
// at a first start, lets a drag on the free area between the buttons move the window, and once
// switched off it does not. The saved Keep on Top makes the next start topmost from the beginning.
TEST_F(ProgramWindowX11Test, KeepOnTopAndEasyDragFromTheViewMenu) {
  std::string id = open();
  ASSERT_FALSE(id.empty()) << readFile(folder + "/first.err");
  EXPECT_TRUE(waitForState(id, "_NET_WM_STATE_ABOVE", false)) << netState(id);
  auto at = position(id);
  drag(id, 110, 88, 60, 40);
  std::pair<int, int> moved;
  EXPECT_TRUE(testsupport::waitFor([&] { return (moved = position(id)) == std::make_pair(at.first + 60, at.second + 40); }))
      << at.first << "," << at.second << " -> " << moved.first << "," << moved.second;

  menu(id, kViewX, 0);
  EXPECT_TRUE(waitForState(id, "_NET_WM_STATE_ABOVE", true)) << netState(id);
  menu(id, kViewX, 1);
  at = position(id);
  drag(id, 110, 88, 60, 40);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(position(id), at);
  // Chosen twice more: off, then on again.
  menu(id, kViewX, 0);
  EXPECT_TRUE(waitForState(id, "_NET_WM_STATE_ABOVE", false)) << netState(id);
  menu(id, kViewX, 0);
  EXPECT_TRUE(waitForState(id, "_NET_WM_STATE_ABOVE", true)) << netState(id);
  closeByMiddleClick(id);
  // The program keeps the hive to itself while it runs; the choices are read once it has ended.
  EXPECT_EQ(regValue(kView, "KeepOnTop"), "0x1");
  EXPECT_EQ(regValue(kView, "EasyDrag"), "0x0");

  id = open("again");
  ASSERT_FALSE(id.empty());
  EXPECT_TRUE(waitForState(id, "_NET_WM_STATE_ABOVE", true)) << netState(id);
  closeByMiddleClick(id);
}

// Deutsch renames the buttons at once and is the language of the next start.
TEST_F(ProgramWindowX11Test, DeutschRenamesTheButtonsAndIsTheLanguageOfTheNextStart) {
  std::string id = open();
  ASSERT_FALSE(id.empty()) << readFile(folder + "/first.err");
  // At the top of the screen the Language menu opens below its title.
  moveToTheTop(id);
  const std::string english = settledPicture(id, "english.png");
  menu(id, kLanguageX, kDeutschRow);
  const std::string deutsch = settledPicture(id, "deutsch.png");
  EXPECT_GT(differingPixels(english, deutsch), 0);
  screenshot(id, "main-window-x11-deutsch.png");
  closeByMiddleClick(id);
  EXPECT_EQ(regValue(kSaveData + "\\Language", ""), "German");

  id = open("again");
  ASSERT_FALSE(id.empty());
  moveToTheTop(id);
  EXPECT_EQ(differingPixels(deutsch, settledPicture(id, "deutsch-again.png")), 0);
  closeByMiddleClick(id);
}

// Arabic, written from right to left, chosen at run time: the window is painted whole, menu bar and
// buttons, as a start in Arabic paints it.
TEST_F(ProgramWindowX11Test, ArabicChosenAtRunTimePaintsTheWholeWindow) {
  std::string id = open();
  ASSERT_FALSE(id.empty()) << readFile(folder + "/first.err");
  moveToTheTop(id);
  menu(id, kLanguageX, kArabicRow);
  const std::string switched = settledPicture(id, "arabic-switched.png");
  screenshot(id, "main-window-x11-arabic-switched.png");
  closeByMiddleClick(id);
  EXPECT_EQ(regValue(kSaveData + "\\Language", ""), "Arabic");

  id = open("again");
  ASSERT_FALSE(id.empty());
  moveToTheTop(id);
  EXPECT_EQ(differingPixels(switched, settledPicture(id, "arabic-started.png")), 0);
  closeByMiddleClick(id);
}

// A language written from right to left, chosen at an earlier start, pictured for the artefacts.
TEST_F(ProgramWindowX11Test, TheWindowInArabicIsPictured) {
  reg({"add", kSaveData + "\\Language", "/ve", "/t", "REG_SZ", "/d", "Arabic", "/f"});
  std::string id = open();
  ASSERT_FALSE(id.empty()) << readFile(folder + "/first.err");
  moveToTheTop(id);
  settledPicture(id, "arabic.png");
  screenshot(id, "main-window-x11-arabic.png");
  closeByMiddleClick(id);
}

TEST_F(ProgramWindowX11Test, AMoveAndAResizeAreRememberedAtTheNextStart) {
  std::string id = open();
  ASSERT_FALSE(id.empty()) << readFile(folder + "/first.err");
  x.run("wmctrl -i -r " + id + " -e 0,300,200,260,330");
  // The window manager and the window settle in their own time; a loaded machine may take a while.
  auto settled = [&](const std::function<bool(const std::string&)>& wanted, std::string& seen) {
    return testsupport::waitFor([&] {
      seen = geometry(id);
      if (wanted(seen)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      return false;
    });
  };
  std::string moved;
  settled([](const std::string& g) { return g.find("260x330") != std::string::npos; }, moved);
  EXPECT_NE(moved.find("260x330"), std::string::npos) << moved;
  closeByMiddleClick(id);
  EXPECT_NE(regValue(kView, "Width"), "<missing>");
  id = open("again");
  ASSERT_FALSE(id.empty());
  std::string again;
  settled([&](const std::string& g) { return g == moved; }, again);
  EXPECT_EQ(again, moved);
  closeByMiddleClick(id);
}

TEST_F(ProgramWindowX11Test, ASecondStartEndsAtOnceAndLeavesTheFirstWindowOpen) {
  std::string id = open();
  ASSERT_FALSE(id.empty()) << readFile(folder + "/first.err");
  const auto started = std::chrono::steady_clock::now();
  Outcome second = finish(start(program, {}, "second"), "second", 10);
  const auto took = std::chrono::steady_clock::now() - started;
  EXPECT_TRUE(second.exited);
  EXPECT_EQ(second.err, "");
  // Well within a second on an idle machine; the bound only catches a start that waits for something.
  EXPECT_LT(took, std::chrono::seconds(5));
  EXPECT_EQ(kill(first, 0), 0);
  EXPECT_NE(x.run("xwininfo -id " + id).find("IsViewable"), std::string::npos);
  closeByMiddleClick(id);
}

TEST_F(ProgramWindowX11Test, ASecondStartRestoresAMinimizedFirstWindow) {
  std::string id = open();
  ASSERT_FALSE(id.empty()) << readFile(folder + "/first.err");
  x.run("xdotool windowminimize " + id);
  ASSERT_TRUE(waitForState(id, "_NET_WM_STATE_HIDDEN", true)) << netState(id);
  Outcome second = finish(start(program, {}, "second"), "second", 10);
  EXPECT_TRUE(second.exited);
  EXPECT_EQ(second.err, "");
  EXPECT_TRUE(waitForState(id, "_NET_WM_STATE_HIDDEN", false)) << netState(id);
  EXPECT_TRUE(testsupport::waitFor([&] { return x.run("xwininfo -id " + id).find("IsViewable") != std::string::npos; }));
  EXPECT_TRUE(testsupport::waitFor([&] { return x.run("xprop -root _NET_ACTIVE_WINDOW").find(x.run("printf 0x%x " + id)) != std::string::npos; }))
      << x.run("xprop -root _NET_ACTIVE_WINDOW");
  closeByMiddleClick(id);
}

// With a tray on the desktop, the middle click set to "Iconize" hides the window behind its tray
// icon; a second start brings it back and the icon goes.
TEST_F(ProgramWindowX11Test, ASecondStartBringsBackAWindowIconizedToTheTray) {
  testsupport::Trayer trayer("right");
  ASSERT_TRUE(trayer.started());
  ASSERT_TRUE(testsupport::waitFor([&] { return !x.run("xdotool search --classname trayer").empty(); }));
  environment["VESPER_TRAY"] = "xembed";
  reg({"add", kView, "/v", "OnMClick", "/t", "REG_SZ", "/d", "Iconize", "/f"});
  std::string id = open();
  ASSERT_FALSE(id.empty()) << readFile(folder + "/first.err");
  x.run("xdotool mousemove --window " + id + " 110 88 click 2");
  const std::string icon = "xdotool search --classname vesper-tray";
  EXPECT_TRUE(testsupport::waitFor([&] { return !x.run(icon).empty(); }));
  EXPECT_TRUE(testsupport::waitFor([&] { return x.run("xwininfo -id " + id).find("IsUnMapped") != std::string::npos; }));
  Outcome second = finish(start(program, {}, "second"), "second", 10);
  EXPECT_TRUE(second.exited);
  EXPECT_EQ(second.err, "");
  EXPECT_TRUE(testsupport::waitFor([&] { return x.run("xwininfo -id " + id).find("IsViewable") != std::string::npos; }));
  EXPECT_TRUE(testsupport::waitFor([&] { return x.run(icon).empty(); }));
  EXPECT_EQ(kill(first, 0), 0);
  kill(first, SIGTERM);
  finish(first, "first", 10);
  first = -1;
}

// "Version Information" from the About menu opens the box above the main window; both windows carry
// Vesper's icon; the main window takes no clicks while the box is open and takes them again after
// "Close".
TEST_F(ProgramWindowX11Test, TheVersionBoxOpensAboveTheMainWindowAndCloseGivesItsInputBack) {
  std::string id = open();
  ASSERT_FALSE(id.empty()) << readFile(folder + "/first.err");
  ASSERT_TRUE(openPopup(id, kAboutX));
  click(id, kAboutX + 40, kFirstItemY);
  std::string box;
  testsupport::waitFor([&] {
    box = x.run("xdotool search --all --onlyvisible --pid " + std::to_string(first) +
                " --name '^Version Information$' | head -1");
    return !box.empty();
  });
  ASSERT_FALSE(box.empty());
  screenshot(box, "version-box-x11.png");
  // Both windows carry the same icon, at 16 and 32 pixels.
  const std::string mainIcon = x.run("xprop -id " + id + " _NET_WM_ICON");
  EXPECT_NE(mainIcon.find("Icon (16 x 16)"), std::string::npos) << mainIcon.substr(0, 200);
  EXPECT_NE(mainIcon.find("Icon (32 x 32)"), std::string::npos) << mainIcon.substr(0, 200);
  EXPECT_EQ(x.run("xprop -id " + box + " _NET_WM_ICON"), mainIcon);
  // The box is above the main window in the window manager's stacking order.
  std::string stacking = x.run("xprop -root _NET_CLIENT_LIST_STACKING");
  size_t mainAt = stacking.find(x.run("printf 0x%x " + id)), boxAt = stacking.find(x.run("printf 0x%x " + box));
  ASSERT_NE(mainAt, std::string::npos) << stacking << " main " << id << " box " << box;
  ASSERT_NE(boxAt, std::string::npos) << stacking;
  EXPECT_GT(boxAt, mainAt) << stacking << " main " << id << " box " << box;
  // Stand By is not pressed while the box is open.
  click(id, 110, kButtonRows[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(powerLog(), "");
  // "Close", at the bottom of the box across its width.
  std::istringstream size(x.run("xdotool getwindowgeometry --shell " + box));
  int width = 0, height = 0;
  for (std::string line; std::getline(size, line);) {
    if (line.rfind("WIDTH=", 0) == 0) width = std::stoi(line.substr(6));
    if (line.rfind("HEIGHT=", 0) == 0) height = std::stoi(line.substr(7));
  }
  ASSERT_GT(height, 20);
  click(box, width / 2, height - 12);
  EXPECT_TRUE(testsupport::waitFor([&] { return x.run("xwininfo -id " + box + " 2>&1").find("IsViewable") == std::string::npos; }));
  click(id, 110, kButtonRows[0]);
  EXPECT_TRUE(testsupport::waitFor([&] { return !powerLog().empty(); }));
  EXPECT_EQ(testing_program::firstWords(powerLog()), std::vector<std::string>{"Suspend"});
  closeByMiddleClick(id);
}

}  // namespace
