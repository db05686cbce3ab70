// Window placement and state queries, coordinate mapping, layered windows and window regions.
#include <win/user.h>

#include "gdi/GdiObjects.h"
#include "gdi/RegionObject.h"
#include "user/Activation.h"
#include "user/InputRouter.h"
#include "user/NonClient.h"
#include "user/WindowManager.h"
#include "user/WindowPositioner.h"
#include "session/ForeignWindows.h"

using platform::user::Window;
using platform::user::WindowManager;
using platform::user::WindowPositioner;

namespace {

WindowManager& manager() { return WindowManager::instance(); }

}  // namespace

BOOL WINAPI SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  return WindowPositioner::setWindowPos(window, insertAfter, x, y, width, height, flags);
}

BOOL WINAPI MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
  // The window keeps its z-order and activation; repaint FALSE adds SWP_NOREDRAW.
  return WindowPositioner::setWindowPos(window, nullptr, x, y, width, height,
                                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL WINAPI ShowWindow(HWND window, int command) { return WindowPositioner::showWindow(window, command); }

BOOL WINAPI BringWindowToTop(HWND window) {
  // Position and size are ignored; only the z-order changes.
  return WindowPositioner::setWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL WINAPI IsWindowVisible(HWND window) {
  // Handles that isForeign reports are answered from the record describe returns, and no record
  // counts as not visible.
  if (platform::session::isForeign(window)) {
    auto record = platform::session::ForeignWindows::describe(window);
    return record && record->visible;
  }
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w) return FALSE;
  // A window is visible only when it and every parent up to its top-level window have the visible
  // style. A chain that ends at an unknown parent counts as hidden.
  while (w && w->visibleStyle()) {
    if (!w->isChild()) return TRUE;
    w = manager().find(w->parent);
  }
  return FALSE;
}

BOOL WINAPI IsIconic(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_MINIMIZE) != 0; }

BOOL WINAPI IsZoomed(HWND window) { return (GetWindowLongW(window, GWL_STYLE) & WS_MAXIMIZE) != 0; }

BOOL WINAPI GetWindowRect(HWND window, LPRECT rect) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w || !rect) return FALSE;
  *rect = manager().windowRectOnScreen(w);
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND window, LPRECT rect) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w || !rect) return FALSE;
  *rect = RECT{0, 0, w->clientRect.right - w->clientRect.left, w->clientRect.bottom - w->clientRect.top};
  return TRUE;
}

BOOL WINAPI ClientToScreen(HWND window, LPPOINT point) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w || !point) return FALSE;
  POINT origin = manager().clientOriginOnScreen(w);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND window, LPPOINT point) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w || !point) return FALSE;
  POINT origin = manager().clientOriginOnScreen(w);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int WINAPI MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  auto guard = manager().lock();
  POINT a{0, 0}, b{0, 0};
  if (from) {
    Window* w = manager().find(from);
    if (!w) return 0;
    a = manager().clientOriginOnScreen(w);
  }
  if (to) {
    Window* w = manager().find(to);
    if (!w) return 0;
    b = manager().clientOriginOnScreen(w);
  }
  // A null handle stands for the screen, with origin 0,0. With from's client origin at 100,50 and
  // to's at 30,20, each point moves by 70,30.
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The return packs dx in the low word and dy in the high word, each cut to 16 bits.
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL WINAPI AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) return FALSE;
  RECT insets = platform::user::NonClient::frameInsets(style, exStyle, (style & WS_CHILD) != 0);
  rect->left -= insets.left;
  // The insets grow a client rectangle outward to a window rectangle, and a menu adds one menu-bar
  // height above it. Whether the window is a child is read from the style bits, since no window is
  // involved.
  rect->top -= insets.top + (menu ? GetSystemMetrics(SM_CYMENU) : 0);
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

HWND WINAPI WindowFromPoint(POINT point) {
  // The hit code is not passed back.
  int hit = HTNOWHERE;
  return platform::user::InputRouter::instance().hitTest(point, &hit);
}

HWND WINAPI ChildWindowFromPoint(HWND parent, POINT point) {
  auto guard = manager().lock();
  Window* w = manager().find(parent);
  if (!w) return nullptr;
  RECT client{0, 0, w->clientRect.right - w->clientRect.left, w->clientRect.bottom - w->clientRect.top};
  // The point is in the parent's client coordinates. Outside the client area the result is null;
  // inside it, the first child in the children list whose rectangle holds the point is returned,
  // or else the parent itself.
  if (!PtInRect(&client, point)) return nullptr;
  for (HWND h : w->children) {
    Window* c = manager().find(h);
    if (c && PtInRect(&c->windowRect, point)) return h;
  }
  return parent;
}

BOOL WINAPI SetLayeredWindowAttributes(HWND window, COLORREF, BYTE alpha, DWORD flags) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
  // Without LWA_ALPHA the window becomes fully opaque at 255.
  w->alpha = (flags & LWA_ALPHA) ? alpha : 255;
  if (!w->isChild() && w->onDisplay) manager().display().setOpacity(platform::user::displayId(window), w->alpha);
  return TRUE;
}

BOOL WINAPI GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w || !(w->exStyle & WS_EX_LAYERED)) return FALSE;
  // The key always reads 0 and the flags always read LWA_ALPHA, whatever the caller set.
  if (key) *key = 0;
  if (alpha) *alpha = w->alpha;
  if (flags) *flags = LWA_ALPHA;
  return TRUE;
}

// The window takes the region over: its shape is kept as a copy and the handle is deleted.
int WINAPI SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
  std::optional<platform::gdi::Region> shape;
  if (region) {
    auto& objects = platform::gdi::GdiObjects::instance();
    // The shape is copied under the GDI objects' lock before the manager's lock is taken, and
    // GetWindowRgn also releases one lock before taking the other, so the two are never held
    // together here.
    std::lock_guard lock(objects.mutex());
    auto* r = objects.get<platform::gdi::RegionObject>(region, platform::gdi::GdiKind::region);
    // A handle that is not a region fails with 0 and is left undeleted.
    if (!r) return 0;
    shape = r->region;
  }
  {
    auto guard = manager().lock();
    Window* w = manager().find(window);
    if (!w) return 0;
    w->shape = shape;
    if (!w->isChild() && w->onDisplay) {
      std::vector<platform::display::Rect> rects;
      if (shape)
        for (const RECT& r : shape->rects()) rects.push_back(platform::display::Rect{r.left, r.top, r.right, r.bottom});
      // A null shape sends an empty list, so an empty region sends one zero-size rectangle
      // instead, which keeps the two cases apart.
      if (shape && rects.empty()) rects.push_back(platform::display::Rect{0, 0, 0, 0});
      manager().display().setShape(platform::user::displayId(window), rects);
    }
    if (redraw) manager().invalidateAll(w, true);
  }
  // After success the caller must not use the handle again.
  if (region) DeleteObject(region);
  return 1;
}

int WINAPI GetWindowRgn(HWND window, HRGN region) {
  platform::gdi::Region shape;
  {
    auto guard = manager().lock();
    Window* w = manager().find(window);
    // A window without a shape returns ERROR and leaves the given region unchanged.
    if (!w || !w->shape) return ERROR;
    shape = *w->shape;
  }
  auto& objects = platform::gdi::GdiObjects::instance();
  std::lock_guard lock(objects.mutex());
  auto* r = objects.get<platform::gdi::RegionObject>(region, platform::gdi::GdiKind::region);
  if (!r) return ERROR;
  r->region = shape;
  // The shape is copied into the caller's region, and the copy's kind is returned.
  return shape.kind();
}
