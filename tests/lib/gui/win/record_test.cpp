// The window with its record applied on the headless display: options and placement taken from the
// record and written back on hiding, close buttons that need no other wiring, middle clicks over
// boxes, menu commands offered to the window's menus, and icons kept for a frame made later.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <win/thread.h>

#include "app/win/AppWindow.h"
#include "gui/drawer/border/win/UnderWindowMenu.h"
#include "gui/menuitem/MenuItem.h"
#include "gui/win/Box.h"
#include "gui/win/Button.h"
#include "gui/win/PopupMenu.h"
#include "gui/win/Window.h"
#include "lang/Localizer.h"
#include "lib/gui/GuiTestSupport.h"
#include "platform/support/UiSupport.h"
#include "support/AppOnHeadless.h"

namespace {

using guitest::Counter;
using s::app::win::AppWindow;
using s::gui::win::Box;
using s::gui::win::Window;

// Fixture that binds an application record and applies it to a window. Tests that release either
// object early must set its pointer to nullptr, or TearDown would release it a second time.
class RecordTest : public testsupport::AppOnHeadless {
 protected:
  // The window is released before the record it was applied from, and only then does the
  // application fixture tear down.
  void TearDown() override {
    if (window) window->release();
    if (record) record->release();
    AppFixture::TearDown();
  }
  // Binds a fresh record named MainWindow with a default size of 230 by 230 and the close action
  // for a middle click. It overwrites the record pointer without releasing it, so a test that
  // binds twice releases the old record first.
  AppWindow* bound() {
    record = AppWindow::acquire();
    record->bind(application, u"MainWindow", application->getSoftwareType(), 230, 230, false, AppWindow::kClose,
                 application->getSkinner(), nullptr);
    return record;
  }
  // Applies the bound record's options, texts and icons to a new window; withVersion appends the
  // version to the title.
  Window* applied(bool withVersion) {
    window = Window::acquire();
    window->applyApplication(record, withVersion);
    return window;
  }
  // Centring is checked against this area. For a work area from 0 to 1024 wide, a 230 wide window
  // is expected at 0 + (1024 - 230) / 2 = 397.
  RECT workArea() {
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return work;
  }

  AppWindow* record = nullptr;
  Window* window = nullptr;
};

// No placement has been saved yet, so size and options come from the defaults given to bind.
TEST_F(RecordTest, AFirstStartTakesTheDefaultsAndIsCentred) {
  bound();
  applied(false);
  EXPECT_EQ(window->getWidth(), 230);
  EXPECT_EQ(window->getHeight(), 230);
  EXPECT_TRUE(window->isEasyDrag());
  EXPECT_FALSE(window->isKeepOnTop());
  EXPECT_EQ(window->getOnMClick(), AppWindow::kClose);
  EXPECT_EQ(window->getLocalizer(), record->getLocalizer());
  EXPECT_STREQ(reinterpret_cast<const char*>(window->getTitle()),
               reinterpret_cast<const char*>(record->getLocalizer()->text(record->getTextBase())));
  EXPECT_EQ(window->getSmallIcon(), application->getIcon16());
  EXPECT_EQ(window->getLargeIcon(), application->getIcon32());
  window->show(true, false);
  RECT work = workArea();
  // Position is only known after show, since centring happens there.
  EXPECT_EQ(window->getX(), work.left + (work.right - work.left - 230) / 2);
  EXPECT_EQ(window->getY(), work.top + (work.bottom - work.top - 230) / 2);
}

// Shown with its task-bar button and the activation, a window goes through a minimize on its way;
// that is no placement of the user's, so a first start is still centred and stores no position.
TEST_F(RecordTest, AFirstStartShownWithItsTaskbarButtonIsCentred) {
  bound();
  applied(false);
  window->setTaskbarButton(true);
  window->show(true, true);
  RECT work = workArea();
  EXPECT_EQ(window->getX(), work.left + (work.right - work.left - 230) / 2);
  EXPECT_EQ(window->getY(), work.top + (work.bottom - work.top - 230) / 2);
  EXPECT_FALSE(window->isMinimized());
  // The minimize that show passes through must not be stored as a position of the user's.
  EXPECT_FALSE(record->hasPosition());
}

TEST_F(RecordTest, TheVersionFollowsTheTitleWhenAsked) {
  bound();
  applied(true);
  s::lang::Localizer* texts = record->getLocalizer();
  // The expected title is the text at the text base, then " v", then the text ten entries further
  // on.
  std::u16string expected = std::u16string(texts->text(record->getTextBase())) + u" v" +
                            texts->text(record->getTextBase() + 10);
  EXPECT_EQ(std::u16string(window->getTitle()), expected);
}

TEST_F(RecordTest, ASavedPlacementOnScreenIsKeptAndOneOffScreenIsCentred) {
  struct Case {
    int32_t x, y;
    bool kept;
  };
  RECT work = workArea();
  // The first case lies on the work area and is kept. The second lies 5000 pixels past its right
  // edge and is centred; only x is checked there. The size is kept in both cases.
  for (Case c : {Case{40, 50, true}, Case{work.right + 5000, 50, false}}) {
    bound();
    record->setBounds(c.x, c.y, 260, 240);
    applied(false);
    window->show(true, false);
    EXPECT_EQ(window->getWidth(), 260) << c.x;
    EXPECT_EQ(window->getHeight(), 240) << c.x;
    if (c.kept) {
      EXPECT_EQ(window->getX(), c.x);
      EXPECT_EQ(window->getY(), c.y);
    } else {
      EXPECT_EQ(window->getX(), work.left + (work.right - work.left - 260) / 2);
    }
    // Both objects are released and nulled, so the next iteration binds afresh and TearDown
    // releases nothing twice.
    window->release();
    window = nullptr;
    record->release();
    record = nullptr;
  }
}

TEST_F(RecordTest, ClosingWritesThePlacementAndTheOptionsAtOnce) {
  bound();
  applied(false);
  window->show(true, false);
  window->setLocation(70, 80);
  window->setKeepOnTop(true);
  window->setEasyDrag(false);
  window->setOnMClick(AppWindow::kIconize);
  // Closing writes the record at once; no separate save call is made.
  window->close();
  EXPECT_TRUE(window->isClosed());
  EXPECT_EQ(record->getX(), 70);
  EXPECT_EQ(record->getY(), 80);
  EXPECT_TRUE(record->getKeepOnTop());
  EXPECT_FALSE(record->getEasyDrag());
  EXPECT_TRUE(record->isOnMClickIconize());
  window->release();
  window = nullptr;
  // The pointer is reassigned by bound() on the next line, so it is not nulled.
  record->release();
  // A record bound again reads what was saved.
  bound();
  EXPECT_EQ(record->getX(), 70);
  EXPECT_TRUE(record->getKeepOnTop());
  EXPECT_FALSE(record->getEasyDrag());
  EXPECT_EQ(record->getOnMClick(), AppWindow::kIconize);
}

// Bringing the window to the front passes it through the topmost band; the user's choice on the
// disk is never touched on the way.
TEST_F(RecordTest, BringingTheWindowToTheFrontLeavesKeepOnTopAsTheUserChoseIt) {
  bound();
  applied(false);
  // The hive's files change on every write that reaches the disk.
  auto lastWrite = [] {
    // The hive path is taken from VESPER_REGISTRY, which this fixture is expected to set.
    std::string hive = std::getenv("VESPER_REGISTRY");
    std::error_code error;
    auto log = std::filesystem::last_write_time(hive + "-wal", error);
    // Both the hive and its -wal file are read, because a write may reach either one. A missing
    // file yields the minimum time through the error code, and the maximum of the two is used.
    auto main = std::filesystem::last_write_time(hive, error);
    return std::max(log, main).time_since_epoch().count();
  };
  for (bool chosen : {false, true}) {
    SCOPED_TRACE(chosen ? "on top" : "not on top");
    window->setKeepOnTop(chosen);
    auto before = lastWrite();
    // The pause gives any write made during show or activate a time stamp later than before.
    Sleep(20);
    window->show(true, true);
    window->activate(true);
    EXPECT_EQ(window->isKeepOnTop(), chosen);
    EXPECT_EQ(record->getKeepOnTop(), chosen);
    EXPECT_EQ(lastWrite(), before) << "the settings were written while the window came to the front";
    // The window is hidden so that each iteration brings it to the front from the same state.
    window->show(false, false);
  }
}

TEST_F(RecordTest, TheEndOfTheSessionClosesTheWindowAndSavesItsPlacement) {
  bound();
  applied(false);
  window->show(true, false);
  window->setLocation(60, 70);
  // An end that is only asked about, or a log-off flag, changes nothing.
  SendMessageW(window->m_hWnd, WM_ENDSESSION, FALSE, 0);
  EXPECT_FALSE(window->isClosed());
  SendMessageW(window->m_hWnd, WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(window->isSessionEnding());
  EXPECT_TRUE(window->isClosed());
  std::string view = runReg(std::string("query ") + kSaveData + "\\MainWindow\\View'");
  // 0x3c is 60, the x set before the session ended.
  EXPECT_NE(view.find("X    REG_DWORD    0x3c"), std::string::npos) << view;
}

TEST_F(RecordTest, ACollapsedWindowSavesTheSizeItReturnsTo) {
  bound();
  applied(false);
  window->show(true, false);
  window->setBounds(40, 50, 260, 240);
  // Stores 40, 50, 260 by 240 before the collapse, as the baseline that the later checks compare
  // against.
  window->savePlacement(false);
  window->setAutoHide(true, true, false, 5, 23, 23, false);
  guitest::OnWindowThread onThread;
  onThread.attach(window);
  // The collapse is driven by hand on the window's own thread.
  onThread.run([&] {
    SetCursorPos(60, 80);
    SendMessageW(window->m_hWnd, WM_MOUSEMOVE, 0, 0);
    // A successful KillTimer proves the mouse move started timer 6. Sending WM_TIMER directly then
    // collapses the window once, synchronously.
    ASSERT_TRUE(KillTimer(window->m_hWnd, 6));
    SendMessageW(window->m_hWnd, WM_TIMER, 6, 0);
    ASSERT_TRUE(window->isCollapsed());
    window->setLocation(45, 55);
    // The collapsed size is not the window's: nothing is written while it lasts.
    window->savePlacement(false);
    // Still the values saved before the collapse, although the window was moved.
    EXPECT_EQ(record->getX(), 40);
    EXPECT_EQ(record->getWidth(), 260);
    // Stopping the collapse first gives the size back before it is written.
    window->savePlacement(true);
    EXPECT_FALSE(window->isCollapsed());
    EXPECT_EQ(record->getX(), 45);
    EXPECT_EQ(record->getWidth(), 260);
    EXPECT_EQ(record->getHeight(), 240);
    window->close();
  });
  window->release();
  window = nullptr;
}

// One step of the restart test, run in a process of its own on the hive the test gives it.
class RestartStep : public RecordTest {
 protected:
  // The step is skipped unless the parent test passes a hive. VESPER_REGISTRY is then pointed at
  // that shared hive before the display opens and the application is initialised, so both steps
  // use the same store.
  void SetUp() override {
    const char* shared = std::getenv("VESPER_WINDOW_TEST_HIVE");
    if (!shared) GTEST_SKIP() << "run by RecordTest.TheOptionsSurviveARestartOfTheProcess";
    AppFixture::SetUp();
    ASSERT_EQ(setenv("VESPER_REGISTRY", shared, 1), 0);
    display = uisupport::openHeadless();
    initialised();
  }
};

// Sets every option the Read step checks; closing writes them to the hive.
TEST_F(RestartStep, DISABLED_Write) {
  bound();
  applied(false);
  window->show(true, false);
  window->setLocation(90, 110);
  window->setKeepOnTop(true);
  window->setEasyDrag(false);
  window->setOnMClick(AppWindow::kIconize);
  window->close();
}

TEST_F(RestartStep, DISABLED_Read) {
  bound();
  applied(false);
  window->show(true, false);
  EXPECT_EQ(window->getX(), 90);
  EXPECT_EQ(window->getY(), 110);
  // The size was never changed, so the default 230 comes back.
  EXPECT_EQ(window->getWidth(), 230);
  EXPECT_TRUE(window->isKeepOnTop());
  EXPECT_FALSE(window->isEasyDrag());
  EXPECT_EQ(window->getOnMClick(), AppWindow::kIconize);
  EXPECT_FALSE(window->isMaximized());
}

TEST_F(RecordTest, TheOptionsSurviveARestartOfTheProcess) {
  // The test binary re-runs itself, selecting one disabled step per process; output is discarded
  // and only the exit status is checked.
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  auto run = [&](const char* step) {
    std::string command = "VESPER_WINDOW_TEST_HIVE='" + hive + "' '" + self +
                          "' --gtest_also_run_disabled_tests --gtest_filter=RestartStep.DISABLED_" + step +
                          " > /dev/null 2>&1";
    return std::system(command.c_str());
  };
  // Read is meaningful only if Write succeeded, hence the fatal assertion.
  ASSERT_EQ(run("Write"), 0);
  EXPECT_EQ(run("Read"), 0);
  // The values are in the hive under the window's name.
  std::string view = runReg(std::string("query ") + kSaveData + "\\MainWindow\\View'");
  // 0x5a and 0x6e are the 90 and 110 set by the Write step.
  for (const char* value : {"X    REG_DWORD    0x5a", "Y    REG_DWORD    0x6e", "KeepOnTop    REG_DWORD    0x1",
                            "EasyDrag    REG_DWORD    0x0", "OnMClick    REG_SZ    Iconize"})
    EXPECT_NE(view.find(value), std::string::npos) << value << "\n" << view;
}

// Fixture with a bare window at 200, 200, sized 300 by 200, with no application record applied.
class FrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = uisupport::openHeadless();
    window = Window::acquire();
    window->setBounds(200, 200, 300, 200);
  }
  void TearDown() override { window->release(); }
  uisupport::HeadlessDisplay* display = nullptr;
  Window* window = nullptr;
};

TEST_F(FrameTest, ACloseButtonClosesTheWindowWithoutOtherWiring) {
  auto* button = s::gui::win::Button::acquire();
  button->setText(u"Close");
  window->add(button);
  // Laying out first gives the button the position that the click is aimed at.
  window->layout();
  window->addCloseButton(button);
  window->show(true, true);
  POINT p{button->getScreenX() + button->getWidth() / 2, button->getScreenY() + button->getHeight() / 2};
  // The click lands at the button's centre in screen coordinates.
  display->injectClick(uisupport::MouseButton::left, p.x, p.y);
  EXPECT_TRUE(uisupport::waitFor([&] { return window->isClosed(); }));
}

TEST_F(FrameTest, AMiddleClickOverABoxReachesTheWindow) {
  Box* box = Box::acquire();
  box->fillParent();
  window->add(box);
  window->show(true, true);
  window->layout();
  Counter middle;
  window->addMiddleButtonListener(&middle);
  // With kClose set, the middle click closes the window; the counter shows the listener was
  // notified exactly once.
  window->setOnMClick(s::app::IAppWindow::kClose);
  POINT p{box->getScreenX() + 10, box->getScreenY() + 10};
  display->injectClick(uisupport::MouseButton::middle, p.x, p.y);
  EXPECT_TRUE(uisupport::waitFor([&] { return window->isClosed(); }));
  EXPECT_EQ(middle.count, 1);
}

TEST_F(FrameTest, CommandsGoToTheMenuThatOwnsThem) {
  auto* tray = s::gui::win::PopupMenu::acquire();
  tray->add(s::gui::menuitem::makeTextItem(u"Restore", 41, false));
  auto* context = s::gui::win::PopupMenu::acquire();
  context->add(s::gui::menuitem::makeTextItem(u"Options", 42, false));
  Counter trayChosen, contextChosen;
  tray->addListener(&trayChosen);
  context->addListener(&contextChosen);
  window->setTrayMenu(tray);
  window->setContextMenu(context);
  // Id 42 belongs only to the context menu, and the message returns 0 once handled.
  EXPECT_EQ(SendMessageW(window->m_hWnd, WM_COMMAND, 42, 0), 0);
  EXPECT_EQ(contextChosen.count, 1);
  EXPECT_EQ(trayChosen.count, 0);
  SendMessageW(window->m_hWnd, WM_COMMAND, 41, 0);
  EXPECT_EQ(trayChosen.count, 1);
  // An id nobody owns and a notification code other than 0 reach nobody.
  SendMessageW(window->m_hWnd, WM_COMMAND, 43, 0);
  // A high word of 1 is a notification code, so this command is ignored even though the tray menu
  // owns id 41.
  SendMessageW(window->m_hWnd, WM_COMMAND, MAKEWPARAM(41, 1), 0);
  EXPECT_EQ(trayChosen.count + contextChosen.count, 2);
  // The menus are detached from the window before they are released.
  window->setTrayMenu(nullptr);
  window->setContextMenu(nullptr);
  tray->release();
  context->release();
}

TEST_F(FrameTest, ANativeMenuIsAttachedToTheFrame) {
  auto* popup = s::gui::win::PopupMenu::acquire();
  popup->add(s::gui::menuitem::makeTextItem(u"File", 51, false));
  window->setNativeMenu(popup);
  EXPECT_EQ(GetMenu(window->m_hWnd), popup->getMenuHandle());
  window->setNativeMenu(nullptr);
  // Passing nullptr removes the menu from the frame.
  EXPECT_EQ(GetMenu(window->m_hWnd), nullptr);
  popup->release();
}

TEST_F(FrameTest, TheUnderMenuLinePaintsTheBoxTop) {
  Box* box = Box::acquire();
  box->fillParent();
  box->setBackgroundWhite(false);
  box->setBorderDrawer(s::gui::drawer::border::win::UnderWindowMenu::acquire(), true);
  window->add(box);
  window->show(true, true);
  window->layout();
  // Painting the window and all its children synchronously lets the pixels be read right
  // afterwards.
  RedrawWindow(window->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  HWND handle = box->m_hWnd;
  HDC dc = GetDC(handle);
  // Row 0 of the box carries the etch colour, and the white background starts at row 1.
  EXPECT_EQ(GetPixel(dc, 5, 0), s::gui::drawer::border::win::UnderWindowMenu::kEtch);
  EXPECT_EQ(GetPixel(dc, 5, 1), RGB(255, 255, 255));
  ReleaseDC(handle, dc);
}

}  // namespace
