/*
 * Decides and draws a window's frame from its style bits. decorated is the shared test: a
 * top-level window with a full caption or a sizing frame uses the display's decoration extents.
 * frameInsets turns styles into thickness on each side, hitTest sorts a screen point into the
 * frame's zones, and paint fills the frame through a window DC with the client area clipped out.
 * traits describes the window to the display from its class name and extended styles.
 */
#include "user/NonClient.h"

#include "user/WindowManager.h"

#include <algorithm>

namespace platform::user {

bool NonClient::decorated(DWORD style, bool child) {
  // WS_CAPTION is two bits, so the comparison needs both; a window with only WS_BORDER is not
  // decorated.
  return !child && ((style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME));
}

display::WindowTraits NonClient::traits(const Window* w) {
  display::WindowTraits t;
  t.decorated = decorated(w->style, w->isChild());
  const std::u16string& name = w->windowClass ? w->windowClass->name : std::u16string();
  bool tool = (w->exStyle & WS_EX_TOOLWINDOW) != 0;
  if (name == u"#32768") {
    t.type = display::WindowType::popupMenu;
    t.placedExactly = true;
  } else if (name == u"tooltips_class32" ||
             (!t.decorated && (w->style & WS_POPUP) && tool && (w->exStyle & WS_EX_NOACTIVATE))) {
    t.type = display::WindowType::tooltip;
    t.placedExactly = true;
  } else if (name == u"#32770") {
    t.type = display::WindowType::dialog;
  } else if (tool) {
    t.type = display::WindowType::utility;
  }
  t.taskbarButton = !tool && (!w->owner || (w->exStyle & WS_EX_APPWINDOW));
  t.owner = w->owner ? displayId(w->owner) : 0;
  return t;
}

RECT NonClient::frameInsets(DWORD style, DWORD exStyle, bool child) {
  RECT r{0, 0, 0, 0};
  if (decorated(style, child)) {
    display::DecorationExtents e = WindowManager::instance().display().decorationExtents();
    r = RECT{e.left, e.top, e.right, e.bottom};
    // Without a caption the top is only as thick as the bottom frame, the caption band being left
    // out.
    if ((style & WS_CAPTION) != WS_CAPTION) r.top = e.bottom;  // a sizing frame without a caption
  } else if (style & WS_DLGFRAME) {
    r = RECT{3, 3, 3, 3};
  } else if (style & WS_BORDER) {
    r = RECT{1, 1, 1, 1};
  }
  // A client edge adds 2 pixels and a static edge 1 on every side; WS_BORDER with WS_EX_CLIENTEDGE
  // gives 3 on each side.
  int edge = (exStyle & WS_EX_CLIENTEDGE) ? 2 : ((exStyle & WS_EX_STATICEDGE) ? 1 : 0);
  r.left += edge;
  r.top += edge;
  r.right += edge;
  r.bottom += edge;
  return r;
}

LRESULT NonClient::hitTest(HWND window, POINT p) {
  auto& wm = WindowManager::instance();
  auto guard = wm.lock();
  Window* w = wm.find(window);
  if (!w) return HTNOWHERE;
  RECT outer = wm.windowRectOnScreen(w);
  // Window bounds are half-open: the right and bottom rows are outside.
  if (p.x < outer.left || p.x >= outer.right || p.y < outer.top || p.y >= outer.bottom) return HTNOWHERE;
  POINT origin = wm.clientOriginOnScreen(w);
  // The client rectangle is rebuilt in screen coordinates from its screen origin and its size.
  RECT client{origin.x, origin.y, origin.x + w->clientRect.right - w->clientRect.left,
              origin.y + w->clientRect.bottom - w->clientRect.top};
  if (p.x >= client.left && p.x < client.right && p.y >= client.top && p.y < client.bottom) return HTCLIENT;
  // In an undecorated window every point outside the client area is border.
  if (!decorated(w->style, w->isChild())) return HTBORDER;
  display::DecorationExtents e = wm.display().decorationExtents();
  // Maximized and minimized windows cannot be sized from the frame.
  bool sizable = (w->style & WS_THICKFRAME) && !(w->style & (WS_MAXIMIZE | WS_MINIMIZE));
  if (sizable) {
    // Corners reach along the edges as far as the caption is tall, so they are easy to grab.
    int corner = std::max(e.top, e.left);
    bool left = p.x < outer.left + e.left, right = p.x >= outer.right - e.right;
    // The top edge uses e.bottom as its thickness, since e.top reaches the bottom of the caption.
    bool top = p.y < outer.top + e.bottom, bottom = p.y >= outer.bottom - e.bottom;
    bool nearLeft = p.x < outer.left + corner, nearRight = p.x >= outer.right - corner;
    bool nearTop = p.y < outer.top + corner, nearBottom = p.y >= outer.bottom - corner;
    // Example: with e.left 4 and e.top 24, corner is 24, so a point 2 px from the left and 10 px
    // from the top is HTTOPLEFT.
    if (left) return nearTop ? HTTOPLEFT : (nearBottom ? HTBOTTOMLEFT : HTLEFT);
    if (right) return nearTop ? HTTOPRIGHT : (nearBottom ? HTBOTTOMRIGHT : HTRIGHT);
    if (top) return nearLeft ? HTTOPLEFT : (nearRight ? HTTOPRIGHT : HTTOP);
    if (bottom) return nearLeft ? HTBOTTOMLEFT : (nearRight ? HTBOTTOMRIGHT : HTBOTTOM);
  }
  // The caption band lies between the top frame (e.bottom) and the caption's bottom (e.top),
  // inside the side frames.
  if ((w->style & WS_CAPTION) == WS_CAPTION && p.y < outer.top + e.top && p.y >= outer.top + e.bottom &&
      p.x >= outer.left + e.left && p.x < outer.right - e.right)
    return HTCAPTION;
  return HTBORDER;
}

void NonClient::paint(HWND window, bool active) {
  RECT outer{}, client{};
  DWORD style = 0, exStyle = 0;
  bool child = false;
  {
    auto& wm = WindowManager::instance();
    auto guard = wm.lock();
    Window* w = wm.find(window);
    if (!w) return;
    // Coordinates are relative to the window's top-left corner, which is the origin of a window
    // DC.
    outer = RECT{0, 0, w->width(), w->height()};
    client = RECT{w->clientRect.left - w->windowRect.left, w->clientRect.top - w->windowRect.top,
                  w->clientRect.right - w->windowRect.left, w->clientRect.bottom - w->windowRect.top};
    style = w->style;
    exStyle = w->exStyle;
    child = w->isChild();
  }
  // A window with no frame has nothing to paint.
  if (EqualRect(&outer, &client)) return;
  HDC dc = GetWindowDC(window);
  if (!dc) return;
  // Clipping out the client area keeps the frame fills from covering client pixels.
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  RECT frame = outer;
  if (decorated(style, child)) {
    display::DecorationExtents e = WindowManager::instance().display().decorationExtents();
    FillRect(dc, &frame, GetSysColorBrush(active ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    if ((style & WS_CAPTION) == WS_CAPTION) {
      RECT caption{e.left, e.bottom, outer.right - e.right, e.top};
      FillRect(dc, &caption, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    }
    // The rectangle narrows to the inside of the decoration, so the client edge below is drawn
    // inside it.
    frame = RECT{e.left, (style & WS_CAPTION) == WS_CAPTION ? e.top : e.bottom, outer.right - e.right,
                 outer.bottom - e.bottom};
  } else if (style & (WS_BORDER | WS_DLGFRAME)) {
    FillRect(dc, &frame, GetSysColorBrush((style & WS_DLGFRAME) ? COLOR_BTNFACE : COLOR_WINDOWFRAME));
    int t = (style & WS_DLGFRAME) ? 3 : 1;
    InflateRect(&frame, -t, -t);
  }
  if (exStyle & WS_EX_CLIENTEDGE) {
    // The sunken edge: shadow and dark shadow above and left, highlight and light below and right.
    RECT r = frame;
    auto line = [&](int l, int t, int rr, int b, int color) {
      RECT x{l, t, rr, b};
      FillRect(dc, &x, GetSysColorBrush(color));
    };
    // The outer ring is drawn first, then the rectangle shrinks by one pixel for the inner ring.
    line(r.left, r.top, r.right, r.top + 1, COLOR_BTNSHADOW);
    line(r.left, r.top, r.left + 1, r.bottom, COLOR_BTNSHADOW);
    line(r.left, r.bottom - 1, r.right, r.bottom, COLOR_BTNHIGHLIGHT);
    line(r.right - 1, r.top, r.right, r.bottom, COLOR_BTNHIGHLIGHT);
    InflateRect(&r, -1, -1);
    line(r.left, r.top, r.right, r.top + 1, COLOR_3DDKSHADOW);
    line(r.left, r.top, r.left + 1, r.bottom, COLOR_3DDKSHADOW);
    line(r.left, r.bottom - 1, r.right, r.bottom, COLOR_3DLIGHT);
    line(r.right - 1, r.top, r.right, r.bottom, COLOR_3DLIGHT);
  } else if (exStyle & WS_EX_STATICEDGE) {
    RECT r = frame;
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  }
  // Releasing the DC is what presents the frame's changed pixels.
  ReleaseDC(window, dc);
}

}  // namespace platform::user
