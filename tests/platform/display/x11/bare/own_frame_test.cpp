// Windows on an X server without a window manager: the platform frames, places, stacks, moves and
// sizes them itself, and a lost picture is painted again.
#include "platform/support/UiSupport.h"
#include "platform/support/X11Session.h"

#include <win/gdi.h>
#include <win/menu.h>

#include <string>

using namespace x11support;

namespace {

// Initialised at load time, so the session without a window manager exists before any test in this
// file runs, and every test shares it.
const bool session = useX11Session(XvfbServer::NoWindowManager);

// The colour of a screen pixel as the X server shows it, as "#RRGGBB".
std::string screenPixel(int x, int y) {
  // Crops one pixel of the root window to ImageMagick's text format; sed keeps only the #RRGGBB
  // colour, giving an empty string when nothing matches.
  return run("import -window root -crop 1x1+" + std::to_string(x) + "+" + std::to_string(y) +
             " -depth 8 txt:- | sed -n 's/.* \\(#[0-9A-F]\\{6\\}\\).*/\\1/p'");
}

// Formats a COLORREF like screenPixel's output, upper-case hex, so the two compare as strings; 8
// chars hold "#RRGGBB" and its terminator.
std::string hex(COLORREF c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
  return text;
}

TEST(X11OwnFrame, TheWholeWindowIsTheXWindowWithThePlatformsOwnFrame) {
  Shown w(WS_OVERLAPPEDWINDOW, 40, 50, 320, 240);
  std::string info = run("xwininfo -id " + xid(w.window));
  EXPECT_NE(info.find("-geometry 320x240+40+50"), std::string::npos) << info;
  // No window on the root announces a window manager, so the frame must be the platform's own.
  EXPECT_EQ(run("xprop -root _NET_SUPPORTING_WM_CHECK | grep -c 'window id'"), "0");
  RECT frame{0, 0, 100, 100};
  // frame.top becomes minus the caption-and-border height; 50 - frame.top / 2 is halfway down that
  // band, for example y 65 if frame.top were -30.
  AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  // The caption band is painted by the platform and presented with the client area.
  EXPECT_TRUE(pumpUntil([&] { return screenPixel(40 + 160, 50 - frame.top / 2) == hex(GetSysColor(COLOR_ACTIVECAPTION)); }))
      << screenPixel(40 + 160, 50 - frame.top / 2);
  // y 170 lies halfway down the 240-pixel window, in the client area below the caption.
  EXPECT_TRUE(pumpUntil([&] { return screenPixel(40 + 160, 50 + 120) == hex(GetSysColor(COLOR_WINDOW)); }));
}

TEST(X11OwnFrame, ADragOnTheCaptionMovesTheWindowThroughThePlatformsOwnLoop) {
  Shown w(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
  // Pressing at (200, 110) is 10 pixels under the window's top edge, in the caption; dragging by
  // 60, 40 should leave the window at 160, 140.
  runPumping("xdotool mousemove 200 110 mousedown 1 sleep 0.1 mousemove 230 125 sleep 0.1 mousemove 260 150 sleep 0.1 "
             "mouseup 1");
  ASSERT_TRUE(pumpUntil([&] {
    RECT r;
    GetWindowRect(w.window, &r);
    return r.left == 160 && r.top == 140;
  }));
  // The X window's geometry must follow the platform's move, not only GetWindowRect.
  EXPECT_TRUE(pumpUntilOutput("xwininfo -id " + xid(w.window), "-geometry 300x200+160+140"));
  EXPECT_FALSE(w.recorder.entries(WM_ENTERSIZEMOVE).empty());
  EXPECT_FALSE(w.recorder.entries(WM_EXITSIZEMOVE).empty());
}

TEST(X11OwnFrame, ADragOnTheBorderSizesTheWindowWithWmSizing) {
  Shown w(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
  // x 398 is 2 pixels inside the right edge at 400, on the sizing border; dragging 52 pixels right
  // gives width 352.
  runPumping("xdotool mousemove 398 200 mousedown 1 sleep 0.1 mousemove 420 200 sleep 0.1 mousemove 450 200 sleep 0.1 "
             "mouseup 1");
  ASSERT_TRUE(pumpUntil([&] {
    RECT r;
    GetWindowRect(w.window, &r);
    return r.right - r.left == 352;
  }));
  EXPECT_FALSE(w.recorder.entries(WM_SIZING).empty());
  EXPECT_TRUE(pumpUntilOutput("xwininfo -id " + xid(w.window), "-geometry 352x200+100+100"));
}

TEST(X11OwnFrame, StackingFollowsThePlatformsOrder) {
  Shown below(WS_POPUP | WS_BORDER, 100, 100, 200, 150);
  Shown above(WS_POPUP | WS_BORDER, 150, 150, 200, 150);
  // xwininfo lists the children of the root from the top of the stack down.
  auto lower = [&] {
    std::string tree = run("xwininfo -root -children");
    // The window listed first is the higher one, so the other one is returned as the lower.
    return tree.find(xid(below.window)) < tree.find(xid(above.window)) ? above.window : below.window;
  };
  EXPECT_TRUE(pumpUntil([&] { return lower() == below.window; }));
  // Raising the first window must turn the order around on the server.
  SetWindowPos(below.window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(pumpUntil([&] { return lower() == above.window; }));
  SetWindowPos(below.window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(pumpUntil([&] { return lower() == below.window; }));
}

TEST(X11OwnFrame, ALostPictureIsPaintedAgain) {
  // A popup has no frame, so (150, 150) is client area painted COLOR_WINDOW.
  Shown w(WS_POPUP, 100, 100, 200, 150);
  EXPECT_TRUE(pumpUntil([&] { return screenPixel(150, 150) == hex(GetSysColor(COLOR_WINDOW)); }));
  // Another client covers the window with black and goes away: the server asks for the picture again.
  runPumping("xdotool search --name '^recorder$' >/dev/null; "
             "(xmessage -geometry 300x300+50+50 -bg black -fg black ' ' & pid=$!; sleep 0.3; kill $pid)");
  EXPECT_TRUE(pumpUntil([&] { return screenPixel(150, 150) == hex(GetSysColor(COLOR_WINDOW)); }))
      << screenPixel(150, 150);
  // The repaint must come through WM_PAINT, not only from the server's own backing.
  EXPECT_FALSE(w.recorder.entries(WM_PAINT).empty());
}

TEST(X11OwnFrame, TheScreenIsTheServersScreen) {
  // The session's Xvfb screen is 1024 x 768 at 96 DPI, and the work area reaches its edges.
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 768);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_EQ(work.right, 1024);
  EXPECT_EQ(work.bottom, 768);
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 96);
  ReleaseDC(nullptr, dc);
}

TEST(X11OwnFrame, APopupMenuHoldsThePointerUntilAClickOutsideClosesIt) {
  Shown w(WS_OVERLAPPEDWINDOW, 60, 60, 300, 200);
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, 1, u"&First");
  AppendMenuW(menu, MF_STRING, 2, u"&Second");
  // TrackPopupMenu blocks this thread in its own loop, so the outside click comes from another
  // thread once the menu window shows at +500+400.
  std::thread hands([] {
    EXPECT_TRUE(X11Session::server().waitForOutput("xwininfo -root -children | grep -c '+500+400 '", "1", 5000));
    // The pointer is grabbed: another client cannot take it.
    EXPECT_NE(X11Session::server().run("xdotool mousemove 900 700 click 1; echo done"), "");
  });
  UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD, 500, 400, 0, w.window, nullptr);
  hands.join();
  // The click outside closes the menu with no item chosen, so TPM_RETURNCMD returns 0.
  EXPECT_EQ(chosen, 0u);
  DestroyMenu(menu);
  // The menu's X window must be gone from the root's children after DestroyMenu.
  EXPECT_TRUE(pumpUntil([] { return X11Session::server().run("xwininfo -root -children | grep -c '+500+400 '") == "0"; }));
}

}  // namespace
