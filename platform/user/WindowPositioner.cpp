/*
 * Moves, sizes, restacks, shows and hides windows in the manner of SetWindowPos and ShowWindow. A
 * call for a window of another thread is carried out on that thread through runOnOwner. Otherwise
 * setWindowPos reads the window, then sends WM_WINDOWPOSCHANGING and WM_NCCALCSIZE with the lock
 * released. One locked step then applies rectangles, stacking and visibility, tells the display
 * about top-level changes and invalidates; activation and WM_WINDOWPOSCHANGED come last.
 * showWindow turns each show command into style changes and setWindowPos calls, and stacking keeps
 * topmost windows above normal ones and owned windows above their owners.
 */
#include "user/WindowPositioner.h"

#include "user/Activation.h"
#include "user/NonClient.h"
#include "user/WindowManager.h"

#include <algorithm>

namespace platform::user {

namespace {

WindowManager& manager() { return WindowManager::instance(); }

// Follows the owner chain upward from handle, at most 64 links, and answers whether owner appears
// in it. The walk stops at a window without an owner or at an owner that is gone.
bool ownedBy(HWND handle, const Window* owner) {
  int depth = 0;  // bounded, should owners ever be made to form a ring
  for (Window* o = manager().find(handle); o && o->owner && depth < 64; o = manager().find(o->owner), ++depth)
    if (o->owner == owner->handle) return true;
  return false;
}

// An owned window always stays above its owner: the windows of the owner's band that it owns,
// directly or through others, come along to just above it, in their order.
void keepOwnedAbove(std::vector<HWND>& topLevels, const Window* owner) {
  // A window's band is just whether it carries WS_EX_TOPMOST.
  auto band = [](HWND h) {
    Window* o = manager().find(h);
    return o && (o->exStyle & WS_EX_TOPMOST);
  };
  // Only windows below the owner are gathered. They are removed and reinserted just above it in
  // their order; for example, [A, O, B, C] with B owned by O becomes [A, B, O, C].
  auto ownerPos = std::find(topLevels.begin(), topLevels.end(), owner->handle);
  std::vector<HWND> lifted;
  for (auto it = ownerPos; it != topLevels.end(); ++it)
    if (band(*it) == band(owner->handle) && ownedBy(*it, owner)) lifted.push_back(*it);
  if (lifted.empty()) return;
  auto kept = std::remove_if(ownerPos, topLevels.end(),
                             [&](HWND h) { return std::find(lifted.begin(), lifted.end(), h) != lifted.end(); });
  topLevels.erase(kept, topLevels.end());
  topLevels.insert(std::find(topLevels.begin(), topLevels.end(), owner->handle), lifted.begin(), lifted.end());
}

// Moves a window within its siblings as insertAfter asks; answers whether the order changed.
bool restack(Window* w, HWND insertAfter) {
  // Answers false when a child's parent is gone.
  std::vector<HWND>* siblings = manager().siblingsOf(w);
  if (!siblings) return false;
  std::vector<HWND> before = *siblings;
  bool topLevel = !w->isChild();
  // HWND_TOPMOST and HWND_NOTOPMOST change a top-level window's band before it is placed.
  if (topLevel && insertAfter == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
  if (topLevel && insertAfter == HWND_NOTOPMOST) w->exStyle &= ~WS_EX_TOPMOST;
  siblings->erase(std::remove(siblings->begin(), siblings->end(), w->handle), siblings->end());
  auto isTopmost = [&](HWND h) {
    Window* o = manager().find(h);
    return topLevel && o && (o->exStyle & WS_EX_TOPMOST);
  };
  // The band of the window: topmost windows stay above the others.
  auto bandBegin = siblings->begin();
  auto bandEnd = siblings->end();
  if (topLevel) {
    // Topmost windows form the front of the list, and firstNormal ends that part. For example, in
    // [T1,T2,N1,N2] a topmost window is placed within [T1,N1) and a normal one within [N1,end);
    // children use the whole list.
    auto firstNormal = std::find_if(siblings->begin(), siblings->end(), [&](HWND h) { return !isTopmost(h); });
    if (w->exStyle & WS_EX_TOPMOST) bandEnd = firstNormal;
    else bandBegin = firstNormal;
  }
  // HWND_TOP and the topmost flags place it at the top of its band and HWND_BOTTOM at the band's
  // bottom. A sibling handle places it just below that sibling, clamped into the band, and an
  // unknown handle falls back to the top.
  auto pos = bandBegin;
  if (insertAfter == HWND_BOTTOM) {
    pos = bandEnd;
  } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
    auto after = std::find(siblings->begin(), siblings->end(), insertAfter);
    if (after != siblings->end()) pos = std::clamp(after + 1, bandBegin, bandEnd);
  }
  siblings->insert(pos, w->handle);
  if (topLevel) keepOwnedAbove(*siblings, w);
  // Comparing with the saved copy also catches owned windows that keepOwnedAbove moved.
  return before != *siblings;
}

// Tells the display that the window sits just above the next listed window (0 when it is
// bottom-most) and in which band. It then does the same for each owned window directly above it,
// from the bottom up, each above the one below it.
void syncDisplayStacking(Window* w) {
  auto& list = manager().topLevels();
  auto pos = std::find(list.begin(), list.end(), w->handle);
  if (pos == list.end()) return;
  uint64_t below = (pos + 1 != list.end()) ? displayId(*(pos + 1)) : 0;
  manager().display().setStacking(displayId(w->handle), below, (w->exStyle & WS_EX_TOPMOST) != 0);
  // The owned windows that came along directly above it follow, from the bottom up.
  while (pos != list.begin() && ownedBy(*(pos - 1), w)) {
    --pos;
    Window* owned = manager().find(*pos);
    if (!owned) break;
    manager().display().setStacking(displayId(*pos), displayId(*(pos + 1)), (owned->exStyle & WS_EX_TOPMOST) != 0);
  }
}

}  // namespace

// Defaults come from the monitor nearest the window's screen rectangle; the window may then change
// them in WM_GETMINMAXINFO, which is sent with the lock released.
MINMAXINFO WindowPositioner::minMaxInfo(HWND window) {
  MINMAXINFO info{};
  {
    auto guard = manager().lock();
    Window* w = manager().find(window);
    if (!w) return info;
    RECT insets = NonClient::frameInsets(w->style, w->exStyle, w->isChild());
    RECT r = manager().windowRectOnScreen(w);
    HMONITOR monitor = MonitorFromRect(&r, MONITOR_DEFAULTTONEAREST);
    MONITORINFO mi{sizeof(MONITORINFO), {}, {}, 0};
    GetMonitorInfoW(monitor, &mi);
    // Maximized, the borders leave the work area and the caption stays at its top.
    info.ptMaxSize = POINT{mi.rcWork.right - mi.rcWork.left + insets.left + insets.right,
                           mi.rcWork.bottom - mi.rcWork.top + 2 * insets.bottom};
    info.ptMaxPosition = POINT{mi.rcWork.left - insets.left, mi.rcWork.top - insets.bottom};
    info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    info.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
  }
  manager().send(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info;
}

BOOL WindowPositioner::setWindowPos(HWND window, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  // For another thread's window the same call runs on the owning thread, and its answer is
  // returned.
  if (auto done = manager().runOnOwner(window, [=] {
        return static_cast<LRESULT>(setWindowPos(window, insertAfter, x, y, width, height, flags));
      }))
    return static_cast<BOOL>(*done);
  // SWP_NOCLIENTSIZE and SWP_NOCLIENTMOVE from the caller are cleared; they are set below from
  // what actually changed.
  WINDOWPOS pos{window, insertAfter, x, y, width, height, flags & ~(SWP_NOCLIENTSIZE | SWP_NOCLIENTMOVE)};
  {
    auto guard = manager().lock();
    Window* w = manager().find(window);
    if (!w || w->desktop) return FALSE;
    // SWP_NOMOVE and SWP_NOSIZE fill in current values, so WM_WINDOWPOSCHANGING sees a full
    // position.
    if (flags & SWP_NOMOVE) {
      pos.x = w->windowRect.left;
      pos.y = w->windowRect.top;
    }
    if (flags & SWP_NOSIZE) {
      pos.cx = w->width();
      pos.cy = w->height();
    }
  }
  pos.cx = std::max(0, pos.cx);
  pos.cy = std::max(0, pos.cy);
  if (!(flags & SWP_NOSENDCHANGING))
    manager().send(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  // Negative sizes are clamped to 0 both before and after the window may rewrite them in
  // WM_WINDOWPOSCHANGING.
  pos.cx = std::max(0, pos.cx);
  pos.cy = std::max(0, pos.cy);

  RECT oldWindow{}, oldClient{}, newWindow{};
  bool sized = false;
  {
    auto guard = manager().lock();
    // The window is looked up again, since it may be gone after the send.
    Window* w = manager().find(window);
    if (!w) return FALSE;
    oldWindow = w->windowRect;
    oldClient = w->clientRect;
    newWindow = oldWindow;
    // From here pos.flags is used instead of flags, as the window may have changed it in
    // WM_WINDOWPOSCHANGING.
    if (!(pos.flags & SWP_NOMOVE)) OffsetRect(&newWindow, pos.x - oldWindow.left, pos.y - oldWindow.top);
    if (!(pos.flags & SWP_NOSIZE)) {
      newWindow.right = newWindow.left + pos.cx;
      newWindow.bottom = newWindow.top + pos.cy;
    }
    sized = (newWindow.right - newWindow.left) != (oldWindow.right - oldWindow.left) ||
            (newWindow.bottom - newWindow.top) != (oldWindow.bottom - oldWindow.top);
  }
  // Without a size or frame change, the client rectangle only moves with the window. Otherwise
  // WM_NCCALCSIZE answers the new client rectangle in rgrc[0].
  RECT newClient = oldClient;
  OffsetRect(&newClient, newWindow.left - oldWindow.left, newWindow.top - oldWindow.top);
  if (sized || (pos.flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS params{{newWindow, oldWindow, oldClient}, &pos};
    manager().send(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    newClient = params.rgrc[0];
  }

  bool showing = false, hiding = false, activate = false;
  {
    auto guard = manager().lock();
    Window* w = manager().find(window);
    if (!w) return FALSE;
    // Visibility before the change decides whether the parent must repaint the area the window
    // covered.
    bool wasVisible = manager().reallyVisible(w);
    bool moved = newWindow.left != oldWindow.left || newWindow.top != oldWindow.top;
    DWORD oldExStyle = w->exStyle;
    // restack may set or clear WS_EX_TOPMOST, which bandChanged detects against the saved extended
    // style.
    bool zChanged = !(pos.flags & SWP_NOZORDER) && restack(w, pos.hwndInsertAfter);
    bool bandChanged = ((oldExStyle ^ w->exStyle) & WS_EX_TOPMOST) != 0;
    w->windowRect = newWindow;
    w->clientRect = newClient;
    if ((pos.flags & SWP_SHOWWINDOW) && !w->visibleStyle()) {
      w->style |= WS_VISIBLE;
      showing = true;
    } else if ((pos.flags & SWP_HIDEWINDOW) && w->visibleStyle()) {
      w->style &= ~WS_VISIBLE;
      hiding = true;
    }
    // normalRect follows the window only while it is neither minimized nor maximized, so restoring
    // returns to it.
    if (!(w->style & (WS_MINIMIZE | WS_MAXIMIZE))) w->normalRect = w->windowRect;
    // The flags now report only what changed for WM_WINDOWPOSCHANGED; for example, a move to the
    // same place gets SWP_NOMOVE.
    if (!moved) pos.flags |= SWP_NOMOVE;
    if (!sized) pos.flags |= SWP_NOSIZE;
    if (newClient.left == oldClient.left && newClient.top == oldClient.top) pos.flags |= SWP_NOCLIENTMOVE;
    if (newClient.right - newClient.left == oldClient.right - oldClient.left &&
        newClient.bottom - newClient.top == oldClient.bottom - oldClient.top)
      pos.flags |= SWP_NOCLIENTSIZE;
    pos.x = newWindow.left;
    pos.y = newWindow.top;
    pos.cx = newWindow.right - newWindow.left;
    pos.cy = newWindow.bottom - newWindow.top;

    if (!w->isChild()) {
      auto& display = manager().display();
      uint64_t id = displayId(window);
      // A change the display made itself is not echoed back to it.
      bool tell = !DisplayChange::applying();
      // The desktop reads the styles when a window appears, so one whose extended style changed
      // while hidden (a tool window that must not get a task-bar button) shows as it now is.
      if (tell && ((pos.flags & SWP_FRAMECHANGED) || showing)) display.setTraits(id, NonClient::traits(w));
      if (tell && (pos.flags & SWP_STATECHANGED))
        display.setShowState(id, (w->style & WS_MINIMIZE)   ? display::ShowState::minimized
                                 : (w->style & WS_MAXIMIZE) ? display::ShowState::maximized
                                                            : display::ShowState::normal);
      if (tell && (moved || sized))
        display.setGeometry(id, display::Rect{newWindow.left, newWindow.top, newWindow.right, newWindow.bottom});
      // Only a size change needs a new surface.
      if (sized) manager().ensureSurface(w);
      if ((zChanged || bandChanged) && tell) syncDisplayStacking(w);
      // Showing and hiding are told even for a change the display made, while a state change alone
      // is told only when tell is set. A minimized window is reported as not visible.
      if ((showing || hiding || (pos.flags & SWP_STATECHANGED)) && (tell || showing || hiding))
        display.setVisible(id, w->visibleStyle() && !(w->style & WS_MINIMIZE));
    }
    bool nowVisible = manager().reallyVisible(w);
    if (!(pos.flags & SWP_NOREDRAW)) {
      Window* parent = manager().parentOf(w);
      // The parent repaints the area the window used to cover, with erase, across all of its
      // children.
      if (parent && wasVisible && (moved || sized || hiding || zChanged))
        manager().invalidate(parent, gdi::Region(oldWindow), true, false, true, false);
      // A top-level window's picture is its own surface: moved or restacked, it needs no painting, the
      // display shows what comes into view.
      if (nowVisible && (sized || showing || (moved && parent) || (zChanged && parent) ||
                         (pos.flags & SWP_FRAMECHANGED) || (pos.flags & SWP_STATECHANGED)))
        manager().invalidateAll(w, true);
    }
    // Only a top-level window that ends visible, is enabled, allows activation and is not already
    // active gets activated.
    activate = !w->isChild() && nowVisible && !(pos.flags & SWP_NOACTIVATE) && !(w->exStyle & WS_EX_NOACTIVATE) &&
               !(w->style & WS_DISABLED) && manager().active != window;
  }
  // Activation runs with the lock released and before WM_WINDOWPOSCHANGED is sent.
  if (hiding) Activation::forget(window, true);
  if (activate) Activation::activate(window, false);
  manager().send(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  return TRUE;
}

BOOL WindowPositioner::showWindow(HWND window, int command) {
  if (auto done = manager().runOnOwner(window, [=] { return static_cast<LRESULT>(showWindow(window, command)); }))
    return static_cast<BOOL>(*done);
  // State is read once at the start; every case below uses these values even after the style
  // changes.
  bool wasVisible, minimized, maximized, child;
  RECT normal{};
  {
    auto guard = manager().lock();
    Window* w = manager().find(window);
    if (!w || w->desktop) return FALSE;
    wasVisible = w->visibleStyle();
    minimized = (w->style & WS_MINIMIZE) != 0;
    maximized = (w->style & WS_MAXIMIZE) != 0;
    child = w->isChild();
    normal = w->normalRect;
  }
  // setState changes style bits before setWindowPos, so WM_NCCALCSIZE and the display see the new
  // state.
  auto setState = [&](DWORD add, DWORD clear) {
    auto guard = manager().lock();
    if (Window* w = manager().find(window)) w->style = (w->style & ~clear) | add;
  };
  // WM_SHOWWINDOW with TRUE is sent only when the window was hidden.
  auto announceShow = [&] {
    if (!wasVisible) manager().send(window, WM_SHOWWINDOW, TRUE, 0);
  };
  const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
  switch (command) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      manager().send(window, WM_SHOWWINDOW, FALSE, 0);
      setWindowPos(window, nullptr, 0, 0, 0, 0, keep | SWP_NOACTIVATE | SWP_HIDEWINDOW);
      return TRUE;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: {
      announceShow();
      if (!minimized) {
        setState(WS_MINIMIZE, WS_MAXIMIZE);
        {
          auto guard = manager().lock();
          if (Window* w = manager().find(window); w && !maximized) w->normalRect = normal;
        }
        // SW_SHOWMINIMIZED activates the window; the other minimize commands do not, and they drop
        // its activation afterwards.
        UINT extra = command == SW_SHOWMINIMIZED ? 0 : SWP_NOACTIVATE;
        // A minimized window goes off-screen at (-32000,-32000) as a 160-pixel-wide strip as tall
        // as a caption plus two frames.
        int height = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFRAME);
        setWindowPos(window, nullptr, -32000, -32000, 160, height,
                     SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_STATECHANGED | extra);
        if (command != SW_SHOWMINIMIZED) Activation::forget(window, true);
      } else if (!wasVisible) {
        setWindowPos(window, nullptr, 0, 0, 0, 0, keep | SWP_SHOWWINDOW | SWP_NOACTIVATE);
      }
      return wasVisible;
    }
    case SW_MAXIMIZE: {
      announceShow();
      // A child or an already maximized window is only shown.
      if (!maximized && !child) {
        setState(WS_MAXIMIZE, WS_MINIMIZE);
        MINMAXINFO info = minMaxInfo(window);
        setWindowPos(window, nullptr, info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxSize.x, info.ptMaxSize.y,
                     SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_STATECHANGED);
      } else {
        setWindowPos(window, nullptr, 0, 0, 0, 0, keep | SWP_SHOWWINDOW);
      }
      return wasVisible;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      announceShow();
      // Restoring uses the normal rectangle read at the start.
      if (minimized || maximized) {
        setState(0, WS_MINIMIZE | WS_MAXIMIZE);
        setWindowPos(window, nullptr, normal.left, normal.top, normal.right - normal.left, normal.bottom - normal.top,
                     SWP_NOZORDER | SWP_SHOWWINDOW | SWP_FRAMECHANGED | SWP_STATECHANGED | (child ? SWP_NOACTIVATE : 0));
      } else {
        setWindowPos(window, nullptr, 0, 0, 0, 0, keep | SWP_SHOWWINDOW | (child ? SWP_NOACTIVATE : 0));
      }
      return wasVisible;
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE: {
      // Only SW_SHOW on a top-level window activates. A window that is already visible is
      // activated directly, with no position change, and the call answers TRUE.
      UINT noActivate = (command == SW_SHOW && !child) ? 0 : SWP_NOACTIVATE;
      if (wasVisible) {
        if (!noActivate) Activation::activate(window, false);
        return TRUE;
      }
      announceShow();
      setWindowPos(window, nullptr, 0, 0, 0, 0, keep | SWP_SHOWWINDOW | noActivate);
      return FALSE;
    }
    // Other commands change nothing and answer the earlier visibility.
    default:
      return wasVisible;
  }
}

}  // namespace platform::user
