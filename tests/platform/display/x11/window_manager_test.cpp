// Windows on an X server with openbox as window manager: what the desktop sees of them (title,
// class, pid, frame, states, opacity, shape) and what comes back from it (close, moves, maximize,
// minimize, input).
#include "platform/support/UiSupport.h"
#include "platform/support/X11Session.h"
#include "platform/support/DibSection.h"

#include <win/controls.h>
#include <win/gdi.h>
#include <win/icon.h>
#include <win/menu.h>

#include <unistd.h>

#include <future>
#include <string>

using namespace x11support;
using uisupport::Recorder;

namespace {

const bool session = useX11Session(XvfbServer::Openbox);

std::string property(HWND window, const std::string& name) { return run("xprop -id " + xid(window) + " " + name); }

TEST(X11WindowManager, AWindowAppearsWithItsTitleClassPidAndMachine) {
  Shown w(WS_OVERLAPPEDWINDOW, 50, 60, 300, 200);
  SetWindowTextW(w.window, u"Vesper \u00fcber \u65e5\u672c");
  EXPECT_TRUE(pumpUntilOutput("xprop -id " + xid(w.window) + " _NET_WM_NAME", "Vesper \xc3\xbc" "ber \xe6\x97\xa5\xe6\x9c\xac"));
  EXPECT_EQ(property(w.window, "WM_CLASS"), "WM_CLASS(STRING) = \"vesper\", \"Vesper\"");
  EXPECT_EQ(property(w.window, "_NET_WM_PID"), "_NET_WM_PID(CARDINAL) = " + std::to_string(getpid()));
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  EXPECT_EQ(property(w.window, "WM_CLIENT_MACHINE"), std::string("WM_CLIENT_MACHINE(STRING) = \"") + host + "\"");
  EXPECT_NE(property(w.window, "WM_NAME").find("ber ??\""), std::string::npos) << property(w.window, "WM_NAME");
  EXPECT_NE(property(w.window, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_NORMAL"), std::string::npos);
  EXPECT_NE(property(w.window, "WM_PROTOCOLS").find("WM_DELETE_WINDOW, _NET_WM_PING"), std::string::npos);
}

TEST(X11WindowManager, TheFrameExtentsAreThePlatformsFrameAndTheClientAreaIsExact) {
  Shown w(WS_OVERLAPPEDWINDOW, 40, 50, 320, 240);
  std::string extents = property(w.window, "_NET_FRAME_EXTENTS");
  int left = 0, right = 0, top = 0, bottom = 0;
  ASSERT_EQ(4, std::sscanf(extents.c_str(), "_NET_FRAME_EXTENTS(CARDINAL) = %d, %d, %d, %d", &left, &right, &top,
                           &bottom))
      << extents;
  RECT frame{0, 0, 100, 100};
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  EXPECT_EQ(-frame.left, left);
  EXPECT_EQ(-frame.top, top);
  EXPECT_EQ(frame.right - 100, right);
  EXPECT_EQ(frame.bottom - 100, bottom);
  RECT client;
  GetClientRect(w.window, &client);
  POINT origin{0, 0};
  ClientToScreen(w.window, &origin);
  std::string info = run("xwininfo -id " + xid(w.window));
  EXPECT_NE(info.find("Width: " + std::to_string(client.right)), std::string::npos) << info;
  EXPECT_NE(info.find("Height: " + std::to_string(client.bottom)), std::string::npos) << info;
  EXPECT_NE(info.find("Absolute upper-left X:  " + std::to_string(origin.x)), std::string::npos) << info;
  EXPECT_NE(info.find("Absolute upper-left Y:  " + std::to_string(origin.y)), std::string::npos) << info;
}

TEST(X11WindowManager, KeepOnTopSetsTheAboveStateAndTakesItBack) {
  Shown w(WS_OVERLAPPEDWINDOW, 40, 50, 300, 200);
  SetWindowPos(w.window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(pumpUntilOutput("xprop -id " + xid(w.window) + " _NET_WM_STATE", "_NET_WM_STATE_ABOVE"));
  SetWindowPos(w.window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(pumpUntil([&] { return property(w.window, "_NET_WM_STATE").find("ABOVE") == std::string::npos; }));
}

TEST(X11WindowManager, AToolWindowHasNoTaskbarButtonAndAnOwnedOneIsTransient) {
  Shown owner(WS_OVERLAPPEDWINDOW, 40, 50, 300, 200);
  Recorder tool;
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, u"VesperRecorder", u"tool", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 80, 90,
                                200, 100, owner.window, nullptr, nullptr, &tool);
  ASSERT_TRUE(pumpUntilOutput("xprop -id " + xid(window) + " _NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_NE(property(window, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_UTILITY"), std::string::npos);
  EXPECT_NE(property(window, "WM_TRANSIENT_FOR").find(xid(owner.window)), std::string::npos)
      << property(window, "WM_TRANSIENT_FOR");
  DestroyWindow(window);
}

// A hidden owner made a tool window after its creation, without a frame change, and shown without
// activation once its frame is active, as the toolkit treats the owner of its frames: it gets no
// task-bar button and leaves the focus with the frame.
TEST(X11WindowManager, AHiddenOwnerMadeAToolWindowShowsWithoutATaskbarButtonOrTheFocus) {
  Recorder ownerRecorder, frameRecorder;
  HWND owner = ownerRecorder.create(WS_POPUP, 0, 0, 1, 1);
  ASSERT_NE(owner, nullptr);
  SetWindowLongPtrW(owner, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
  HWND frame = CreateWindowExW(WS_EX_APPWINDOW, u"VesperRecorder", u"frame", WS_OVERLAPPEDWINDOW, 40, 50, 300, 200,
                               owner, nullptr, nullptr, &frameRecorder);
  ASSERT_NE(frame, nullptr);
  frameRecorder.answer([&](UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message == WM_ACTIVATE && LOWORD(wParam) != WA_INACTIVE) ShowWindow(owner, SW_SHOWNA);
    return false;
  });
  ShowWindow(frame, SW_SHOW);
  ASSERT_TRUE(pumpUntilOutput("xprop -root _NET_ACTIVE_WINDOW", xid(frame)));
  ASSERT_TRUE(pumpUntilOutput("xprop -id " + xid(owner) + " _NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR"))
      << property(owner, "_NET_WM_STATE");
  ASSERT_TRUE(pumpUntilOutput("xwininfo -id " + xid(owner), "IsViewable"));
  // The window manager decides on the focus of a new window a moment after it is mapped.
  const std::string active = "_NET_ACTIVE_WINDOW(WINDOW): window id # " + xid(frame);
  bool moved = pumpUntil([&] { return run("xprop -root _NET_ACTIVE_WINDOW") != active; }, 1000);
  EXPECT_FALSE(moved) << run("xprop -root _NET_ACTIVE_WINDOW");
  DestroyWindow(frame);
  DestroyWindow(owner);
  pump();
}

TEST(X11WindowManager, ACloseThroughTheWindowManagerArrivesAsWmClose) {
  Shown w(WS_OVERLAPPEDWINDOW, 40, 50, 300, 200);
  SetWindowTextW(w.window, u"close me");
  ASSERT_TRUE(pumpUntilOutput("xprop -id " + xid(w.window) + " _NET_WM_NAME", "close me"));
  runPumping("wmctrl -c 'close me'");
  ASSERT_TRUE(pumpUntil([&] { return !w.recorder.entries(WM_CLOSE).empty(); }));
  auto commands = w.recorder.entries(WM_SYSCOMMAND);
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front().wParam & 0xFFF0, static_cast<WPARAM>(SC_CLOSE));
  EXPECT_FALSE(IsWindow(w.window));
}

TEST(X11WindowManager, MovesAndSizesByTheWindowManagerComeBackAsMessages) {
  Shown w(WS_OVERLAPPEDWINDOW, 40, 50, 300, 200);
  w.recorder.clear();
  runPumping("xdotool windowmove " + xid(w.window) + " 200 150");
  // The new place is the window's a moment before its thread has the messages that tell of it (as
  // when another thread moves a window): the test waits for both.
  ASSERT_TRUE(pumpUntil([&] {
    POINT origin{0, 0};
    ClientToScreen(w.window, &origin);
    return origin.x == 200 && origin.y == 150 && !w.recorder.entries(WM_MOVE).empty();
  })) << run("xwininfo -id " + xid(w.window));
  EXPECT_FALSE(w.recorder.entries(WM_WINDOWPOSCHANGED).empty());
  runPumping("xdotool windowsize " + xid(w.window) + " 350 260");
  ASSERT_TRUE(pumpUntil([&] {
    RECT c;
    GetClientRect(w.window, &c);
    auto sizes = w.recorder.entries(WM_SIZE);
    return c.right == 350 && c.bottom == 260 && !sizes.empty() && sizes.back().lParam == MAKELPARAM(350, 260);
  }));
  auto sizes = w.recorder.entries(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back().lParam, MAKELPARAM(350, 260));
  EXPECT_EQ(sizes.back().wParam, static_cast<WPARAM>(SIZE_RESTORED));
}

TEST(X11WindowManager, MaximizeAndMinimizeGoBothWays) {
  Shown w(WS_OVERLAPPEDWINDOW, 40, 50, 300, 200);
  // From the desktop to the window.
  runPumping("wmctrl -i -r " + xid(w.window) + " -b add,maximized_vert,maximized_horz");
  ASSERT_TRUE(pumpUntil([&] { return IsZoomed(w.window) != FALSE; }));
  ASSERT_TRUE(pumpUntil([&] {
    auto sizes = w.recorder.entries(WM_SIZE);
    return !sizes.empty() && sizes.back().wParam == SIZE_MAXIMIZED;
  }));
  runPumping("wmctrl -i -r " + xid(w.window) + " -b remove,maximized_vert,maximized_horz");
  ASSERT_TRUE(pumpUntil([&] { return !IsZoomed(w.window); }));
  runPumping("xdotool windowminimize " + xid(w.window));
  ASSERT_TRUE(pumpUntil([&] { return IsIconic(w.window) != FALSE; }));
  // From the window to the desktop.
  ShowWindow(w.window, SW_RESTORE);
  EXPECT_TRUE(pumpUntil([&] { return property(w.window, "_NET_WM_STATE").find("HIDDEN") == std::string::npos; }));
  EXPECT_FALSE(IsIconic(w.window));
  ShowWindow(w.window, SW_MAXIMIZE);
  EXPECT_TRUE(pumpUntilOutput("xprop -id " + xid(w.window) + " _NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ"));
  // Asked at once, before the window manager's placement of the maximized window has come back.
  ShowWindow(w.window, SW_MINIMIZE);
  EXPECT_TRUE(pumpUntilOutput("xprop -id " + xid(w.window) + " _NET_WM_STATE", "_NET_WM_STATE_HIDDEN"));
  EXPECT_TRUE(pumpUntil([&] { return IsIconic(w.window) != FALSE; }));
}

// A program minimizes and restores a window before the window manager has even taken it (as a
// window does to get its task-bar button): the window stays restored where the program put it; the
// state property the program wrote itself and the window manager's reports on its way through the
// states do not turn it back.
TEST(X11WindowManager, AMinimizeAndRestoreBeforeTheWindowManagerActsEndsRestored) {
  for (int round = 0; round < 5; ++round) {
    Recorder recorder;
    HWND window = recorder.create(WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
    ShowWindow(window, SW_MINIMIZE);
    ShowWindow(window, SW_RESTORE);
    SetWindowPos(window, nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ASSERT_TRUE(pumpUntilOutput("xwininfo -id " + xid(window), "IsViewable")) << round;
    // Long enough for every report of the window manager to have come back.
    pumpUntil([] { return false; }, 300);
    EXPECT_FALSE(IsIconic(window)) << round;
    // Minimized once, by the program: none of the window manager's reports turned it back.
    int minimized = 0;
    for (const auto& e : recorder.entries(WM_SIZE)) minimized += e.wParam == SIZE_MINIMIZED;
    EXPECT_EQ(minimized, 1) << round;
    EXPECT_EQ(property(window, "_NET_WM_STATE").find("HIDDEN"), std::string::npos) << round;
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.left, 200) << round;
    EXPECT_EQ(r.top, 150) << round;
    EXPECT_EQ(r.right - r.left, 300) << round;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    EXPECT_TRUE(pumpUntilOutput("xwininfo -id " + xid(window), "Absolute upper-left X:  " + std::to_string(origin.x)))
        << round << run("xwininfo -id " + xid(window));
    DestroyWindow(window);
    pump();
  }
}

// A hidden owner made with the default sizes has no area; shown, it stays off the X server, where
// it would be a framed speck that takes the focus. It appears once it has an area.
TEST(X11WindowManager, AWindowWithoutAreaIsNotMappedUntilItHasOne) {
  Recorder recorder;
  HWND window = recorder.create(WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  RECT r;
  GetWindowRect(window, &r);
  ASSERT_EQ(r.right - r.left, 0);
  ShowWindow(window, SW_SHOWNA);
  EXPECT_TRUE(IsWindowVisible(window));
  pumpUntil([] { return false; }, 200);
  EXPECT_NE(run("xwininfo -id " + xid(window)).find("IsUnMapped"), std::string::npos);
  SetWindowPos(window, nullptr, 10, 10, 50, 40, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(pumpUntilOutput("xwininfo -id " + xid(window), "IsViewable"));
  DestroyWindow(window);
  pump();
}

// What another window covered comes back from the window's own picture, without painting again: a
// repaint there would let a parent that does not clip its children paint over children that have
// already painted.
TEST(X11WindowManager, AnUncoveredWindowIsShownAgainWithoutPainting) {
  Shown w(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
  w.recorder.answer([&](UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (message != WM_PAINT) return false;
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(w.window, &paint);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &paint.rcPaint, red);
    DeleteObject(red);
    EndPaint(w.window, &paint);
    *result = 0;
    return true;
  });
  RedrawWindow(w.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const std::string pixel = "import -window " + xid(w.window) + " -depth 8 -crop 1x1+60+50 txt:-";
  ASSERT_TRUE(pumpUntilOutput(pixel, "#FF0000")) << run(pixel);
  const size_t paints = w.recorder.entries(WM_PAINT).size();
  {
    Shown cover(WS_POPUP, 120, 120, 200, 120);
    EXPECT_TRUE(pumpUntil([&] { return run(pixel).find("#FF0000") == std::string::npos; })) << run(pixel);
  }
  EXPECT_TRUE(pumpUntilOutput(pixel, "#FF0000")) << run(pixel);
  EXPECT_EQ(w.recorder.entries(WM_PAINT).size(), paints);
}

TEST(X11WindowManager, APressAndDragOnTheCaptionMovesTheWindow) {
  Shown w(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
  RECT before;
  GetWindowRect(w.window, &before);
  int x = before.left + 60, y = before.top + 8;  // on the window manager's title bar
  runPumping("xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1 sleep 0.1 mousemove " +
             std::to_string(x + 40) + " " + std::to_string(y + 20) + " sleep 0.1 mousemove " + std::to_string(x + 80) +
             " " + std::to_string(y + 40) + " sleep 0.1 mouseup 1");
  ASSERT_TRUE(pumpUntil([&] {
    RECT r;
    GetWindowRect(w.window, &r);
    return r.left == before.left + 80 && r.top == before.top + 40;
  })) << run("xwininfo -id " + xid(w.window));
}

TEST(X11WindowManager, ADragOnAnUndecoratedWindowsOwnCaptionIsHandedToTheWindowManager) {
  Shown w(WS_POPUP, 100, 100, 200, 120);
  w.recorder.answer([](UINT message, WPARAM, LPARAM, LRESULT* result) {
    if (message != WM_NCHITTEST) return false;
    *result = HTCAPTION;  // the whole window drags it
    return true;
  });
  EXPECT_NE(property(w.window, "_MOTIF_WM_HINTS").find("0x2, 0x0, 0x0, 0x0, 0x0"), std::string::npos)
      << property(w.window, "_MOTIF_WM_HINTS");
  runPumping("xdotool mousemove 150 150 mousedown 1 sleep 0.2 mousemove 200 170 sleep 0.2 mousemove 250 190 sleep 0.2 "
             "mouseup 1");
  ASSERT_TRUE(pumpUntil([&] {
    RECT r;
    GetWindowRect(w.window, &r);
    return r.left == 200 && r.top == 140;
  })) << run("xwininfo -id " + xid(w.window));
}

TEST(X11WindowManager, AStyleChangeAfterCreationReachesTheDisplay) {
  Shown w(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
  EXPECT_EQ(property(w.window, "_MOTIF_WM_HINTS").find("0x2"), std::string::npos);
  SetWindowLongW(w.window, GWL_STYLE, WS_POPUP | WS_VISIBLE);
  SetWindowPos(w.window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  EXPECT_TRUE(pumpUntilOutput("xprop -id " + xid(w.window) + " _MOTIF_WM_HINTS", "0x2, 0x0"));
  EXPECT_TRUE(pumpUntilOutput("xprop -id " + xid(w.window) + " _NET_FRAME_EXTENTS", "0, 0, 0, 0"));
}

TEST(X11WindowManager, OpacityAndShapeReachTheServer) {
  Shown w(WS_POPUP, 100, 100, 200, 120);
  SetWindowLongW(w.window, GWL_EXSTYLE, WS_EX_LAYERED);
  SetLayeredWindowAttributes(w.window, 0, 128, LWA_ALPHA);
  EXPECT_TRUE(pumpUntilOutput("xprop -id " + xid(w.window) + " _NET_WM_WINDOW_OPACITY", "= 2155905152"));
  EXPECT_NE(run("xwininfo -shape -id " + xid(w.window)).find("No window shape defined"), std::string::npos);
  SetWindowRgn(w.window, CreateRoundRectRgn(0, 0, 200, 120, 40, 40), TRUE);
  EXPECT_TRUE(pumpUntilOutput("xwininfo -shape -id " + xid(w.window), "Window shape extents:  200x120+0+0"))
      << run("xwininfo -shape -id " + xid(w.window));
  SetWindowRgn(w.window, nullptr, TRUE);
  EXPECT_TRUE(pumpUntilOutput("xwininfo -shape -id " + xid(w.window), "No window shape defined"));
}

TEST(X11WindowManager, ActivationGoesBothWays) {
  Shown first(WS_OVERLAPPEDWINDOW, 40, 50, 300, 200);
  Shown second(WS_OVERLAPPEDWINDOW, 400, 50, 300, 200);
  // The desktop activates a window: the window system follows with WM_ACTIVATE.
  SetForegroundWindow(second.window);
  ASSERT_TRUE(pumpUntilOutput("xprop -root _NET_ACTIVE_WINDOW", xid(second.window)));
  runPumping("xdotool windowactivate --sync " + xid(first.window));
  ASSERT_TRUE(pumpUntil([&] {
    auto activations = first.recorder.entries(WM_ACTIVATE);
    return GetForegroundWindow() == first.window && !activations.empty() &&
           LOWORD(activations.back().wParam) != WA_INACTIVE;
  }));
  // The window system activates a window: the desktop follows.
  SetForegroundWindow(second.window);
  EXPECT_TRUE(pumpUntilOutput("xprop -root _NET_ACTIVE_WINDOW", xid(second.window)));
  EXPECT_TRUE(pumpUntil([&] { return GetForegroundWindow() == second.window; }));
}

TEST(X11WindowManager, TheWorkAreaIsTheWindowManagersAndTheScreenTheServers) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  std::string told = run("xprop -root _NET_WORKAREA");
  char expected[96];
  std::snprintf(expected, sizeof expected, "_NET_WORKAREA(CARDINAL) = %d, %d, %d, %d", static_cast<int>(work.left),
                static_cast<int>(work.top), static_cast<int>(work.right - work.left),
                static_cast<int>(work.bottom - work.top));
  EXPECT_EQ(told.substr(0, std::string(expected).size()), expected);
}

TEST(X11WindowManager, TheWindowIconBecomesNetWmIcon) {
  Shown w(WS_OVERLAPPEDWINDOW, 60, 60, 300, 200);
  uint32_t* bits = nullptr;
  HBITMAP colour = testsupport::makeDibSection(nullptr, 16, 16, &bits);
  for (int i = 0; i < 256; ++i) bits[i] = 0xFF2060A0u;
  ICONINFO info{TRUE, 0, 0, nullptr, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  SendMessageW(w.window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
  EXPECT_TRUE(pumpUntilOutput("xprop -id " + xid(w.window) + " _NET_WM_ICON", "Icon (16 x 16)"));
  DestroyIcon(icon);
}

TEST(X11WindowManager, AClickOnAButtonGivesBnClicked) {
  Shown w(WS_OVERLAPPEDWINDOW, 60, 60, 300, 200);
  HWND button = CreateWindowExW(0, u"BUTTON", u"Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 20, 100, 30,
                                w.window, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  pump();
  POINT p{70, 35};
  ClientToScreen(w.window, &p);
  runPumping("xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1");
  ASSERT_TRUE(pumpUntil([&] {
    for (const auto& e : w.recorder.entries(WM_COMMAND))
      if (HIWORD(e.wParam) == BN_CLICKED && LOWORD(e.wParam) == 7 && reinterpret_cast<HWND>(e.lParam) == button)
        return true;
    return false;
  }));
}

TEST(X11WindowManager, TypedKeysGiveTheirVirtualKeysAndCharacters) {
  Shown w(WS_OVERLAPPEDWINDOW, 60, 60, 300, 200);
  SetFocus(w.window);
  runPumping("xdotool windowactivate --sync " + xid(w.window));
  w.recorder.clear();
  runPumping("xdotool type --delay 20 'aB1;' && xdotool key Return F5 Left");
  ASSERT_TRUE(pumpUntil([&] { return w.recorder.entries(WM_KEYDOWN).size() >= 8; })) << w.recorder.entries(WM_KEYDOWN).size();
  std::vector<WPARAM> keys, chars;
  for (const auto& e : w.recorder.entries(WM_KEYDOWN))
    if (e.wParam != VK_SHIFT) keys.push_back(e.wParam);
  for (const auto& e : w.recorder.entries(WM_CHAR)) chars.push_back(e.wParam);
  EXPECT_EQ(keys, (std::vector<WPARAM>{'A', 'B', '1', 0xBA, VK_RETURN, VK_F1 + 4, VK_LEFT}));
  EXPECT_EQ(chars, (std::vector<WPARAM>{'a', 'B', '1', ';', '\r'}));
}

TEST(X11WindowManager, APopupMenuOpensWhereAskedAndClosesOnAClickOutside) {
  Shown w(WS_OVERLAPPEDWINDOW, 60, 60, 300, 200);
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, u"&First");
  AppendMenuW(menu, MF_STRING, 2, u"&Second");
  std::thread hands([] {
    // Waits for the menu, checks where it is, then clicks far away from it.
    bool found = X11Session::server().waitForOutput("xwininfo -root -children | grep -c '+400+300 '", "1", 5000);
    std::string tree = X11Session::server().run("xwininfo -root -children");
    EXPECT_TRUE(found) << tree;
    X11Session::server().run("xdotool mousemove 900 700 click 1");
  });
  UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 400, 300, 0, w.window, nullptr);
  hands.join();
  EXPECT_EQ(chosen, 0u);
  DestroyMenu(menu);
  EXPECT_TRUE(pumpUntil([] { return X11Session::server().run("xwininfo -root -children | grep -c '+400+300 '") == "0"; }));
}

}  // namespace

// Making a minimized window the active one leaves it minimized, as it does on the platform the
// program was written for; the window manager would restore a window it is asked to activate. A
// minimize right after a maximize was sometimes undone that way.
TEST(X11WindowManager, AMinimizedWindowMadeActiveStaysMinimized) {
  Shown w(WS_OVERLAPPEDWINDOW, 40, 50, 300, 200);
  ShowWindow(w.window, SW_MINIMIZE);
  ASSERT_TRUE(pumpUntilOutput("xprop -id " + xid(w.window) + " _NET_WM_STATE", "_NET_WM_STATE_HIDDEN"));
  ASSERT_TRUE(pumpUntil([&] { return IsIconic(w.window) != FALSE; }));
  SetForegroundWindow(w.window);
  SetActiveWindow(w.window);
  pumpUntil([] { return false; }, 500);
  EXPECT_NE(property(w.window, "_NET_WM_STATE").find("HIDDEN"), std::string::npos);
  EXPECT_TRUE(IsIconic(w.window));
  // A restore still brings it back.
  ShowWindow(w.window, SW_RESTORE);
  EXPECT_TRUE(pumpUntil([&] { return property(w.window, "_NET_WM_STATE").find("HIDDEN") == std::string::npos; }));
  EXPECT_FALSE(IsIconic(w.window));
}
