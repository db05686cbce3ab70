// Painting: invalidation merging into one WM_PAINT, erasing, clipping of children, what the display
// is shown, the frame, layered windows, window regions and PNG pictures.
#include "platform/user/TestWindow.h"

#include "platform/support/DecoratedHeadless.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <future>
#include <atomic>
#include <fstream>

using testsupport::pumpMessages;
using testsupport::TestWindow;

namespace {

// Reorders a COLORREF into the 0xRRGGBB layout of presented pixels, e.g. RGB(200, 100, 50) becomes
// 0xC86432.
uint32_t pixelOf(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

class Paint : public testsupport::DecoratedHeadless {
 protected:
  // The presented pixel at window coordinates.
  uint32_t shown(HWND w, int x, int y) {
    auto state = display->window(reinterpret_cast<uintptr_t>(w));
    // 0xFF000000 stands for an unknown window or an out-of-range point. No real result can equal
    // it, because every real pixel below is masked to 24 bits.
    if (!state || x < 0 || y < 0 || x >= state->width || y >= state->height) return 0xFF000000;
    // Row-major with width pixels per row; the top byte is masked off before comparing.
    return state->pixels[static_cast<size_t>(y) * state->width + x] & 0xFFFFFF;
  }
  // A handler that fills the client area with one colour on WM_PAINT and remembers rcPaint.
  static TestWindow::Handler filler(COLORREF color, RECT* lastPaint = nullptr) {
    // Fills the whole client area, not just rcPaint, relying on BeginPaint's DC to clip to the
    // update region. rcPaint is copied out first so a test can see how invalidations merged, and
    // other messages return nullopt.
    return [color, lastPaint](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (m != WM_PAINT) return std::nullopt;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      if (lastPaint) *lastPaint = ps.rcPaint;
      RECT all;
      GetClientRect(h, &all);
      HBRUSH brush = CreateSolidBrush(color);
      FillRect(dc, &all, brush);
      DeleteObject(brush);
      EndPaint(h, &ps);
      return 0;
    };
  }
};

// The update region's bounding box is (10,10)-(70,80): left min(10,50,15), top min(10,60,15),
// right max(20,70,30), bottom max(20,80,30). Two of the three calls ask for erasing, yet only one
// WM_ERASEBKGND must follow.
TEST_F(Paint, InvalidationsMergeIntoOnePaint) {
  TestWindow w;
  RECT painted{};
  w.onMessage(filler(RGB(10, 20, 30), &painted));
  w.create(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  pumpMessages();
  EXPECT_EQ(1, w.count(WM_PAINT));
  // Drops the counts from the first paint after creation, so only the three invalidations are
  // counted.
  w.clear();
  RECT a{10, 10, 20, 20}, b{50, 60, 70, 80}, c{15, 15, 30, 30};
  InvalidateRect(w.handle, &a, TRUE);
  InvalidateRect(w.handle, &b, FALSE);
  InvalidateRect(w.handle, &c, TRUE);
  pumpMessages();
  EXPECT_EQ(1, w.count(WM_PAINT));
  EXPECT_EQ(1, w.count(WM_ERASEBKGND));
  EXPECT_EQ(10, painted.left);
  EXPECT_EQ(10, painted.top);
  EXPECT_EQ(70, painted.right);
  EXPECT_EQ(80, painted.bottom);
  DestroyWindow(w.handle);
}

TEST_F(Paint, PaintWaitsForTheQueueToBeOtherwiseEmptyAndValidationCancelsIt) {
  TestWindow w;
  w.onMessage(filler(RGB(1, 2, 3)));
  w.create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  pumpMessages();
  InvalidateRect(w.handle, nullptr, FALSE);
  // WM_PAINT is generated only when no posted message waits, so WM_USER, posted after the
  // invalidation, comes out first.
  PostMessageW(w.handle, WM_USER, 0, 0);
  MSG msg;
  ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(static_cast<UINT>(WM_USER), msg.message);
  ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(static_cast<UINT>(WM_PAINT), msg.message);
  DispatchMessageW(&msg);
  InvalidateRect(w.handle, nullptr, FALSE);
  // Validating empties the update region, so no WM_PAINT remains to be peeked.
  ValidateRect(w.handle, nullptr);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  // A hidden window has nothing to paint.
  ShowWindow(w.handle, SW_HIDE);
  InvalidateRect(w.handle, nullptr, FALSE);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, WM_PAINT, WM_PAINT, PM_NOREMOVE));
  DestroyWindow(w.handle);
}

TEST_F(Paint, TheClassBackgroundErasesAndTheDisplayIsShownThePixels) {
  TestWindow w;
  w.create(WS_POPUP | WS_VISIBLE, 0, 0, 40, 30);
  pumpMessages();
  // With no handler, default painting erases with the class background, expected to be
  // COLOR_WINDOW. A SetPixel through GetDC then reaches the display without any paint cycle.
  EXPECT_EQ(pixelOf(GetSysColor(COLOR_WINDOW)), shown(w.handle, 5, 5));
  HDC dc = GetDC(w.handle);
  SetPixel(dc, 3, 4, RGB(200, 100, 50));
  ReleaseDC(w.handle, dc);
  EXPECT_EQ(0xC86432u, shown(w.handle, 3, 4));
  DestroyWindow(w.handle);
}

TEST_F(Paint, ClippingKeepsTheParentsPaintingOutOfItsChild) {
  TestWindow parent, child;
  parent.onMessage(filler(RGB(255, 0, 0)));
  child.onMessage(filler(RGB(0, 0, 255)));
  parent.create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100);
  child.create(WS_CHILD | WS_VISIBLE, 20, 20, 30, 30, parent.handle);
  pumpMessages();
  EXPECT_EQ(0xFF0000u, shown(parent.handle, 5, 5));
  EXPECT_EQ(0x0000FFu, shown(parent.handle, 25, 25));
  child.clear();
  InvalidateRect(parent.handle, nullptr, TRUE);
  pumpMessages();
  // The child's paint count stays 0, and its blue at (25,25) survives the parent's red repaint.
  EXPECT_EQ(0, child.count(WM_PAINT)) << "WS_CLIPCHILDREN keeps the child out of the parent's invalidation";
  EXPECT_EQ(0x0000FFu, shown(parent.handle, 25, 25));
  // Drawing through GetDC is clipped the same way.
  HDC dc = GetDC(parent.handle);
  RECT all{0, 0, 100, 100};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &all, green);
  ReleaseDC(parent.handle, dc);
  EXPECT_EQ(0x00FF00u, shown(parent.handle, 5, 5));
  EXPECT_EQ(0x0000FFu, shown(parent.handle, 25, 25));
  // The child cannot paint outside itself either.
  dc = GetDC(child.handle);
  FillRect(dc, &all, green);
  ReleaseDC(child.handle, dc);
  EXPECT_EQ(0x00FF00u, shown(parent.handle, 60, 60));
  EXPECT_EQ(0x00FF00u, shown(parent.handle, 25, 25));
  DeleteObject(green);
  DestroyWindow(parent.handle);
}

TEST_F(Paint, PaintsOfOneGoReachTheDisplayTogether) {
  TestWindow parent;
  TestWindow children[4];
  const COLORREF colours[4] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
  parent.onMessage(filler(RGB(0, 0, 0)));
  // Created without WS_VISIBLE, so the first paints of all five windows come from the single
  // ShowWindow below.
  parent.create(WS_POPUP | WS_CLIPCHILDREN, 0, 0, 100, 100);
  for (int i = 0; i < 4; ++i) {
    children[i].onMessage(filler(colours[i]));
    children[i].create(WS_CHILD | WS_VISIBLE, 10 + 20 * i, 10, 15, 15, parent.handle);
  }
  auto presents = [&] {
    auto state = display->window(reinterpret_cast<uintptr_t>(parent.handle));
    // -1 when the display has no state for the parent.
    return state ? state->presents : -1;
  };
  auto everyChildShown = [&] {
    for (int i = 0; i < 4; ++i)
      if (shown(parent.handle, 12 + 20 * i, 12) != pixelOf(colours[i])) return false;
    // (5,5) lies outside every child and must show the parent's black fill.
    return shown(parent.handle, 5, 5) == 0u;
  };
  // The queue's paints: the parent and its four children, one after another.
  ShowWindow(parent.handle, SW_SHOW);
  pumpMessages();
  EXPECT_EQ(5, parent.count(WM_PAINT) + children[0].count(WM_PAINT) + children[1].count(WM_PAINT) +
                   children[2].count(WM_PAINT) + children[3].count(WM_PAINT));
  EXPECT_TRUE(everyChildShown());
  int before = presents();
  // Painting at once through RedrawWindow.
  RedrawWindow(parent.handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  // RDW_UPDATENOW paints the parent and its children before returning, and the display is shown
  // them in one present.
  EXPECT_EQ(before + 1, presents());
  EXPECT_TRUE(everyChildShown());
  // Through the queue again: one present, once the thread looks at its queue and finds no more paints.
  InvalidateRect(parent.handle, nullptr, TRUE);
  for (TestWindow& child : children) InvalidateRect(child.handle, nullptr, TRUE);
  pumpMessages();
  // Five queued paints, still one present, counted once the queue holds no more paints.
  EXPECT_EQ(before + 2, presents());
  EXPECT_TRUE(everyChildShown());
  // Drawing outside painting is shown at once.
  HDC dc = GetDC(children[0].handle);
  SetPixel(dc, 1, 1, RGB(1, 2, 3));
  ReleaseDC(children[0].handle, dc);
  // GetDC drawing outside a paint is presented at once, adding one more.
  EXPECT_EQ(before + 3, presents());
  EXPECT_EQ(0x010203u, shown(parent.handle, 11, 11));
  DestroyWindow(parent.handle);
}

// A redraw asked from another thread is on the screen when the call returns, also while the window's
// own thread is busy painting what it took from its queue.
TEST_F(Paint, ARedrawAskedFromAnotherThreadIsShownWhenItReturns) {
  std::atomic<COLORREF> colour{RGB(1, 1, 1)};
  std::promise<HWND> made;
  // The window is created on this thread, so its queued paints run here, concurrently with the
  // test thread's redraws.
  std::thread owner([&] {
    TestWindow w;
    w.onMessage([&](HWND h, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
      // Posting quit here ends the owner's loop below, so join can return after WM_CLOSE.
      if (m == WM_DESTROY) PostQuitMessage(0);
      if (m != WM_PAINT) return std::nullopt;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT all;
      GetClientRect(h, &all);
      HBRUSH brush = CreateSolidBrush(colour.load());
      FillRect(dc, &all, brush);
      DeleteObject(brush);
      EndPaint(h, &ps);
      return 0;
    });
    w.create(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    // Hands the handle to the test thread, which blocks on the future until the window exists.
    made.set_value(w.handle);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  });
  HWND w = made.get_future().get();
  for (int i = 0; i < 300; ++i) {
    // The red rises with i while the green falls, so consecutive rounds differ; e.g. i = 260 gives
    // RGB(4, 251, 7).
    COLORREF c = RGB(i % 256, 255 - i % 256, 7);
    colour = c;
    // Leaves a queued paint that the owner may be running while the redraw below is asked for.
    InvalidateRect(w, nullptr, FALSE);  // the owner paints from its queue meanwhile
    RedrawWindow(w, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Checked right after RedrawWindow returns, with no waiting, so the new colour must already be
    // presented.
    ASSERT_EQ(shown(w, 10, 10), pixelOf(c)) << "redraw " << i;
  }
  PostMessageW(w, WM_CLOSE, 0, 0);
  owner.join();
}

TEST_F(Paint, WithoutClipChildrenTheChildIsRepaintedAfterItsParent) {
  TestWindow parent, child;
  std::vector<HWND> order;
  // Wraps filler so that each WM_PAINT logs its window before painting. order is captured by
  // reference, fill by value.
  auto record = [&](COLORREF color) {
    auto fill = filler(color);
    return [&order, fill](HWND h, UINT m, WPARAM wp, LPARAM lp) -> std::optional<LRESULT> {
      if (m == WM_PAINT) order.push_back(h);
      return fill(h, m, wp, lp);
    };
  };
  parent.onMessage(record(RGB(255, 0, 0)));
  child.onMessage(record(RGB(0, 0, 255)));
  parent.create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  child.create(WS_CHILD | WS_VISIBLE, 20, 20, 30, 30, parent.handle);
  pumpMessages();
  order.clear();
  InvalidateRect(parent.handle, nullptr, TRUE);
  pumpMessages();
  // Without WS_CLIPCHILDREN the parent's red covers the child's area, so the child must paint
  // second for (25,25) to show blue.
  EXPECT_EQ((std::vector<HWND>{parent.handle, child.handle}), order);
  EXPECT_EQ(0x0000FFu, shown(parent.handle, 25, 25));
  DestroyWindow(parent.handle);
}

TEST_F(Paint, MovingAChildRepaintsWhereItWasAndWhereItIs) {
  TestWindow parent, child;
  parent.onMessage(filler(RGB(255, 0, 0)));
  child.onMessage(filler(RGB(0, 0, 255)));
  parent.create(WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 100, 100);
  child.create(WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, parent.handle);
  pumpMessages();
  MoveWindow(child.handle, 50, 50, 20, 20, TRUE);
  pumpMessages();
  // The old place (0,0)-(20,20) must be repainted red by the parent, and the new place blue by the
  // child.
  EXPECT_EQ(0xFF0000u, shown(parent.handle, 5, 5));
  EXPECT_EQ(0x0000FFu, shown(parent.handle, 55, 55));
  DestroyWindow(parent.handle);
}

TEST_F(Paint, TheFrameIsPaintedInTheSchemesColours) {
  TestWindow w;
  w.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 120, 80, nullptr, WS_EX_CLIENTEDGE);
  pumpMessages();
  // Samples in window coordinates: the caption at (60,15), the border at x=1, the client edge's
  // two outer lines at x=4 and x=5, and the client area at (60,50).
  EXPECT_EQ(pixelOf(GetSysColor(COLOR_ACTIVECAPTION)), shown(w.handle, 60, 15));
  EXPECT_EQ(pixelOf(GetSysColor(COLOR_ACTIVEBORDER)), shown(w.handle, 1, 60));
  EXPECT_EQ(pixelOf(GetSysColor(COLOR_BTNSHADOW)), shown(w.handle, 4, 60)) << "the client edge's outer line";
  EXPECT_EQ(pixelOf(GetSysColor(COLOR_3DDKSHADOW)), shown(w.handle, 5, 60));
  EXPECT_EQ(pixelOf(GetSysColor(COLOR_WINDOW)), shown(w.handle, 60, 50));
  DestroyWindow(w.handle);
}

TEST_F(Paint, LayeredAlphaAndWindowRegionsReachTheDisplay) {
  TestWindow w;
  w.onMessage(filler(RGB(255, 255, 255)));
  w.create(WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr, WS_EX_LAYERED | WS_EX_TOPMOST);
  ASSERT_TRUE(SetLayeredWindowAttributes(w.handle, 0, 128, LWA_ALPHA));
  // After the call the system owns the region, so it is not deleted here. Only x 0..10 of the
  // 20-pixel width remains.
  SetWindowRgn(w.handle, CreateRectRgn(0, 0, 10, 20), TRUE);
  pumpMessages();
  auto state = display->window(reinterpret_cast<uintptr_t>(w.handle));
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(128, state->alpha);
  ASSERT_EQ(1u, state->shape.size());
  EXPECT_EQ(10, state->shape[0].right);
  int width = 0, height = 0;
  auto screen = display->composeScreen(&width, &height);
  // Alpha 128 over a black screen gives 0x80 in each channel. screen[15] is (15,0), outside the
  // region, so it stays black.
  EXPECT_EQ(0x808080u, screen[5] & 0xFFFFFF) << "half of white over black";
  EXPECT_EQ(0u, screen[15] & 0xFFFFFF) << "outside the region";
  // Outside the region the window takes no input either.
  EXPECT_NE(w.handle, WindowFromPoint(POINT{15, 5}));
  EXPECT_EQ(w.handle, WindowFromPoint(POINT{5, 5}));
  // Leaving the layered style shows the window opaque again.
  SetWindowLongW(w.handle, GWL_EXSTYLE, GetWindowLongW(w.handle, GWL_EXSTYLE) & ~WS_EX_LAYERED);
  EXPECT_EQ(255, display->window(reinterpret_cast<uintptr_t>(w.handle))->alpha);
  DestroyWindow(w.handle);
}

TEST_F(Paint, APictureOfTheWindowIsAPngFile) {
  TestWindow w;
  w.onMessage(filler(RGB(0, 128, 0)));
  w.create(WS_POPUP | WS_VISIBLE, 0, 0, 16, 8);
  pumpMessages();
  std::string path = ::testing::TempDir() + "vesper_window.png";
  // Writes the window's pixels, then checks the file opens with the 8-byte PNG signature. Writing
  // into a directory that does not exist must return false.
  ASSERT_TRUE(display->writeWindowPng(reinterpret_cast<uintptr_t>(w.handle), path));
  std::ifstream file(path, std::ios::binary);
  char signature[8] = {};
  file.read(signature, 8);
  EXPECT_EQ(std::string("\x89PNG\r\n\x1a\n", 8), std::string(signature, 8));
  std::remove(path.c_str());
  EXPECT_FALSE(display->writeWindowPng(reinterpret_cast<uintptr_t>(w.handle), "/nonexistent-dir/x.png"));
  DestroyWindow(w.handle);
}

}  // namespace
