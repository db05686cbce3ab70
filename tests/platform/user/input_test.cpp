// Input routing on the headless display: hit testing from the top-level window down with
// HTTRANSPARENT passing the press beneath, disabled windows, capture, double clicks, keys, and
// the move and size loops that HTCAPTION and the border zones start, and the cursor reaching the display.
#include "platform/user/TestWindow.h"
#include "support/Waiting.h"

#include "platform/support/DecoratedHeadless.h"

#include <win/sync.h>

#include <gtest/gtest.h>

#include <future>
#include <thread>

using platform::display::MouseButton;
using testsupport::pumpMessages;
using testsupport::TestWindow;
using testsupport::waitFor;
using testsupport::WindowThread;

namespace {

// The fixture supplies `display`, the headless display that injects input and reports window
// state.
class Input : public testsupport::DecoratedHeadless {};

TEST_F(Input, ClicksReachTheDeepestChildWithClientCoordinates) {
  // Both windows live on the test thread, so injected input reaches them only when pumpMessages
  // runs.
  TestWindow top, child;
  top.create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
  child.create(WS_CHILD | WS_VISIBLE, 20, 30, 50, 50, top.handle);
  pumpMessages();
  // The child's client starts at screen (120, 130), so the click at (125, 135) arrives as client
  // point (5, 5).
  display->injectClick(MouseButton::left, 125, 135);
  pumpMessages();
  auto log = child.log();
  bool down = false;
  for (const auto& m : log)
    if (m.message == WM_LBUTTONDOWN) {
      down = true;
      EXPECT_EQ(5, GET_X_LPARAM(m.lParam));
      EXPECT_EQ(5, GET_Y_LPARAM(m.lParam));
      EXPECT_TRUE(m.wParam & MK_LBUTTON);
    }
  EXPECT_TRUE(down);
  EXPECT_EQ(1, child.count(WM_LBUTTONUP));
  // The top-level window gets no press of its own because the deepest child under the point takes
  // it.
  EXPECT_EQ(0, top.count(WM_LBUTTONDOWN));
  EXPECT_GE(child.count(WM_NCHITTEST), 1);
  EXPECT_GE(child.count(WM_SETCURSOR), 1);
  DestroyWindow(top.handle);
}

TEST_F(Input, TransparentChildPassesThePressToTheWindowBeneath) {
  TestWindow top, below, overlay;
  top.create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
  below.create(WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top.handle);
  overlay.create(WS_CHILD | WS_VISIBLE, 0, 0, 150, 150, top.handle);
  // Children created later go below: bring the overlay to the top so it is hit first.
  SetWindowPos(overlay.handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  overlay.onMessage([](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_NCHITTEST) return HTTRANSPARENT;
    return std::nullopt;
  });
  pumpMessages();
  // The point (130, 130) lies inside the overlay (100..250) and inside the sibling beneath
  // (110..210); the overlay answers HTTRANSPARENT, so the press goes to the sibling.
  display->injectMouseButton(MouseButton::left, true, 130, 130);
  display->injectMouseButton(MouseButton::left, false, 130, 130);
  pumpMessages();
  EXPECT_GE(overlay.count(WM_NCHITTEST), 1);
  EXPECT_EQ(0, overlay.count(WM_LBUTTONDOWN));
  EXPECT_EQ(1, below.count(WM_LBUTTONDOWN));
  // Outside the sibling beneath, the press falls through to the parent.
  display->injectMouseButton(MouseButton::left, true, 245, 245);
  display->injectMouseButton(MouseButton::left, false, 245, 245);
  pumpMessages();
  EXPECT_EQ(1, top.count(WM_LBUTTONDOWN));
  DestroyWindow(top.handle);
}

TEST_F(Input, TransparentTopLevelPassesThePressToTheWindowBeneath) {
  TestWindow under, over;
  under.create(WS_POPUP | WS_VISIBLE, 300, 300, 100, 100);
  over.create(WS_POPUP | WS_VISIBLE, 300, 300, 100, 100);
  over.onMessage([](HWND, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_NCHITTEST) return HTTRANSPARENT;
    return std::nullopt;
  });
  pumpMessages();
  // Both windows cover 300..400 on screen; the press at (350, 350) passes the transparent one and
  // lands on the other.
  display->injectClick(MouseButton::left, 350, 350);
  pumpMessages();
  EXPECT_EQ(1, under.count(WM_LBUTTONDOWN));
  EXPECT_EQ(0, over.count(WM_LBUTTONDOWN));
  DestroyWindow(under.handle);
  DestroyWindow(over.handle);
}

TEST_F(Input, DisabledWindowsIgnoreClicksAndKeys) {
  TestWindow top, child;
  top.create(WS_POPUP | WS_VISIBLE, 100, 100, 200, 200);
  child.create(WS_CHILD | WS_VISIBLE, 10, 10, 50, 50, top.handle);
  SetFocus(child.handle);
  pumpMessages();
  // EnableWindow answers FALSE here because the child was enabled before the call.
  EXPECT_FALSE(EnableWindow(child.handle, FALSE)) << "answers whether it was disabled before";
  EXPECT_EQ(1, child.count(WM_ENABLE));
  EXPECT_EQ(nullptr, GetFocus()) << "a disabled window loses the focus";
  // The child covers screen 110..160, so the click at (120, 120) lands on it, disabled, and is
  // given to its parent.
  display->injectClick(MouseButton::left, 120, 120);
  display->injectKey('A', true);
  display->injectKey('A', false);
  pumpMessages();
  EXPECT_EQ(0, child.count(WM_LBUTTONDOWN));
  EXPECT_EQ(0, child.count(WM_KEYDOWN));
  EXPECT_EQ(1, top.count(WM_LBUTTONDOWN)) << "the press on a disabled child goes to its parent";

  EnableWindow(top.handle, FALSE);
  // The log is cleared so the counts below cover only the click on the disabled top-level window,
  // which is not even hit tested.
  top.clear();
  display->injectClick(MouseButton::left, 250, 250);
  pumpMessages();
  EXPECT_EQ(0, top.count(WM_LBUTTONDOWN));
  EXPECT_EQ(0, top.count(WM_NCHITTEST));
  // TRUE now, since the window was disabled before this call.
  EXPECT_TRUE(EnableWindow(top.handle, TRUE));
  display->injectClick(MouseButton::left, 250, 250);
  pumpMessages();
  EXPECT_EQ(1, top.count(WM_LBUTTONDOWN));
  DestroyWindow(top.handle);
}

TEST_F(Input, CaptureTakesTheMouseWhereverItGoes) {
  TestWindow a, b;
  a.create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  b.create(WS_POPUP | WS_VISIBLE, 200, 0, 100, 100);
  SetCapture(a.handle);
  EXPECT_EQ(a.handle, GetCapture());
  // The move lies over b, but the capture sends it to a in a's client coordinates; a is at the
  // origin, so x stays 250.
  display->injectMouseMove(250, 50);
  pumpMessages();
  EXPECT_EQ(0, b.count(WM_MOUSEMOVE));
  bool seen = false;
  for (const auto& m : a.log())
    if (m.message == WM_MOUSEMOVE) {
      seen = true;
      EXPECT_EQ(250, GET_X_LPARAM(m.lParam));
    }
  EXPECT_TRUE(seen);
  // Moving the capture to b tells a with WM_CAPTURECHANGED; releasing it then tells b.
  SetCapture(b.handle);
  EXPECT_EQ(1, a.count(WM_CAPTURECHANGED));
  ReleaseCapture();
  EXPECT_EQ(1, b.count(WM_CAPTURECHANGED));
  EXPECT_EQ(nullptr, GetCapture());
  POINT p;
  // The cursor position follows the injected move even though that move went to the captured
  // window.
  GetCursorPos(&p);
  EXPECT_EQ(250, p.x);
  DestroyWindow(a.handle);
  DestroyWindow(b.handle);
}

TEST_F(Input, DoubleClicksNeedTheClassStyleTimeAndDistance) {
  TestWindow w;
  w.create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  pumpMessages();
  display->injectClick(MouseButton::left, 50, 50);
  // The second click, one pixel off and right after the first, arrives as WM_LBUTTONDBLCLK instead
  // of a second WM_LBUTTONDOWN.
  display->injectClick(MouseButton::left, 51, 51);
  pumpMessages();
  EXPECT_EQ(1, w.count(WM_LBUTTONDOWN));
  EXPECT_EQ(1, w.count(WM_LBUTTONDBLCLK));
  w.clear();
  display->injectClick(MouseButton::left, 10, 10);
  display->injectClick(MouseButton::left, 30, 30);  // too far
  pumpMessages();
  EXPECT_EQ(2, w.count(WM_LBUTTONDOWN));
  EXPECT_EQ(0, w.count(WM_LBUTTONDBLCLK));
  DestroyWindow(w.handle);
}

TEST_F(Input, KeysGoToTheFocusWindowAndTranslateToCharacters) {
  TestWindow w;
  w.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  ASSERT_EQ(w.handle, GetFocus());
  display->injectKey('Q', true);
  // The key state changes as soon as the key is injected, before any message is pumped.
  EXPECT_TRUE(GetAsyncKeyState('Q') & 0x8000);
  display->injectKey('Q', false);
  EXPECT_FALSE(GetAsyncKeyState('Q') & 0x8000);
  pumpMessages();
  EXPECT_EQ(1, w.count(WM_KEYDOWN));
  EXPECT_EQ(1, w.count(WM_KEYUP));
  bool typed = false;
  // Without shift held, the Q key translates to the lower-case character.
  for (const auto& m : w.log()) typed |= m.message == WM_CHAR && m.wParam == u'q';
  EXPECT_TRUE(typed);
  display->injectWheel(-120, 10, 10);
  pumpMessages();
  for (const auto& m : w.log()) {
    if (m.message == WM_MOUSEWHEEL) {
      EXPECT_EQ(-120, GET_WHEEL_DELTA_WPARAM(m.wParam));
    }
  }
  // One wheel injection gives exactly one WM_MOUSEWHEEL, with its delta of -120 passed through
  // unchanged.
  EXPECT_EQ(1, w.count(WM_MOUSEWHEEL));
  DestroyWindow(w.handle);
}

TEST_F(Input, PressingAnInactiveWindowActivatesIt) {
  TestWindow a, b;
  a.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200);
  b.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 0, 200, 200);
  // The window created last is the active one.
  EXPECT_EQ(b.handle, GetActiveWindow());
  a.clear();
  display->injectClick(MouseButton::left, 100, 100);
  pumpMessages();
  EXPECT_EQ(a.handle, GetActiveWindow());
  EXPECT_EQ(1, a.count(WM_MOUSEACTIVATE));
  bool clickActive = false;
  for (const auto& m : a.log()) clickActive |= m.message == WM_ACTIVATE && LOWORD(m.wParam) == WA_CLICKACTIVE;
  EXPECT_TRUE(clickActive);
  DestroyWindow(a.handle);
  DestroyWindow(b.handle);
}

// The move loop runs inside the window's thread, so the window lives on a thread of its own and the
// test injects the mouse from outside, as a user would.
TEST_F(Input, CaptionPressMovesTheWindowWithTheMouse) {
  TestWindow w;
  WindowThread owner([&] { w.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 240, 120); },
                     [&] { DestroyWindow(w.handle); });
  // A sent message is answered only after the owning thread has handled everything queued before
  // it.
  auto sync = [&] { SendMessageW(w.handle, WM_NULL, 0, 0); };  // returns once the thread has caught up
  DWORD_PTR hit = 0;
  // Screen point (150, 115), 15 pixels below the window's top edge, is expected to hit the
  // caption.
  SendMessageTimeoutW(w.handle, WM_NCHITTEST, 0, MAKELPARAM(150, 115), SMTO_NORMAL, 1000, &hit);
  EXPECT_EQ(static_cast<DWORD_PTR>(HTCAPTION), hit);
  display->injectMouseMove(150, 115);
  display->injectMouseButton(MouseButton::left, true, 150, 115);
  // The move loop takes the capture on the press.
  EXPECT_TRUE(waitFor([&] { return GetCapture() == w.handle; }));
  // Five moves of (+10, +4) end at (200, 135), an offset of (50, 20), so the window moves from
  // (100, 100) to (150, 120); syncing after each move lets each one be handled apart, giving at
  // least five WM_MOVING.
  for (int step = 1; step <= 5; ++step) {
    display->injectMouseMove(150 + step * 10, 115 + step * 4);
    sync();
  }
  display->injectMouseButton(MouseButton::left, false, 200, 135);
  EXPECT_TRUE(waitFor([&] { return w.count(WM_EXITSIZEMOVE) == 1; }));
  RECT r;
  GetWindowRect(w.handle, &r);
  EXPECT_EQ(150, r.left);
  EXPECT_EQ(120, r.top);
  EXPECT_EQ(240, r.right - r.left) << "moving keeps the size";
  EXPECT_EQ(1, w.count(WM_ENTERSIZEMOVE));
  EXPECT_EQ(1, w.count(WM_EXITSIZEMOVE));
  EXPECT_GE(w.count(WM_MOVING), 5);
  EXPECT_EQ(nullptr, GetCapture());
  auto state = display->window(reinterpret_cast<uintptr_t>(w.handle));
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(150, state->rect.left) << "the display follows";
}

TEST_F(Input, BorderPressSizesTheWindowWithSizingOffered) {
  TestWindow w;
  // The handler is installed before the window is created on its own thread, so it is in place for
  // the whole size loop.
  w.onMessage([](HWND, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
    // The window keeps its width a multiple of ten while it is being sized.
    if (m == WM_SIZING && wp == WMSZ_BOTTOMRIGHT) {
      auto* r = reinterpret_cast<RECT*>(lp);
      r->right = r->left + (r->right - r->left) / 10 * 10;
      return TRUE;
    }
    return std::nullopt;
  });
  WindowThread owner([&] { w.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 240, 120); },
                     [&] { DestroyWindow(w.handle); });
  // The window spans 100..340 by 100..220 on screen, so (338, 218) is just inside its bottom-right
  // corner.
  display->injectMouseMove(338, 218);
  display->injectMouseButton(MouseButton::left, true, 338, 218);  // the bottom-right corner
  EXPECT_TRUE(waitFor([&] { return GetCapture() == w.handle; }));
  // The move adds (37, 30): width 277 and height 150, after which WM_SIZING cuts the width to 277
  // / 10 * 10 = 270.
  display->injectMouseMove(375, 248);
  display->injectMouseButton(MouseButton::left, false, 375, 248);
  EXPECT_TRUE(waitFor([&] { return w.count(WM_EXITSIZEMOVE) == 1; }));
  RECT r;
  GetWindowRect(w.handle, &r);
  EXPECT_EQ(100, r.left);
  EXPECT_EQ(270, r.right - r.left);
  EXPECT_EQ(150, r.bottom - r.top);
  EXPECT_GE(w.count(WM_SIZING), 1);
}

}  // namespace

namespace {

// The cursor a program sets reaches the display: a standard shape as that shape, no cursor at all
// (a window that hides it) as no cursor, and the arrow again afterwards.
TEST_F(Input, TheCursorSetReachesTheDisplayAndNoCursorHidesIt) {
  using platform::display::CursorShape;
  struct Case {
    LPCWSTR id;  // null: no cursor
    CursorShape shape;
  };
  // Null cases sit between the shapes, so each shape is checked after the cursor has been hidden,
  // and the arrow comes back last.
  const Case cases[] = {
      {IDC_SIZEWE, CursorShape::sizeWe}, {nullptr, CursorShape::none}, {IDC_HAND, CursorShape::hand},
      {nullptr, CursorShape::none},      {IDC_ARROW, CursorShape::arrow},
  };
  for (const Case& c : cases) {
    HCURSOR cursor = c.id ? LoadCursorW(nullptr, c.id) : nullptr;
    if (c.id) {
      ASSERT_NE(cursor, nullptr);
    }
    // The display is read right after SetCursor, with no messages pumped, so the change reaches it
    // at once.
    SetCursor(cursor);
    EXPECT_EQ(display->cursor(), c.shape) << static_cast<int>(c.shape);
    // GetCursor answers with the handle just set, null included.
    EXPECT_EQ(GetCursor(), cursor);
  }
}

}  // namespace
