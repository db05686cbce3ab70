// The window's handling of its frame's messages on the headless display, with injected input:
// Easy Drag, the mouse-wheel click action, keys, user messages and timers, interactive sizing,
// placement memory and wake-up.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "gui/win/Box.h"
#include "gui/win/Window.h"
#include "lib/gui/GuiTestSupport.h"
#include "platform/support/UiSupport.h"

namespace {

using guitest::Counter;
using s::gui::win::Box;
using s::gui::win::Window;

class BehaviourTest : public ::testing::Test {
 protected:
  // Every test gets a shown 300 x 200 window at (200, 200) on the headless display, and TearDown
  // releases it.
  void SetUp() override {
    display = uisupport::openHeadless();
    window = Window::acquire();
    window->setBounds(200, 200, 300, 200);
    window->show(true, true);
  }
  void TearDown() override { window->release(); }
  // Injected input and the WM_NCHITTEST lParam both use screen coordinates, so test points given
  // in client coordinates are converted here first.
  POINT clientPoint(int x, int y) {
    POINT p{x, y};
    ClientToScreen(window->m_hWnd, &p);
    return p;
  }
  uisupport::HeadlessDisplay* display = nullptr;
  Window* window = nullptr;
};

TEST_F(BehaviourTest, EasyDragTurnsFreeClientAreaIntoCaptionUnlessTheRightButtonIsDown) {
  POINT p = clientPoint(150, 100);
  LPARAM at = MAKELPARAM(p.x, p.y);
  EXPECT_EQ(SendMessageW(window->m_hWnd, WM_NCHITTEST, 0, at), HTCLIENT);
  window->setEasyDrag(true);
  EXPECT_EQ(SendMessageW(window->m_hWnd, WM_NCHITTEST, 0, at), HTCAPTION);
  // Input injection is asynchronous, so the test waits until the right button is reported down.
  // With it down, the hit test gives HTCLIENT again. The button is released at the end so later
  // tests do not see it held.
  display->injectMouseButton(uisupport::MouseButton::right, true, p.x, p.y);
  EXPECT_TRUE(uisupport::waitFor([&] { return GetAsyncKeyState(VK_RBUTTON) < 0; }));
  EXPECT_EQ(SendMessageW(window->m_hWnd, WM_NCHITTEST, 0, at), HTCLIENT);
  display->injectMouseButton(uisupport::MouseButton::right, false, p.x, p.y);
}

TEST_F(BehaviourTest, EasyDragMovesTheWindowByItsClientArea) {
  window->setEasyDrag(true);
  POINT p = clientPoint(150, 100);
  int x = window->getX();
  // The press on a caption-like area starts a system move. The window ends 40 pixels to the right,
  // the cursor's horizontal travel between press and release.
  display->injectMouseButton(uisupport::MouseButton::left, true, p.x, p.y);
  display->injectMouseMove(p.x + 20, p.y + 10);
  display->injectMouseMove(p.x + 40, p.y + 15);
  display->injectMouseButton(uisupport::MouseButton::left, false, p.x + 40, p.y + 15);
  EXPECT_TRUE(uisupport::waitFor([&] { return window->getX() == x + 40; }));
}

// By default a middle click only notifies the listener and leaves the window open. After
// setOnMClick(kClose), the same click closes and hides it.
TEST_F(BehaviourTest, AMiddleClickRunsTheChosenAction) {
  Counter middle;
  window->addMiddleButtonListener(&middle);
  POINT p = clientPoint(20, 20);
  display->injectClick(uisupport::MouseButton::middle, p.x, p.y);
  EXPECT_TRUE(uisupport::waitFor([&] { return middle.count == 1; }));
  EXPECT_FALSE(window->isClosed());
  window->setOnMClick(s::app::IAppWindow::kClose);
  display->injectClick(uisupport::MouseButton::middle, p.x, p.y);
  EXPECT_TRUE(uisupport::waitFor([&] { return window->isClosed(); }));
  EXPECT_FALSE(window->isShowing());
}

TEST_F(BehaviourTest, EnterNeverReachesDefaultProcessingOtherKeysDo) {
  Counter keys;
  window->addKeyDownListener(&keys);
  // WM_KEYDOWN for Enter returns 0 and is still recorded as the last key. Both keys reach the
  // listener, which is why the count is 2.
  EXPECT_EQ(SendMessageW(window->m_hWnd, WM_KEYDOWN, VK_RETURN, 0), 0);
  EXPECT_EQ(window->getLastKey(), static_cast<uint32_t>(VK_RETURN));
  SendMessageW(window->m_hWnd, WM_KEYDOWN, 'A', 0);
  EXPECT_EQ(window->getLastKey(), static_cast<uint32_t>('A'));
  EXPECT_EQ(keys.count, 2);
  // Asking for all keys in WM_GETDLGCODE stops dialog navigation from taking keys before the
  // window sees them.
  EXPECT_TRUE(SendMessageW(window->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_WANTALLKEYS);
}

TEST_F(BehaviourTest, UserMessagesCarryFourValuesAndAReply) {
  struct Replier : s::gui::events::IEventListener {
    Window* window = nullptr;
    int32_t onEvent(s::base::IObject*, int32_t) override {
      // The reply is read back as the result of sendUserMessage: 3 + 11 = 14.
      window->setUserMessageReply(window->getUserMessageValue1() + window->getUserMessageValue4());
      return 0;
    }
  } replier;
  replier.window = window;
  window->addUserMessageListener(&replier);
  EXPECT_EQ(window->sendUserMessage(3, 5, 7, 11), 14);
  EXPECT_EQ(window->getUserMessageValue2(), 5);
  // A posted message is handled later on the window's thread, so the test waits for value 1 to
  // become 20 instead of checking at once.
  EXPECT_TRUE(window->postUserMessage(20, 0, 0, 1));
  EXPECT_TRUE(uisupport::waitFor([&] { return window->getUserMessageValue1() == 20; }));
}

TEST_F(BehaviourTest, UserTimersFireWithTheirNumberUntilStopped) {
  struct Stopper : s::gui::events::IEventListener {
    Window* window = nullptr;
    std::atomic<int> fired{0};
    std::atomic<int> number{-1};
    int32_t onEvent(s::base::IObject*, int32_t) override {
      number = window->getTimerNumber();
      ++fired;
      window->setTimerHandled();
      return 0;
    }
  } stopper;
  stopper.window = window;
  window->addTimerListener(&stopper);
  // The timer has number 7 and a period of 20 milliseconds, and waiting for two firings shows that
  // it repeats.
  EXPECT_TRUE(window->startUserTimer(7, 20));
  EXPECT_TRUE(uisupport::waitFor([&] { return stopper.fired >= 2; }));
  EXPECT_EQ(stopper.number, 7);
  window->stopUserTimer(7);
  // The first sleep lets a tick that was already queued before stopping be delivered. Only after
  // that is the count taken, and it must not grow during the next 100 milliseconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  int after = stopper.fired;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(stopper.fired, after);
}

TEST_F(BehaviourTest, NoTimerFiresOnAClosedWindow) {
  Counter timers;
  window->addTimerListener(&timers);
  EXPECT_TRUE(window->startUserTimer(3, 20));
  EXPECT_TRUE(window->startUserTimer(4, 30));
  ASSERT_TRUE(uisupport::waitFor([&] { return timers.count >= 2; }));
  // Closing stops both running timers, and a closed window refuses to start a new one.
  window->close();
  ASSERT_TRUE(window->isClosed());
  int after = timers.count;
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  EXPECT_EQ(timers.count, after);
  EXPECT_FALSE(window->startUserTimer(5, 20));
}

TEST_F(BehaviourTest, FollowMouseKeepsTheWindowCentredOnTheCursor) {
  window->setFollowMouse(true);
  POINT p = clientPoint(30, 30);
  display->injectMouseMove(p.x, p.y);
  // The window counts as centred when its left edge plus half its width, and its top plus half its
  // height, equal the cursor. The width and height are halved with integer division.
  auto centredOn = [&](int x, int y) {
    return window->getX() + window->getWidth() / 2 == x && window->getY() + window->getHeight() / 2 == y;
  };
  ASSERT_TRUE(uisupport::waitFor([&] { return centredOn(p.x, p.y); }));
  // The window's own timer follows a cursor that left it.
  display->injectMouseMove(p.x + 400, p.y + 300);
  EXPECT_TRUE(uisupport::waitFor([&] { return centredOn(p.x + 400, p.y + 300); }));
  window->setFollowMouse(false);
  // The sleep before the move lets any pending follow step finish. The window must then stay where
  // it was, even after 250 milliseconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  display->injectMouseMove(5, 5);
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_TRUE(centredOn(p.x + 400, p.y + 300));
}

TEST_F(BehaviourTest, ADragEndsOnceWhenTheCaptureIsLost) {
  Counter ended;
  window->addDragEndListener(&ended);
  // Losing the capture when no drag is running ends nothing. During a drag, a second
  // WM_CAPTURECHANGED does not report the end again.
  SendMessageW(window->m_hWnd, WM_CAPTURECHANGED, 0, 0);
  EXPECT_EQ(ended.count, 0);
  window->beginDrag();
  EXPECT_TRUE(window->isDragging());
  SendMessageW(window->m_hWnd, WM_CAPTURECHANGED, 0, 0);
  SendMessageW(window->m_hWnd, WM_CAPTURECHANGED, 0, 0);
  EXPECT_EQ(ended.count, 1);
  EXPECT_FALSE(window->isDragging());
}

TEST_F(BehaviourTest, InteractiveSizingStopsAtTheMinimumAndTheWorkArea) {
  window->setMinimumWidth(200);
  window->setMinimumHeight(150);
  struct Case {
    WPARAM edge;
    RECT proposed, expected;
  };
  // The minimum is 200 x 150, and the work area is 728 pixels high. Bottom-left: width 50 grows to
  // 200 by moving left to 350 - 200 = 150, and height 20 grows by moving bottom to 100 + 150 =
  // 250. Top-right: right = 100 + 200, top = 320 - 150 = 170. Top-left moves left to -50.
  // Bottom-right cuts the bottom to 728. Top moves the top to 900 - 728 = 172, keeping a height of
  // 728.
  const Case cases[] = {
      {WMSZ_BOTTOMLEFT, {300, 100, 350, 120}, {150, 100, 350, 250}},
      {WMSZ_TOPRIGHT, {100, 300, 150, 320}, {100, 170, 300, 320}},
      {WMSZ_TOPLEFT, {100, 300, 150, 320}, {-50, 170, 150, 320}},
      {WMSZ_BOTTOMRIGHT, {0, 0, 300, 900}, {0, 0, 300, 728}},
      {WMSZ_TOP, {0, 0, 300, 900}, {0, 172, 300, 900}},
  };
  for (const Case& c : cases) {
    RECT r = c.proposed;
    SendMessageW(window->m_hWnd, WM_SIZING, c.edge, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ(r.left, c.expected.left) << c.edge;
    EXPECT_EQ(r.top, c.expected.top) << c.edge;
    EXPECT_EQ(r.right, c.expected.right) << c.edge;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.edge;
  }
}

TEST_F(BehaviourTest, TheNormalPlacementIsKeptWhileMaximized) {
  window->setBounds(120, 130, 310, 210);
  window->maximize();
  EXPECT_TRUE(window->isMaximized());
  // The normal placement keeps the bounds from before maximizing, and restore() brings them back
  // with exactly one notification.
  RECT normal = window->getNormalPlacement();
  EXPECT_EQ(normal.left, 120);
  EXPECT_EQ(normal.top, 130);
  EXPECT_EQ(normal.right - normal.left, 310);
  Counter restored;
  window->addRestoreListener(&restored);
  window->restore();
  EXPECT_FALSE(window->isMaximized());
  EXPECT_EQ(restored.count, 1);
  EXPECT_EQ(window->getX(), 120);
  EXPECT_EQ(window->getWidth(), 310);
}

TEST_F(BehaviourTest, PlacementIsValidOnlyWhenItReachesIntoTheScreen) {
  EXPECT_TRUE(window->isPlacementValid());
  // The screen is 1024 wide. A window reaching only 4 pixels in on the right, or 5 on the left, is
  // still not valid, and turning off the check makes any placement valid.
  window->setBounds(1020, 10, 300, 200);
  EXPECT_FALSE(window->isPlacementValid());
  window->setBounds(-295, 10, 300, 200);
  EXPECT_FALSE(window->isPlacementValid());
  window->setCheckPlacement(false);
  EXPECT_TRUE(window->isPlacementValid());
}

TEST_F(BehaviourTest, WakeUpRestoresAMinimizedWindow) {
  window->minimize();
  EXPECT_TRUE(window->isMinimized());
  SendMessageW(window->m_hWnd, s::gui::UM_WAKE_UP, 0, 0);
  EXPECT_FALSE(window->isMinimized());
}

TEST_F(BehaviourTest, KeepInsideScreenClampsMoves) {
  window->setKeepInsideScreen(true);
  // 900 + 300 passes the 1024-pixel screen width, so x is clamped to 724. 650 + 200 passes the
  // 728-pixel work-area height, so y is clamped to 528.
  window->setLocation(900, 650);
  EXPECT_EQ(window->getX(), 1024 - 300);
  EXPECT_EQ(window->getY(), 728 - 200);
}

}  // namespace

namespace {

using s::gui::win::Window;

class TransparencyTest : public BehaviourTest {};

// The return value of GetLayeredWindowAttributes is ignored. If the call fails, the alpha stays at
// its initial 0.
BYTE alphaOf(HWND window) {
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  GetLayeredWindowAttributes(window, &key, &alpha, &flags);
  return alpha;
}

TEST_F(TransparencyTest, TheLayeredStyleComesAndGoesWithTheOpacity) {
  HWND frame = window->m_hWnd;
  // 50 percent opacity gives alpha 50 x 255 / 100 = 127 in integer arithmetic. At 100 percent the
  // layered style is removed, and the display reports the window fully opaque.
  window->setTransparency(50, false);
  EXPECT_TRUE(GetWindowLongW(frame, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_EQ(alphaOf(frame), 127);
  window->setTransparency(100, false);
  EXPECT_FALSE(GetWindowLongW(frame, GWL_EXSTYLE) & WS_EX_LAYERED);
  EXPECT_EQ(display->window(reinterpret_cast<uintptr_t>(frame))->alpha, 255);
}

TEST_F(TransparencyTest, OnlyWhenTopmostStaysOpaqueUntilKeptOnTop) {
  HWND frame = window->m_hWnd;
  // With the second argument true, the opacity stays at 100 while the window is not topmost.
  // Keeping it on top applies the stored 50 percent.
  window->setTransparency(50, true);
  EXPECT_EQ(window->getCurrentOpacity(), 100);
  EXPECT_FALSE(GetWindowLongW(frame, GWL_EXSTYLE) & WS_EX_LAYERED);
  window->setKeepOnTop(true);
  EXPECT_EQ(window->getCurrentOpacity(), 50);
  EXPECT_TRUE(GetWindowLongW(frame, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(alphaOf(frame), 127);
}

TEST_F(TransparencyTest, PowerAndSessionMessagesSetTheirFlags) {
  // One broadcast value marks the window suspended and the other clears the mark. A WM_ENDSESSION
  // whose wParam is TRUE marks the session as ending and closes the window.
  SendMessageW(window->m_hWnd, WM_POWERBROADCAST, 4, 0);
  EXPECT_TRUE(window->isSuspended());
  SendMessageW(window->m_hWnd, WM_POWERBROADCAST, 7, 0);
  EXPECT_FALSE(window->isSuspended());
  SendMessageW(window->m_hWnd, WM_ENDSESSION, TRUE, 0);
  EXPECT_TRUE(window->isSessionEnding());
  EXPECT_TRUE(window->isClosed());
}

}  // namespace

namespace {

using s::gui::win::Box;

class WheelTest : public BehaviourTest {};

TEST_F(WheelTest, TheBoxUnderTheCursorTakesTheWheelBeforeTheWindow) {
  Counter windowWheel, boxWheel;
  window->addWheelListener(&windowWheel);
  // The box fills the client area, so the cursor is over it. While the box has no listener, the
  // wheel reaches the window, and -120 gives -3 lines. Once the box listens, it takes the next
  // notch, and the window's count stays at 1.
  Box* box = Box::acquire();
  box->fillParent();
  window->add(box);
  POINT p = clientPoint(50, 50);
  display->injectWheel(-120, p.x, p.y);
  EXPECT_TRUE(uisupport::waitFor([&] { return windowWheel.count == 1; }));
  EXPECT_EQ(window->getWheelLines(), -3);
  box->addWheelListener(&boxWheel);
  display->injectWheel(120, p.x, p.y);
  EXPECT_TRUE(uisupport::waitFor([&] { return boxWheel.count == 1; }));
  EXPECT_EQ(box->getWheelLines(), 3);
  EXPECT_EQ(windowWheel.count, 1);
  EXPECT_EQ(boxWheel.lastType, s::gui::IBox::kWheel);
}

}  // namespace
