// The default window procedure: the documented default answers and actions for the messages the
// window system sends, including the non-client area, painting, text, closing and the move and size loops.
#include <win/user.h>

#include "user/Activation.h"
#include "user/MoveSizeLoop.h"
#include "user/NonClient.h"
#include "user/WindowManager.h"
#include "user/WindowPositioner.h"
#include "user/icons/IconPixels.h"

#include <algorithm>
#include <optional>
#include <vector>

using platform::user::Activation;
using platform::user::MoveSizeLoop;
using platform::user::NonClient;
using platform::user::Window;
using platform::user::WindowManager;
using platform::user::WindowPositioner;

namespace {

WindowManager& manager() { return WindowManager::instance(); }

// Hands the window's small and large icons to the display, which shows them for the window (the
// window manager's icon of the window on X11).
void showIcons(HWND window, const Window* w) {
  // The small icon is taken first and then the large one; an unset slot, or an icon that
  // iconPixels cannot turn into pixels, is left out, so the display gets zero, one or two images.
  // The caller already holds the manager's lock.
  std::vector<platform::display::IconImage> pictures;
  for (HICON icon : {w->smallIcon, w->bigIcon}) {
    if (!icon) continue;
    if (std::optional<platform::user::icons::IconPixels> picture = platform::user::icons::iconPixels(icon))
      pictures.push_back(platform::display::IconImage{picture->width, picture->height, std::move(picture->argb)});
  }
  manager().display().setIcons(platform::user::displayId(window), pictures);
}

// Stores the title under the manager's lock. A null text, or an integer resource id in place of a
// string, stores an empty title.
void storeText(HWND window, LPCWSTR text) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w) return;
  w->text = (text && !IS_INTRESOURCE(text)) ? std::u16string(text) : std::u16string();
  // Only top-level windows already on the display pass the title on; child windows keep it just
  // for WM_GETTEXT.
  if (!w->isChild() && w->onDisplay) manager().display().setTitle(platform::user::displayId(window), w->text);
  // WS_CAPTION is two style bits and the equality test needs both, so a window with only one of
  // them does not get its frame marked for repainting.
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    w->framePending = true;
    manager().refreshPaintCount(w);
  }
}

// Each pair of opposite edges or corners shares one two-headed cursor; every other hit code, the
// caption included, gets the arrow.
HCURSOR cursorForHit(int hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT:
      return LoadCursorW(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM:
      return LoadCursorW(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      return LoadCursorW(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return LoadCursorW(nullptr, IDC_SIZENESW);
    default:
      return LoadCursorW(nullptr, IDC_ARROW);
  }
}

// Only top-level windows are held to their track sizes: a popup counts only with a thick frame,
// while any other top-level window counts even without one.
bool resizable(const Window* w) {
  return !w->isChild() && ((w->style & WS_THICKFRAME) || !(w->style & WS_POPUP));
}

}  // namespace

LRESULT WINAPI DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      if (create && create->lpszName) storeText(window, create->lpszName);
      return TRUE;
    }
    case WM_NCCALCSIZE: {
      // With wParam set, lParam points at NCCALCSIZE_PARAMS and only its first rectangle is turned
      // into the client rectangle; with wParam zero, lParam is the rectangle itself.
      RECT* r = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      DWORD style, exStyle;
      bool child;
      {
        // The style bits are copied out under the lock, so frameInsets runs without holding it.
        auto guard = manager().lock();
        Window* w = manager().find(window);
        if (!w) return 0;
        style = w->style;
        exStyle = w->exStyle;
        child = w->isChild();
      }
      RECT insets = NonClient::frameInsets(style, exStyle, child);
      r->left += insets.left;
      r->top += insets.top;
      // Right and bottom never cross left and top. For example, a rect from 0 to 10 with a left
      // inset of 4 and a right inset of 8 becomes left 4, right max(4, 2) = 4, an empty client
      // area.
      r->right = std::max(r->left, r->right - insets.right);
      r->bottom = std::max(r->top, r->bottom - insets.bottom);
      return 0;
    }
    case WM_NCHITTEST:
      return NonClient::hitTest(window, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_NCPAINT: {
      HWND root = GetAncestor(window, GA_ROOT);
      // The frame is drawn active only when the window's root is the window that is active now.
      NonClient::paint(window, root && manager().activeWindow() == root);
      return 0;
    }
    case WM_NCACTIVATE: {
      auto guard = manager().lock();
      if (Window* w = manager().find(window)) {
        // A pending frame repaint is never cleared here; it is only set when frameRectDiffers
        // reports a difference. Returning TRUE lets the activation change go on.
        w->framePending = w->framePending || w->frameRectDiffers();
        manager().refreshPaintCount(w);
      }
      return TRUE;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = reinterpret_cast<HBRUSH>(GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
      if (!brush) return 0;
      ULONG_PTR value = reinterpret_cast<ULONG_PTR>(brush);
      // A class brush value up to COLOR_MENUBAR + 1 is read as a system colour index plus one, so
      // COLOR_WINDOW + 1 fills with the COLOR_WINDOW system brush. Returning 1 reports the
      // background as erased.
      if (value <= COLOR_MENUBAR + 1) brush = GetSysColorBrush(static_cast<int>(value) - 1);
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, brush);
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Pairing BeginPaint with EndPaint validates the update region, so a window without a paint
      // handler is not asked to paint the same area again.
      if (BeginPaint(window, &ps)) EndPaint(window, &ps);
      return 0;
    }
    case WM_SETTEXT:
      storeText(window, reinterpret_cast<LPCWSTR>(lParam));
      return TRUE;
    case WM_GETTEXT: {
      auto* out = reinterpret_cast<LPWSTR>(lParam);
      // A zero-sized buffer gets nothing, not even the terminator. Otherwise the text is cut to
      // wParam - 1 characters: a 5-character title in a 3-character buffer copies 2 characters
      // plus the 0, and 2 is returned.
      if (!out || wParam == 0) return 0;
      auto guard = manager().lock();
      Window* w = manager().find(window);
      if (!w) return 0;
      size_t n = std::min(w->text.size(), static_cast<size_t>(wParam) - 1);
      std::copy_n(w->text.data(), n, out);
      out[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH: {
      auto guard = manager().lock();
      Window* w = manager().find(window);
      // The length is in UTF-16 code units, without the terminator.
      return w ? static_cast<LRESULT>(w->text.size()) : 0;
    }
    case WM_SETICON: {
      auto guard = manager().lock();
      Window* w = manager().find(window);
      if (!w) return 0;
      // Any wParam other than ICON_BIG selects the small slot. The previous handle is handed back
      // to the caller, not destroyed here.
      HICON& slot = wParam == ICON_BIG ? w->bigIcon : w->smallIcon;
      HICON old = slot;
      slot = reinterpret_cast<HICON>(lParam);
      if (!w->isChild() && w->onDisplay) showIcons(window, w);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_GETICON: {
      auto guard = manager().lock();
      Window* w = manager().find(window);
      if (!w) return 0;
      return reinterpret_cast<LRESULT>(wParam == ICON_BIG ? w->bigIcon : w->smallIcon);
    }
    case WM_CLOSE:
      DestroyWindow(window);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;
    case WM_SYSCOMMAND:
      // The low four bits of a system command are masked off before choosing. For SC_SIZE they
      // carry the edge, which reaches MoveSizeLoop through the unmasked wParam.
      switch (wParam & 0xFFF0) {
        case SC_CLOSE:
          manager().send(window, WM_CLOSE);
          return 0;
        case SC_MOVE:
        case SC_SIZE: {
          POINT start{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
          // A zero lParam is taken as having no point, so the loop starts at the cursor position;
          // a real point at 0,0 is replaced the same way.
          if (lParam == 0) GetCursorPos(&start);
          MoveSizeLoop::run(window, wParam, start);
          return 0;
        }
        case SC_MINIMIZE:
          WindowPositioner::showWindow(window, SW_MINIMIZE);
          return 0;
        case SC_MAXIMIZE:
          WindowPositioner::showWindow(window, SW_MAXIMIZE);
          return 0;
        case SC_RESTORE:
          WindowPositioner::showWindow(window, SW_RESTORE);
          return 0;
        default:
          return 0;
      }
    case WM_NCLBUTTONDOWN: {
      int hit = static_cast<int>(wParam);
      if (hit == HTCAPTION) {
        // The request goes through send, so the window's own procedure sees WM_SYSCOMMAND first.
        // The hit codes from HTLEFT to HTBOTTOMRIGHT run in the same order as WMSZ_LEFT to
        // WMSZ_BOTTOMRIGHT, so HTTOP gives SC_SIZE + WMSZ_TOP.
        manager().send(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      } else if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
        manager().send(window, WM_SYSCOMMAND, SC_SIZE + (hit - HTLEFT + WMSZ_LEFT), lParam);
      }
      return 0;
    }
    case WM_NCLBUTTONDBLCLK:
      // A double click on the caption toggles between maximized and restored, but only for a
      // window with a maximize box.
      if (wParam == HTCAPTION && (GetWindowLongW(window, GWL_STYLE) & WS_MAXIMIZEBOX))
        manager().send(window, WM_SYSCOMMAND, IsZoomed(window) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    case WM_MOUSEACTIVATE: {
      // A child lets its parent answer first, and any nonzero answer wins. With no parent, or a
      // zero answer, the window is activated.
      HWND parent = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
      if (parent) {
        LRESULT r = manager().send(parent, WM_MOUSEACTIVATE, wParam, lParam);
        if (r) return r;
      }
      return MA_ACTIVATE;
    }
    case WM_SETCURSOR: {
      HWND parent = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
      // A parent that returns TRUE has set the cursor. The hit code is the sign-extended low word,
      // so a negative code such as HTERROR compares correctly.
      if (parent && manager().send(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      int hit = static_cast<short>(LOWORD(lParam));
      if (hit == HTCLIENT) {
        HCURSOR cursor = reinterpret_cast<HCURSOR>(GetClassLongPtrW(window, GCLP_HCURSOR));
        // With no class cursor, the cursor is left unchanged and FALSE is returned.
        if (!cursor) return FALSE;
        SetCursor(cursor);
        return TRUE;
      }
      if (hit == HTERROR) return FALSE;
      SetCursor(cursorForHit(hit));
      return TRUE;
    }
    case WM_MOUSEWHEEL: {
      HWND parent = (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
      // Passing the wheel to the parent lets it climb the chain for as long as each parent also
      // leaves it to this procedure; a top-level window drops it with 0.
      return parent ? manager().send(parent, message, wParam, lParam) : 0;
    }
    case WM_ACTIVATE:
      // The window takes focus only when it is being activated and the high word, the minimized
      // flag, is zero. It also does so only if the focus is not already on the window or one of
      // its descendants.
      if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
        HWND focus = manager().focusWindow();
        if (!focus || (focus != window && !IsChild(window, focus))) Activation::setFocus(window);
      }
      return 0;
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      bool clamp = false;
      {
        auto guard = manager().lock();
        Window* w = manager().find(window);
        // Only size changes of resizable, non-minimized top-level windows are clamped. The
        // decision is made under the lock, but minMaxInfo is called after the lock is released.
        clamp = w && pos && !(pos->flags & SWP_NOSIZE) && resizable(w) && !(w->style & WS_MINIMIZE);
      }
      if (clamp) {
        MINMAXINFO limits = WindowPositioner::minMaxInfo(window);
        // The upper bound is raised to the minimum when the maximum lies below it, so std::clamp
        // never gets lo > hi: with min 200, max 100 and a request of 150, the result is 200.
        pos->cx = std::clamp<int>(pos->cx, limits.ptMinTrackSize.x,
                                  std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
        pos->cy = std::clamp<int>(pos->cy, limits.ptMinTrackSize.y,
                                  std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
      }
      return 0;
    }
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (!pos) return 0;
      RECT client{};
      DWORD style = 0;
      {
        auto guard = manager().lock();
        Window* w = manager().find(window);
        if (!w) return 0;
        client = w->clientRect;
        style = w->style;
      }
      // WM_MOVE and WM_SIZE report the client rectangle as stored after the change, and both are
      // sent with the lock released.
      if (!(pos->flags & SWP_NOCLIENTMOVE)) manager().send(window, WM_MOVE, 0, MAKELPARAM(client.left, client.top));
      // A show-state change sends WM_SIZE even when the client size is unchanged, so the window
      // learns its new state. A minimized window reports size 0.
      if (!(pos->flags & SWP_NOCLIENTSIZE) || (pos->flags & SWP_STATECHANGED)) {
        WPARAM kind = (style & WS_MINIMIZE) ? SIZE_MINIMIZED : ((style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED);
        LPARAM size = (style & WS_MINIMIZE) ? 0 : MAKELPARAM(client.right - client.left, client.bottom - client.top);
        manager().send(window, WM_SIZE, kind, size);
      }
      return 0;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // Edits get the window colour as background, while buttons and statics get the button face.
      // The brush returned is the system brush of that colour.
      int background = message == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE;
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(background));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
    }
    case WM_SYSKEYDOWN:
      // F4 as a system key closes through SC_CLOSE, so the window sees WM_SYSCOMMAND and then
      // WM_CLOSE.
      if (wParam == VK_F4) manager().send(window, WM_SYSCOMMAND, SC_CLOSE, 0);
      return 0;
    default:
      return 0;
  }
}

LRESULT WINAPI CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null procedure gives 0 without any call.
  return procedure ? procedure(window, message, wParam, lParam) : 0;
}
