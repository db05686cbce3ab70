// The main window's commands: the View toggles read from the menu's marks and saved each time, the
// wheel-click action, the web pages through the shell's "open", the five buttons reaching the power
// log, and the close that ends the wait.
#include <win/user.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/win/AppWindow.h"
#include "gui/dialogs/About3.h"
#include "gui/win/Button.h"
#include "gui/win/Label.h"
#include "gui/win/MenuEx.h"

namespace {

using testing_mainwindow::Dialog;
using testing_mainwindow::MainWindowTest;

// The power requests of this test process, by their first word.
std::vector<std::string> ownRequests() {
  std::vector<std::string> words;
  // Without the variable nothing is read and the list stays empty.
  const char* path = getenv("VESPER_POWER_LOG");
  if (!path) return words;
  std::ifstream in(path);
  // Only lines ending in this process's " pid=N" count, so other processes sharing the log are
  // ignored; with pid 4242, "Reboot x pid=4242" gives "Reboot".
  const std::string own = " pid=" + std::to_string(getpid());
  // The length check keeps compare from starting before the line's beginning on short lines.
  for (std::string line; std::getline(in, line);)
    if (line.size() >= own.size() && line.compare(line.size() - own.size(), own.size(), own) == 0)
      words.push_back(line.substr(0, line.find(' ')));
  return words;
}

TEST_F(MainWindowTest, KeepOnTopTwiceReturnsToTheFirstStateAndSavesEachTime) {
  build();
  s::gui::win::Window* window = controller->window;
  choose(Dialog::kKeepOnTop);
  EXPECT_TRUE(controller->menuBar->isChecked(Dialog::kKeepOnTop));
  EXPECT_TRUE(window->isKeepOnTop());
  EXPECT_TRUE(GetWindowLongW(window->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // The fallback is the opposite of the expected value, so the check fails if the setting was
  // never written; the same holds for each setting read below.
  EXPECT_TRUE(application->getSettings()->getBool(u"MainWindow\\View", u"KeepOnTop", false));
  choose(Dialog::kKeepOnTop);
  EXPECT_FALSE(controller->menuBar->isChecked(Dialog::kKeepOnTop));
  EXPECT_FALSE(window->isKeepOnTop());
  EXPECT_FALSE(GetWindowLongW(window->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_FALSE(application->getSettings()->getBool(u"MainWindow\\View", u"KeepOnTop", true));
}

TEST_F(MainWindowTest, EasyDragFollowsTheMarkAndIsSaved) {
  build();
  // Easy Drag starts checked on a first start, so the first choice turns it off.
  choose(Dialog::kEasyDrag);
  EXPECT_FALSE(controller->menuBar->isChecked(Dialog::kEasyDrag));
  EXPECT_FALSE(application->getSettings()->getBool(u"MainWindow\\View", u"EasyDrag", true));
  choose(Dialog::kEasyDrag);
  EXPECT_TRUE(application->getSettings()->getBool(u"MainWindow\\View", u"EasyDrag", false));
}

TEST_F(MainWindowTest, TheWheelClickItemSavesDoNothingWhenOffAndCloseWhenOn) {
  build();
  // The item starts checked, so the first choice clears it and saves "DoNothing", the second
  // checks it and saves "Close".
  choose(Dialog::kCloseByWheelClick);
  EXPECT_FALSE(controller->menuBar->isChecked(Dialog::kCloseByWheelClick));
  EXPECT_EQ(std::u16string(application->getSettings()->getString(u"MainWindow\\View", u"OnMClick", u"", nullptr, false)), u"DoNothing");
  choose(Dialog::kCloseByWheelClick);
  EXPECT_TRUE(controller->menuBar->isChecked(Dialog::kCloseByWheelClick));
  EXPECT_EQ(std::u16string(application->getSettings()->getString(u"MainWindow\\View", u"OnMClick", u"", nullptr, false)), u"Close");
}

TEST_F(MainWindowTest, ASavedIconizeShowsTheWheelClickItemUnchecked) {
  // Saved before the window is built, so the menu reads it when it is composed.
  application->getSettings()->setString(u"MainWindow\\View", u"OnMClick", u"Iconize");
  build();
  EXPECT_FALSE(controller->menuBar->isChecked(Dialog::kCloseByWheelClick));
}

TEST_F(MainWindowTest, TheSoftwarePageAndTheFeedbackPageOpenTheirEntries) {
  build();
  s::lang::Localizer* localizer = application->getLocalizer();
  struct Case {
    int32_t command;
    int32_t entry;
  } cases[] = {{Dialog::kSoftwarePage, 500003}, {Dialog::kTellDevelopers, 500004}};
  for (const Case& c : cases) {
    choose(c.command);
    std::string expected;
    // Each UTF-16 unit is narrowed to one char, which matches the recorded address only for ASCII
    // text.
    for (const char16_t* p = localizer->text(c.entry); *p; ++p) expected += static_cast<char>(*p);
    // The stand-in keeps the address it was given last.
    EXPECT_TRUE(uisupport::waitFor([&] { return opener.waitForRecord() == expected + "\n"; })) << expected;
  }
}

TEST_F(MainWindowTest, TheFiveButtonsReachThePowerActionsInOrder) {
  // Never the real thing: the power log of the test run, or one of this test's own.
  if (!getenv("VESPER_POWER_LOG")) setenv("VESPER_POWER_LOG", (hive + ".power.log").c_str(), 1);
  build();
  for (s::gui::win::Button* b : {controller->standByButton, controller->hibernateButton, controller->logOffButton,
                                 controller->rebootButton, controller->shutDownButton}) {
    // Each click lands at the button's centre in screen coordinates, with the pointer moved there
    // first.
    POINT p{b->getScreenX() + b->getWidth() / 2, b->getScreenY() + b->getHeight() / 2};
    display->injectMouseMove(p.x, p.y);
    display->injectMouseButton(uisupport::MouseButton::left, true, p.x, p.y);
    display->injectMouseButton(uisupport::MouseButton::left, false, p.x, p.y);
  }
  const std::vector<std::string> expected = {"Suspend", "Hibernate", "TerminateSession", "Reboot", "PowerOff"};
  // The requests may arrive after the clicks, hence the wait; the check after it prints the actual
  // list when they differ.
  EXPECT_TRUE(uisupport::waitFor([&] { return ownRequests() == expected; }));
  EXPECT_EQ(ownRequests(), expected);
}

TEST_F(MainWindowTest, VersionInformationTwiceMakesOneBoxShownOverTheDisabledWindow) {
  build();
  choose(Dialog::kVersionInformation);
  s::gui::dialogs::About3* box = controller->getVersionBox();
  ASSERT_NE(box, nullptr);
  ASSERT_NE(box->getWindow(), nullptr);
  EXPECT_EQ(box->getOwner(), static_cast<s::gui::IWindow*>(controller->window));
  // While the box is shown its owner stays disabled.
  EXPECT_FALSE(IsWindowEnabled(controller->window->m_hWnd));
  EXPECT_EQ(std::u16string(controller->getVersionRecord()->getName()), u"AboutWindow");
  EXPECT_TRUE(controller->getVersionRecord()->getKeepOnTop());
  box->getWindow()->close();
  // The owner is enabled again only after the close has been handled, so the test waits for it.
  EXPECT_TRUE(uisupport::waitFor([&] { return IsWindowEnabled(controller->window->m_hWnd) != 0; }));
  choose(Dialog::kVersionInformation);
  // A second choice shows the same box object again instead of making another.
  EXPECT_EQ(controller->getVersionBox(), box);
  EXPECT_FALSE(IsWindowEnabled(controller->window->m_hWnd));
}

TEST_F(MainWindowTest, ClosingSetsTheClosingFlagAndRemembersThePlacement) {
  build();
  // Position and size are set just before closing, so the record must hold exactly these after the
  // close.
  controller->window->setBounds(150, 120, 260, 300);
  controller->window->close();
  // The close completes on the window's thread, so the test waits before reading the flag and the
  // record.
  EXPECT_TRUE(uisupport::waitFor([&] { return controller->window->isClosed(); }));
  EXPECT_TRUE(controller->isClosing());
  EXPECT_EQ(record->getX(), 150);
  EXPECT_EQ(record->getY(), 120);
  EXPECT_EQ(record->getWidth(), 260);
  EXPECT_EQ(record->getHeight(), 300);
}

}  // namespace
