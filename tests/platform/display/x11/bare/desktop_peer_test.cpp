// What other programs of the desktop ask of the platform's X windows and see of them, told by a peer
// connection of the test's own or by xrandr: a window manager's _NET_WM_PING is answered, the cursor
// the platform chooses is the one the server shows over the window, and the monitors RandR describes
// are the monitors the platform reports.
#include "platform/support/UiSupport.h"
#include "platform/support/X11Session.h"

#include <win/user.h>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace x11support;

namespace {

// The program's X session (no window manager) is registered by the own frame's tests.

// A client of the test's X server beside the platform's own connection.
class Peer {
 public:
  Peer() : connection_(xcb_connect(X11Session::server().display().c_str(), nullptr)) {
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  }
  ~Peer() { xcb_disconnect(connection_); }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  xcb_connection_t* connection() const { return connection_; }
  xcb_window_t root() const { return root_; }

  xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = r ? r->atom : 0;
    std::free(r);
    return atom;
  }

  // The pixels (ARGB) of the cursor the server shows now, with its size and hot spot first.
  std::vector<uint32_t> cursorImage() {
    std::free(xcb_xfixes_query_version_reply(connection_, xcb_xfixes_query_version(connection_, 4, 0), nullptr));
    xcb_xfixes_get_cursor_image_reply_t* r =
        xcb_xfixes_get_cursor_image_reply(connection_, xcb_xfixes_get_cursor_image(connection_), nullptr);
    if (!r) return {};
    const uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(r);
    std::vector<uint32_t> image{r->width, r->height, r->xhot, r->yhot};
    image.insert(image.end(), pixels, pixels + static_cast<size_t>(r->width) * r->height);
    std::free(r);
    return image;
  }

 private:
  xcb_connection_t* connection_;
  xcb_window_t root_ = 0;
};

xcb_window_t xWindowOf(HWND window) { return display().xWindow(reinterpret_cast<uintptr_t>(window)); }

bool invisible(const std::vector<uint32_t>& image) {
  if (image.size() < 4) return false;
  for (size_t i = 4; i < image.size(); ++i)
    if (image[i] >> 24) return false;
  return true;
}

TEST(X11DesktopPeer, AWindowManagersPingIsAnsweredToTheRoot) {
  Shown w(WS_OVERLAPPEDWINDOW, 60, 60, 240, 160);
  Peer wm;
  // The answer goes to the root with the substructure masks; a client listening there hears it.
  uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(wm.connection(), wm.root(), XCB_CW_EVENT_MASK, &mask);
  xcb_atom_t protocols = wm.atom("WM_PROTOCOLS"), ping = wm.atom("_NET_WM_PING");
  xcb_window_t target = xWindowOf(w.window);
  const uint32_t stamp = 424242;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = target;
  message.type = protocols;
  message.data.data32[0] = ping;
  message.data.data32[1] = stamp;
  message.data.data32[2] = target;
  // As a window manager sends it: to the window's own client, with no event mask.
  xcb_send_event(wm.connection(), 0, target, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(wm.connection());
  bool answered = false;
  ASSERT_TRUE(pumpUntil([&] {
    while (xcb_generic_event_t* e = xcb_poll_for_event(wm.connection())) {
      if ((e->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
        auto* m = reinterpret_cast<xcb_client_message_event_t*>(e);
        answered |= m->window == wm.root() && m->type == protocols && m->data.data32[0] == ping &&
                    m->data.data32[1] == stamp && m->data.data32[2] == target;
      }
      std::free(e);
    }
    return answered;
  })) << "no answer to the ping reached the root";
}

// How many times the window was asked for its cursor.
int cursorQuestions = 0;

LRESULT CALLBACK textProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETCURSOR) ++cursorQuestions;
  return DefWindowProcW(window, message, wParam, lParam);
}

TEST(X11DesktopPeer, TheCursorThePlatformChoosesIsTheOneShownOverTheWindow) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = textProcedure;
  wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
  wc.lpszClassName = u"CursorProbe";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, u"CursorProbe", u"cursor", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200, nullptr,
                                nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  ASSERT_TRUE(pumpUntilOutput("xwininfo -id " + xid(window), "IsViewable"));
  Peer peer;
  auto shownAt = [&](int x, int y) {
    int asked = cursorQuestions;
    run("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y));
    // The window chose its cursor for the pointer's new place...
    EXPECT_TRUE(pumpUntil([&] { return cursorQuestions > asked; })) << x << "," << y;
    std::vector<uint32_t> image;
    // ...and the server shows it once two looks a little apart agree.
    pumpUntil([&] {
      std::vector<uint32_t> now = peer.cursorImage();
      bool same = now == image && !now.empty();
      image = now;
      return same;
    });
    return image;
  };
  RECT frame{0, 0, 100, 100};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  std::vector<uint32_t> caption = shownAt(250, 100 - frame.top / 2);  // the arrow over the caption
  std::vector<uint32_t> text = shownAt(250, 200);                      // the class's I-beam over the client area
  std::vector<uint32_t> corner = shownAt(100 + 300 - 2, 100 + 200 - 2);  // the sizing arrow at the corner
  ASSERT_FALSE(caption.empty());
  EXPECT_NE(caption, text);
  EXPECT_NE(caption, corner);
  EXPECT_NE(text, corner);
  EXPECT_EQ(shownAt(251, 201), text) << "the same cursor again over the client area";
  // No cursor: nothing is shown over the window until the pointer moves again.
  SetCursor(nullptr);
  EXPECT_TRUE(pumpUntil([&] { return invisible(peer.cursorImage()); })) << "hidden";
  EXPECT_EQ(shownAt(252, 202), text) << "the class's cursor after a move";
  DestroyWindow(window);
  pump();
}

BOOL CALLBACK collect(HMONITOR monitor, HDC, LPRECT, LPARAM param) {
  reinterpret_cast<std::vector<HMONITOR>*>(param)->push_back(monitor);
  return TRUE;
}

std::vector<HMONITOR> monitors() {
  std::vector<HMONITOR> found;
  EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&found));
  return found;
}

MONITORINFO infoOf(HMONITOR monitor) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  return info;
}

bool sameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(X11DesktopPeer, TheMonitorsRandRDescribesAreThePlatformsMonitors) {
  if (run("xrandr --listmonitors >/dev/null 2>&1 && echo yes") != "yes") GTEST_SKIP() << "no RandR 1.5 monitors";
  ASSERT_EQ(monitors().size(), 1u);
  // The screen of 1024 x 768 split in two monitors, as a user does for a wide screen: the left one
  // takes the screen's one output (so that output's own monitor gives way), the right one is primary.
  run("xrandr --setmonitor VESPER-LEFT 400/100x768/192+0+0 screen");
  run("xrandr --setmonitor '*VESPER-RIGHT' 624/156x768/192+400+0 none");
  EXPECT_TRUE(pumpUntil([] { return monitors().size() == 2; })) << monitors().size();
  HMONITOR onRight = nullptr, onLeft = nullptr;
  for (HMONITOR m : monitors()) {
    MONITORINFO info = infoOf(m);
    if (sameRect(info.rcMonitor, RECT{0, 0, 400, 768})) onLeft = m;
    if (sameRect(info.rcMonitor, RECT{400, 0, 1024, 768})) onRight = m;
  }
  ASSERT_NE(onLeft, nullptr) << run("xrandr --listmonitors");
  ASSERT_NE(onRight, nullptr) << run("xrandr --listmonitors");
  EXPECT_EQ(infoOf(onRight).dwFlags & MONITORINFOF_PRIMARY, static_cast<DWORD>(MONITORINFOF_PRIMARY));
  EXPECT_EQ(infoOf(onLeft).dwFlags & MONITORINFOF_PRIMARY, 0u);
  // The primary monitor is the one the system metrics speak of; the virtual screen holds both.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 624);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1024);
  {
    Shown w(WS_OVERLAPPEDWINDOW, 600, 100, 300, 200);
    EXPECT_EQ(MonitorFromWindow(w.window, MONITOR_DEFAULTTONULL), onRight);
    SetWindowPos(w.window, nullptr, 20, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(MonitorFromWindow(w.window, MONITOR_DEFAULTTONULL), onLeft);
  }
  // Taken away again, the screen is its output's one monitor as before.
  run("xrandr --delmonitor VESPER-LEFT; xrandr --delmonitor VESPER-RIGHT");
  EXPECT_TRUE(pumpUntil([] { return monitors().size() == 1; })) << monitors().size();
  EXPECT_TRUE(sameRect(infoOf(monitors().front()).rcMonitor, RECT{0, 0, 1024, 768}));
}

}  // namespace
