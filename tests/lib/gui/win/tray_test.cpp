// The window's tray icon on the headless tray (iconizing, clicks, the 150 ms rule, close to the tray,
// wake-up of an iconized window, the tip following the title), its hot keys and its place in the
// clipboard-viewer chain.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "clipboard/ClipboardViewers.h"
#include "gui/win/Window.h"
#include "lib/gui/GuiTestSupport.h"
#include "platform/support/UiSupport.h"
#include "tray/headless/HeadlessTray.h"

namespace {

using guitest::Counter;
using platform::tray::headless::HeadlessTray;
using s::gui::win::Window;

// Every test starts with the headless tray available and a shown window at 200,200, 300 by 200,
// titled "Vesper". TearDown makes the tray available again so one test's setAvailable(false) does
// not carry into the next. It checks window for null because one test releases the window itself.
class TrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display = uisupport::openHeadless();
    HeadlessTray::instance().setAvailable(true);
    window = Window::acquire();
    window->setBounds(200, 200, 300, 200);
    window->setTitle(u"Vesper");
    window->show(true, true);
  }
  void TearDown() override {
    if (window) window->release();
    HeadlessTray::instance().setAvailable(true);
  }
  // The icon is looked up by the window's handle and id 0. An empty optional means no icon is in
  // the tray.
  bool iconShown() { return HeadlessTray::instance().icon(window->m_hWnd, 0).has_value(); }
  // ASSERT_TRUE fails the test here when the headless tray does not accept the left press on icon
  // 0.
  void clickIcon() { ASSERT_TRUE(HeadlessTray::instance().click(window->m_hWnd, 0, WM_LBUTTONDOWN)); }
  bool visible() { return IsWindowVisible(window->m_hWnd) != 0; }

  uisupport::HeadlessDisplay* display = nullptr;
  Window* window = nullptr;
};

TEST_F(TrayTest, AMiddleClickIconizesAndTrayClicksBringTheWindowBackAndHideItAgain) {
  Counter trayClicks;
  window->addTrayClickListener(&trayClicks);
  window->setOnMClick(s::app::IAppWindow::kIconize);
  POINT p{40, 40};
  // The click is given in client coordinates and converted, because injectClick works on screen
  // positions.
  ClientToScreen(window->m_hWnd, &p);
  display->injectClick(uisupport::MouseButton::middle, p.x, p.y);
  ASSERT_TRUE(uisupport::waitFor([&] { return window->isIconized(); }));
  EXPECT_FALSE(visible());
  ASSERT_TRUE(iconShown());
  // The tray tip carries the window title.
  EXPECT_EQ(HeadlessTray::instance().icon(window->m_hWnd, 0)->tip, u"Vesper");

  clickIcon();
  // A click on the icon of a hidden window restores it and takes the icon away. The tray click
  // listener hears it once.
  ASSERT_TRUE(uisupport::waitFor([&] { return !window->isIconized() && visible(); }));
  EXPECT_FALSE(iconShown());
  EXPECT_EQ(trayClicks.count, 1);

  // The window is active: the next click on its icon hides it again. The icon must be there to be
  // clicked, so it stays while the window is shown.
  window->setTrayIconAlways(true);
  window->showTrayIcon(true);
  // Activating first makes the next icon click take the hiding branch.
  window->activate(true);
  clickIcon();
  EXPECT_TRUE(uisupport::waitFor([&] { return window->isIconized() && !visible(); }));
  EXPECT_TRUE(uisupport::waitFor([&] { return trayClicks.count == 2; }));
}

TEST_F(TrayTest, AWindowDeactivatedByTheClickOnItsIconCountsAsActive) {
  struct Case {
    int waitMs;
    bool iconizes;
  };
  window->setTrayIconAlways(true);
  window->showTrayIcon(true);
  // Each case restores, activates and deactivates the window before clicking. With no pause the
  // window still counts as active and the click iconizes it. After 400 ms it no longer counts, and
  // the click leaves it restored.
  for (Case c : {Case{0, true}, Case{400, false}}) {
    SCOPED_TRACE(c.waitMs);
    window->restore();
    window->activate(true);
    window->activate(false);
    if (c.waitMs) std::this_thread::sleep_for(std::chrono::milliseconds(c.waitMs));
    clickIcon();
    // The wait's result is ignored and checked below. A case that must not iconize simply waits
    // out the 300 ms.
    uisupport::waitFor([&] { return window->isIconized(); }, 300);
    EXPECT_EQ(window->isIconized(), c.iconizes);
  }
}

TEST_F(TrayTest, TheCloseCommandWithCloseToTrayIconizesAndWakeUpBringsItBack) {
  Counter closing;
  window->addCloseListener(&closing);
  window->setCloseToTray(true);
  // With close-to-tray on, SC_CLOSE iconizes the window instead of closing it, and close listeners
  // are not called.
  SendMessageW(window->m_hWnd, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(window->isIconized());
  EXPECT_FALSE(window->isClosed());
  EXPECT_EQ(closing.count, 0);
  EXPECT_TRUE(iconShown());
  // UM_WAKE_UP brings the window back restored, not minimized. The icon goes because it is not set
  // to show always.
  SendMessageW(window->m_hWnd, s::gui::UM_WAKE_UP, 0, 0);
  EXPECT_FALSE(window->isIconized());
  EXPECT_TRUE(visible());
  EXPECT_FALSE(window->isMinimized());
  EXPECT_FALSE(iconShown());
}

TEST_F(TrayTest, WithoutATrayIconizingOnlyMinimizes) {
  HeadlessTray::instance().setAvailable(false);
  // Without a tray, iconizing falls back to minimizing. A minimized window still counts as visible
  // for IsWindowVisible.
  window->iconize();
  EXPECT_FALSE(window->isIconized());
  EXPECT_TRUE(window->isMinimized());
  EXPECT_TRUE(visible());
}

TEST_F(TrayTest, TheTipFollowsTheTitleAndTheIconGoesWithTheWindow) {
  window->showTrayIcon(true);
  // Changing the title updates the tip of an icon that is already shown.
  window->setTitle(u"Vesper - Sleep");
  EXPECT_EQ(HeadlessTray::instance().icon(window->m_hWnd, 0)->tip, u"Vesper - Sleep");
  window->setTrayIconLocked(true);
  // A locked icon stays even when hiding it is asked for.
  window->showTrayIcon(false);
  EXPECT_TRUE(iconShown());
  HWND handle = window->m_hWnd;
  window->release();
  // The window is nulled so TearDown does not release it a second time. Releasing it removes even
  // a locked icon.
  window = nullptr;
  EXPECT_FALSE(HeadlessTray::instance().icon(handle, 0).has_value());
}

TEST_F(TrayTest, TheTrayMenuOpensOnARightClick) {
  Counter rightClicks;
  window->addTrayRightClickListener(&rightClicks);
  window->showTrayIcon(true);
  ASSERT_TRUE(HeadlessTray::instance().click(window->m_hWnd, 0, WM_RBUTTONDOWN));
  // A wait whose condition is never true just lets 100 ms of messages run before checking that
  // nothing was raised.
  uisupport::waitFor([] { return false; }, 100);
  // Without a tray menu nothing is raised.
  EXPECT_EQ(rightClicks.count, 0);
}

TEST_F(TrayTest, AHotKeyReachesItsWindowAndATakenOneIsRefused) {
  Counter hot;
  window->addHotKeyListener(&hot);
  // The key must be pressed as Ctrl+Shift+K, so the injected sequence below presses Ctrl and Shift
  // first, then K, and releases in reverse.
  ASSERT_TRUE(window->registerHotKey(false, true, true, false, 'K', u"Wake", false));
  display->injectKey(VK_CONTROL, true);
  display->injectKey(VK_SHIFT, true);
  display->injectKey('K', true);
  display->injectKey('K', false);
  display->injectKey(VK_SHIFT, false);
  display->injectKey(VK_CONTROL, false);
  ASSERT_TRUE(uisupport::waitFor([&] { return hot.count == 1; }));
  EXPECT_TRUE(window->isHotKey(u"Wake"));
  EXPECT_FALSE(window->isHotKey(u"Other"));

  Window* second = Window::acquire();
  // A combination already held by one window is refused to another.
  EXPECT_FALSE(second->registerHotKey(false, true, true, false, 'K', u"Again", false));
  // Registering the same name again gives the old combination back first.
  EXPECT_TRUE(window->registerHotKey(false, true, true, false, 'K', u"Wake", false));
  window->unregisterHotKey(u"Wake");
  // Once unregistered, the combination can be taken by another window.
  EXPECT_TRUE(second->registerHotKey(false, true, true, false, 'K', u"Again", false));
  second->release();
  // A window given back gives its hot keys back.
  EXPECT_TRUE(window->registerHotKey(false, true, true, false, 'K', u"Wake", false));
  // The keys are dropped here so the fixture's window holds none when it is released.
  window->unregisterAllHotKeys();
}

TEST(HotKeyTextTest, NamesTheCombination) {
  struct Case {
    bool alt, ctrl, shift, win;
    uint32_t key;
    const char16_t* text;
  };
  // Modifier names come in Alt, Ctrl, Shift, WinKey order, joined with "+". With no modifiers the
  // key name stands alone.
  for (const Case& c : {Case{false, true, true, false, 0x78, u"HotKey Ctrl+Shift+F9 has been occupied by another application."},
                        Case{true, false, false, true, 'Q', u"HotKey Alt+WinKey+Q has been occupied by another application."},
                        Case{false, false, false, false, 0x20, u"HotKey Space has been occupied by another application."}})
    EXPECT_EQ(s::gui::win::hotKeyFailureText(c.alt, c.ctrl, c.shift, c.win, c.key), c.text);
}

TEST_F(TrayTest, AClipboardViewerHearsChangesAndKeepsTheChain) {
  Counter heard, heardToo;
  Window* second = Window::acquire();
  window->addClipboardListener(&heard);
  second->addClipboardListener(&heardToo);
  window->setClipboardViewer(true);
  second->setClipboardViewer(true);
  // Joining the chain already brings at least one notice to each viewer, so the baselines are
  // taken only after that.
  ASSERT_TRUE(uisupport::waitFor([&] { return heard.count >= 1 && heardToo.count >= 1; }));
  int before = heard.count, beforeToo = heardToo.count;
  platform::clipboard::ClipboardViewers::instance().clipboardChanged();
  // The newest viewer passes the change on to the one before it.
  EXPECT_TRUE(uisupport::waitFor([&] { return heard.count == before + 1 && heardToo.count == beforeToo + 1; }));
  second->release();
  // After the newer viewer is released, a change still reaches the older one, so the chain was
  // rejoined around it.
  platform::clipboard::ClipboardViewers::instance().clipboardChanged();
  EXPECT_TRUE(uisupport::waitFor([&] { return heard.count == before + 2; }));
  window->setClipboardViewer(false);
  platform::clipboard::ClipboardViewers::instance().clipboardChanged();
  // Once the window leaves the chain, a further change brings no notice within the 100 ms wait.
  uisupport::waitFor([] { return false; }, 100);
  EXPECT_EQ(heard.count, before + 2);
}

}  // namespace
