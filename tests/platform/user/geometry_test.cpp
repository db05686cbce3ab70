// Placement: SetWindowPos and its messages, the frame from the display's decoration extents,
// size limits, show commands, coordinate mapping, metrics and monitors.
#include "platform/user/TestWindow.h"

#include "platform/support/DecoratedHeadless.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using testsupport::only;
using testsupport::pumpMessages;
using testsupport::TestWindow;

namespace {

class Geometry : public testsupport::DecoratedHeadless {};

// With WS_OVERLAPPEDWINDOW the 240x120 window has a 232x86 client area, which means 4 pixels on
// each side and 30 above, 34 in height in all; client 0,0 maps to 100+4, 50+30.
TEST_F(Geometry, ClientAreaIsTheWindowLessTheDecorationExtents) {
  TestWindow w;
  w.create(WS_OVERLAPPEDWINDOW, 100, 50, 240, 120);
  RECT window, client;
  GetWindowRect(w.handle, &window);
  GetClientRect(w.handle, &client);
  EXPECT_EQ((RECT{100, 50, 340, 170}).left, window.left);
  EXPECT_EQ(240 - 8, client.right);
  EXPECT_EQ(120 - 34, client.bottom);
  POINT p{0, 0};
  ClientToScreen(w.handle, &p);
  EXPECT_EQ(104, p.x);
  EXPECT_EQ(80, p.y);
  ScreenToClient(w.handle, &p);
  EXPECT_EQ(0, p.x);
  // A client edge adds two pixels on each side inside the frame.
  TestWindow edged;
  // WS_EX_CLIENTEDGE takes 2 pixels from each side, so the width drops by 4 more, to 228.
  edged.create(WS_OVERLAPPEDWINDOW, 0, 0, 240, 120, nullptr, WS_EX_CLIENTEDGE);
  GetClientRect(edged.handle, &client);
  EXPECT_EQ(240 - 8 - 4, client.right);
  RECT adjusted{0, 0, 100, 100};
  // AdjustWindowRectEx applies the same extents in reverse, so a 100x100 client rectangle grows to
  // -4,-30 .. 104,104.
  AdjustWindowRectEx(&adjusted, WS_OVERLAPPEDWINDOW, FALSE, 0);
  EXPECT_EQ((RECT{-4, -30, 104, 104}).top, adjusted.top);
  // Children map through their parents.
  TestWindow child;
  // WS_BORDER puts a one-pixel border round the child, so its client origin is its position 10,20
  // plus 1, added to the parent's client origin 104,80.
  child.create(WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 20, 50, 50, w.handle);
  p = POINT{0, 0};
  ClientToScreen(child.handle, &p);
  EXPECT_EQ(104 + 10 + 1, p.x);
  EXPECT_EQ(80 + 20 + 1, p.y);
  DestroyWindow(w.handle);
  DestroyWindow(edged.handle);
}

TEST_F(Geometry, SetWindowPosSendsTheDocumentedMessages) {
  TestWindow w;
  w.create(WS_OVERLAPPEDWINDOW, 0, 0, 200, 150);
  const std::initializer_list<UINT> watched = {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE,
                                               WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE};
  struct Case {
    const char* what;
    int x, y, cx, cy;
    UINT flags;
    std::vector<UINT> expected;
  };
  // Each case lists, in order, the messages of interest the change must send. A move alone skips
  // WM_GETMINMAXINFO, WM_NCCALCSIZE and WM_SIZE. A size alone skips WM_MOVE. SWP_FRAMECHANGED
  // forces WM_NCCALCSIZE even when nothing moves.
  const Case cases[] = {
      {"move and size", 10, 20, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE,
       {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}},
      {"move only", 30, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE,
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}},
      {"size only", 0, 0, 320, 210, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE,
       {WM_WINDOWPOSCHANGING, WM_GETMINMAXINFO, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_SIZE}},
      {"nothing changes", 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE,
       {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED}},
      {"frame changed", 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED,
       {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED}},
  };
  // The cases build on each other: the last two change nothing, so the window ends where "move
  // only" and "size only" left it, at 30,40 with 320x210, giving right 350 and bottom 250.
  for (const Case& c : cases) {
    w.clear();
    EXPECT_TRUE(SetWindowPos(w.handle, nullptr, c.x, c.y, c.cx, c.cy, c.flags));
    EXPECT_EQ(c.expected, only(w.messages(), watched)) << c.what;
  }
  RECT r;
  GetWindowRect(w.handle, &r);
  EXPECT_EQ((RECT{30, 40, 350, 250}).right, r.right);
  EXPECT_EQ(250, r.bottom);

  // WM_SIZE carries the new client size and WM_MOVE the client origin.
  w.clear();
  // A 208x134 window leaves a 200x100 client area after the 8 wide and 34 high frame, and its
  // client origin is 5+4, 6+30 = 9,36.
  MoveWindow(w.handle, 5, 6, 208, 134, TRUE);
  for (const auto& m : w.log()) {
    if (m.message == WM_SIZE) {
      EXPECT_EQ(200, LOWORD(m.lParam));
      EXPECT_EQ(100, HIWORD(m.lParam));
    }
    if (m.message == WM_MOVE) {
      EXPECT_EQ(9, LOWORD(m.lParam));
      EXPECT_EQ(36, HIWORD(m.lParam));
    }
  }
  DestroyWindow(w.handle);
}

TEST_F(Geometry, TheWindowCanChangeThePositionItIsOffered) {
  TestWindow w;
  w.onMessage([](HWND, UINT m, WPARAM, LPARAM lp) -> std::optional<LRESULT> {
    // The procedure overrides the x it is offered, and raises the minimum tracking size above the
    // requested 20x20, so the window ends at x 77 with 150x100.
    if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lp)->x = 77;
    if (m == WM_GETMINMAXINFO) reinterpret_cast<MINMAXINFO*>(lp)->ptMinTrackSize = POINT{150, 100};
    return std::nullopt;
  });
  w.create(WS_OVERLAPPEDWINDOW, 0, 0, 200, 200);
  SetWindowPos(w.handle, nullptr, 10, 10, 20, 20, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT r;
  GetWindowRect(w.handle, &r);
  EXPECT_EQ(77, r.left);
  EXPECT_EQ(150, r.right - r.left) << "the minimum tracking size holds";
  EXPECT_EQ(100, r.bottom - r.top);
  DestroyWindow(w.handle);
}

TEST_F(Geometry, ShowCommandsMaximizeMinimizeAndRestore) {
  TestWindow w;
  w.create(WS_OVERLAPPEDWINDOW, 50, 60, 240, 120);
  EXPECT_FALSE(IsWindowVisible(w.handle));
  // ShowWindow returns the previous visibility: FALSE here for a hidden window, TRUE later for
  // SW_HIDE on a shown one.
  EXPECT_FALSE(ShowWindow(w.handle, SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(w.handle));
  EXPECT_EQ(w.handle, GetActiveWindow());
  EXPECT_EQ(w.handle, GetFocus());

  w.clear();
  ShowWindow(w.handle, SW_MAXIMIZE);
  EXPECT_TRUE(IsZoomed(w.handle));
  RECT work, r;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  GetWindowRect(w.handle, &r);
  // A maximized window overhangs the work area by the 4-pixel frame on each side, so the frame
  // lies outside the visible area.
  EXPECT_EQ(work.left - 4, r.left);
  EXPECT_EQ(work.right + 4, r.right);
  EXPECT_EQ(work.top - 4, r.top);
  bool sawMaximized = false;
  // The size change must be reported as SIZE_MAXIMIZED in wParam, not just as a new size.
  for (const auto& m : w.log()) sawMaximized |= m.message == WM_SIZE && m.wParam == SIZE_MAXIMIZED;
  EXPECT_TRUE(sawMaximized);

  ShowWindow(w.handle, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(w.handle));
  EXPECT_FALSE(IsZoomed(w.handle));
  // The display's own record is checked, not just IsIconic, so a minimized window must also vanish
  // from the presented screen.
  auto state = display->window(reinterpret_cast<uintptr_t>(w.handle));
  ASSERT_TRUE(state.has_value());
  EXPECT_FALSE(state->visible) << "a minimized window is not on the screen";

  ShowWindow(w.handle, SW_RESTORE);
  EXPECT_FALSE(IsIconic(w.handle));
  // Restoring from minimized returns to the normal placement of 50,60 and 240 wide, not the
  // maximized one.
  GetWindowRect(w.handle, &r);
  EXPECT_EQ(50, r.left);
  EXPECT_EQ(60, r.top);
  EXPECT_EQ(240, r.right - r.left);

  EXPECT_TRUE(ShowWindow(w.handle, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(w.handle));
  EXPECT_FALSE(display->window(reinterpret_cast<uintptr_t>(w.handle))->visible);
  DestroyWindow(w.handle);
}

TEST_F(Geometry, TopmostWindowsStayAboveTheOthers) {
  TestWindow normal, topmost, later;
  normal.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
  topmost.create(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, WS_EX_TOPMOST);
  later.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
  // later is created last yet stays below topmost, so the window just above it is topmost.
  EXPECT_EQ(topmost.handle, GetWindow(later.handle, GW_HWNDPREV));
  auto order = display->stackingOrder();
  ASSERT_GE(order.size(), 3u);
  // stackingOrder lists windows from the bottom up, so the topmost window comes last.
  EXPECT_EQ(reinterpret_cast<uintptr_t>(topmost.handle), order.back());
  SetWindowPos(topmost.handle, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_FALSE(GetWindowLongW(topmost.handle, GWL_EXSTYLE) & WS_EX_TOPMOST);
  DestroyWindow(normal.handle);
  DestroyWindow(topmost.handle);
  DestroyWindow(later.handle);
}

TEST_F(Geometry, MetricsAndMonitorsFollowTheScreen) {
  platform::display::ScreenInfo two;
  // The primary monitor's work area stops at 560, 40 short of its 600 height; the second monitor
  // has no reserved area and is not primary.
  two.monitors.push_back({{0, 0, 800, 600}, {0, 0, 800, 560}, true});
  two.monitors.push_back({{800, 0, 1824, 768}, {800, 0, 1824, 768}, false});
  platform::display::ScreenInfo before = display->screen();
  display->setScreen(two);
  EXPECT_EQ(800, GetSystemMetrics(SM_CXSCREEN));
  // The virtual screen spans both monitors, out to the second's right edge of 1824 and its bottom
  // of 768.
  EXPECT_EQ(1824, GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(768, GetSystemMetrics(SM_CYVIRTUALSCREEN));
  EXPECT_EQ(2, GetSystemMetrics(SM_CMONITORS));
  EXPECT_EQ(4, GetSystemMetrics(SM_CXFRAME));
  EXPECT_EQ(26, GetSystemMetrics(SM_CYCAPTION));
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(560, work.bottom);
  UINT lines = 0;
  SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  EXPECT_EQ(3u, lines);

  // straddling covers 100 pixels of the first monitor and 200 of the second; away touches neither
  // monitor.
  RECT onSecond{900, 100, 1000, 200}, straddling{700, 0, 1000, 100}, away{5000, 5000, 5010, 5010};
  MONITORINFO info{sizeof(MONITORINFO), {}, {}, 0};
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromRect(&onSecond, MONITOR_DEFAULTTONULL), &info));
  EXPECT_EQ(800, info.rcMonitor.left);
  EXPECT_EQ(0u, info.dwFlags);
  GetMonitorInfoW(MonitorFromRect(&straddling, MONITOR_DEFAULTTONULL), &info);
  EXPECT_EQ(800, info.rcMonitor.left) << "the monitor with most of the rectangle";
  EXPECT_EQ(nullptr, MonitorFromRect(&away, MONITOR_DEFAULTTONULL));
  GetMonitorInfoW(MonitorFromRect(&away, MONITOR_DEFAULTTOPRIMARY), &info);
  EXPECT_EQ(static_cast<DWORD>(MONITORINFOF_PRIMARY), info.dwFlags);
  GetMonitorInfoW(MonitorFromRect(&away, MONITOR_DEFAULTTONEAREST), &info);
  // Both monitors lie nowhere near away, and the nearest one is the second, whose edges are closer
  // to 5000,5000.
  EXPECT_EQ(800, info.rcMonitor.left);
  // The screen is shared by every test on the display, so the saved layout is put back.
  display->setScreen(before);
}

TEST(SystemColors, OneSchemeWithBrushesThatSurviveDeletion) {
  EXPECT_EQ(RGB(236, 233, 216), GetSysColor(COLOR_BTNFACE));
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  ASSERT_NE(nullptr, face);
  EXPECT_EQ(face, GetSysColorBrush(COLOR_BTNFACE));
  // The system brush must survive DeleteObject: GetObjectW still fills a whole LOGBRUSH with the
  // face colour afterwards.
  DeleteObject(face);
  LOGBRUSH lb{};
  ASSERT_EQ(static_cast<int>(sizeof(lb)), GetObjectW(face, sizeof(lb), &lb));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), lb.lbColor);
}

// Moving, sizing and showing another thread's window is carried out on that thread: its procedure
// hears every message of the change there, may change the placement as on its own thread, and the
// caller finds the change made when its call returns.
TEST_F(Geometry, PlacingAnotherThreadsWindowIsDoneOnItsThread) {
  TestWindow w;
  std::promise<DWORD> created;
  std::atomic<bool> stop{false};
  // The owner thread creates the window and runs its messages until stop is set, then destroys the
  // window on that same thread.
  std::thread owner([&] {
    w.create(WS_POPUP | WS_VISIBLE, 10, 10, 100, 50);
    created.set_value(GetCurrentThreadId());
    while (!stop) {
      pumpMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    DestroyWindow(w.handle);
  });
  // Waiting on the promise makes sure the window exists and the owner's id is known before the
  // handler is installed and the window is placed.
  DWORD ownerThread = created.get_future().get();
  std::atomic<int> elsewhere{0};
  w.onMessage([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (GetCurrentThreadId() != ownerThread) ++elsewhere;
    // The procedure narrows every size it is offered.
    if (message == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(lParam)->cx = 77;
    return std::nullopt;
  });
  w.clear();
  // The procedure cuts the offered width of 200 to 77, so the window ends at 30..107 across and
  // 40..100 down.
  EXPECT_TRUE(SetWindowPos(w.handle, nullptr, 30, 40, 200, 60, SWP_NOZORDER | SWP_NOACTIVATE));
  RECT r{};
  GetWindowRect(w.handle, &r);
  EXPECT_EQ(30, r.left);
  EXPECT_EQ(40, r.top);
  EXPECT_EQ(107, r.right);
  EXPECT_EQ(100, r.bottom);
  EXPECT_EQ(1, w.count(WM_WINDOWPOSCHANGING));
  EXPECT_EQ(1, w.count(WM_WINDOWPOSCHANGED));
  EXPECT_EQ(1, w.count(WM_SIZE));
  EXPECT_TRUE(ShowWindow(w.handle, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(w.handle));
  EXPECT_EQ(1, w.count(WM_SHOWWINDOW));
  // No message of either change ran on the calling thread; each count of one shows the messages
  // were not repeated.
  EXPECT_EQ(0, elsewhere.load());
  stop = true;
  // After join the owner has destroyed the window, so its handle no longer names a window.
  owner.join();
  // A window whose thread has ended is gone, and placing it fails.
  EXPECT_FALSE(SetWindowPos(w.handle, nullptr, 0, 0, 10, 10, SWP_NOZORDER));
}

}  // namespace
