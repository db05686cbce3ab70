// Window classes, creation and destruction, the window tree, window slots and window text.
#include <win/error.h>
#include <win/user.h>

#include "display/DisplaySelection.h"
#include "user/Activation.h"
#include "user/Hooks.h"
#include "user/InputRouter.h"
#include "user/MessageQueue.h"
#include "user/NonClient.h"
#include "user/QueueRegistry.h"
#include "user/WindowManager.h"
#include "user/WindowPositioner.h"
#include "session/ForeignWindows.h"
#include "session/SessionServer.h"
#include "session/SessionWindows.h"
#include "broadcast/LogindBroadcasts.h"

#include <win/sync.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include <unistd.h>

using platform::user::Activation;
using platform::user::Hooks;
using platform::user::InputRouter;
using platform::user::NonClient;
using platform::user::QueueRegistry;
using platform::user::Window;
using platform::user::WindowManager;
using platform::user::WindowPositioner;

namespace {

WindowManager& manager() { return WindowManager::instance(); }

// Top-level windows enter their band of the z-order at its top: topmost windows above all others.
void stackNewTopLevel(Window* w) {
  auto& list = manager().topLevels();
  auto pos = list.begin();
  // Non-topmost windows go just before the first non-topmost entry, and topmost ones at the very
  // front. With the list [T1, T2, N1], a new normal window gives [T1, T2, new, N1]. Handles that
  // no longer resolve are passed over by the search.
  if (!(w->exStyle & WS_EX_TOPMOST))
    pos = std::find_if(list.begin(), list.end(), [](HWND h) {
      Window* o = manager().find(h);
      return o && !(o->exStyle & WS_EX_TOPMOST);
    });
  list.insert(pos, w->handle);
}

// Depth-first and appended to out: each window comes before its own children, and siblings come
// top of the z-order first. A child handle that no longer resolves is skipped together with
// everything below it.
void collectSubtree(Window* w, std::vector<HWND>& out) {
  for (HWND h : w->children)
    if (Window* c = manager().find(h)) {
      out.push_back(h);
      collectSubtree(c, out);
    }
}

// Top-down: a parent hears WM_DESTROY before its children. The child list is copied under the
// lock, and the lock is released before recursing, so no lock is held while a message is sent.
void sendDestroy(HWND handle) {
  manager().send(handle, WM_DESTROY);
  std::vector<HWND> children;
  {
    auto guard = manager().lock();
    if (Window* w = manager().find(handle)) children = w->children;
  }
  for (HWND c : children) sendDestroy(c);
}

// Children are freed before their parent, each after its WM_NCDESTROY.
void freeTree(HWND handle) {
  std::vector<HWND> children;
  {
    auto guard = manager().lock();
    if (Window* w = manager().find(handle)) children = w->children;
  }
  for (HWND c : children) freeTree(c);
  manager().send(handle, WM_NCDESTROY);
  auto guard = manager().lock();
  Window* w = manager().find(handle);
  if (!w) return;
  // Unlinks the window from its parent's children or from the top-level list.
  if (std::vector<HWND>* siblings = manager().siblingsOf(w))
    siblings->erase(std::remove(siblings->begin(), siblings->end(), handle), siblings->end());
  // Any handle still listed as a child at this point loses its parent link, so it never points at
  // the freed window.
  for (HWND c : w->children)
    if (Window* child = manager().find(c)) child->parent = nullptr;
  // Gives back the window's share of the queue's paint count, so the queue does not go on
  // expecting a paint.
  if (w->countedForPaint && w->queue) w->queue->addPaint(-1);
  if (w->queue) w->queue->forgetWindow(handle);
  if (w->onDisplay) manager().display().destroyWindow(platform::user::displayId(handle));
  // Matches the increment in CreateWindowExW.
  if (w->windowClass) --w->windowClass->windows;
  manager().remove(handle);
}

// Named indices are answered from fields; any other index is a byte offset into the window's extra
// bytes. With 8 extra bytes, a 4-byte LONG and an 8-byte LONG_PTR, a narrow read at offset 4 fits
// (4 + 4 = 8), but a wide read at 4 does not (4 + 8 = 12) and returns 0, as does any negative
// index.
LONG_PTR readSlot(Window* w, int index, bool wide) {
  switch (index) {
    case GWL_STYLE:
      return static_cast<LONG>(w->style);
    case GWL_EXSTYLE:
      return static_cast<LONG>(w->exStyle);
    case GWLP_WNDPROC:
      return reinterpret_cast<LONG_PTR>(w->procedure);
    case GWLP_USERDATA:
      return w->userData;
    case GWLP_ID:
      return w->id;
    case GWLP_HINSTANCE:
      return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT:
      // A child reports its parent, and a top-level window reports its owner.
      return reinterpret_cast<LONG_PTR>(w->isChild() ? w->parent : w->owner);
    default:
      break;
  }
  size_t size = wide ? sizeof(LONG_PTR) : sizeof(LONG);
  if (index < 0 || static_cast<size_t>(index) + size > w->extraBytes.size()) return 0;
  if (wide) {
    LONG_PTR v;
    std::memcpy(&v, w->extraBytes.data() + index, size);
    return v;
  }
  LONG v;
  std::memcpy(&v, w->extraBytes.data() + index, size);
  return v;
}

// Styles take a separate path because handlers are told of the change. The old style is read under
// the lock, and the lock is released while WM_STYLECHANGING is sent so its handler can edit
// styleNew. The window is then looked up again, since the handler may have destroyed it.
LONG_PTR writeSlot(HWND handle, int index, LONG_PTR value, bool wide) {
  if (index == GWL_STYLE || index == GWL_EXSTYLE) {
    STYLESTRUCT change{};
    {
      auto guard = manager().lock();
      Window* w = manager().find(handle);
      if (!w) return 0;
      change.styleOld = index == GWL_STYLE ? w->style : w->exStyle;
    }
    change.styleNew = static_cast<DWORD>(value);
    manager().send(handle, WM_STYLECHANGING, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    {
      auto guard = manager().lock();
      Window* w = manager().find(handle);
      if (!w) return 0;
      if (index == GWL_STYLE) {
        // Visibility and the child bit change only through ShowWindow and SetParent.
        DWORD fixed = WS_VISIBLE | WS_CHILD;
        // Asking for a style without WS_VISIBLE on a visible window keeps WS_VISIBLE. Asking for
        // WS_CHILD on a top-level window does not add it.
        w->style = (change.styleNew & ~fixed) | (w->style & fixed);
      } else {
        // The topmost band changes only through SetWindowPos.
        w->exStyle = (change.styleNew & ~WS_EX_TOPMOST) | (w->exStyle & WS_EX_TOPMOST);
        bool wasLayered = w->layered;
        w->layered = (w->exStyle & WS_EX_LAYERED) != 0;
        // A window that leaves the layered style is shown opaque again.
        if (wasLayered && !w->layered && w->alpha != 255) {
          w->alpha = 255;
          if (!w->isChild() && w->onDisplay) manager().display().setOpacity(platform::user::displayId(handle), 255);
        }
      }
    }
    manager().send(handle, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&change));
    // WM_STYLECHANGED is sent after the lock is released. The returned old value is the one read
    // before WM_STYLECHANGING.
    return static_cast<LONG>(change.styleOld);
  }
  auto guard = manager().lock();
  Window* w = manager().find(handle);
  if (!w) return 0;
  // The old value is read at the same width as the write, so it also checks the bounds the write
  // uses.
  LONG_PTR old = readSlot(w, index, wide);
  switch (index) {
    case GWLP_WNDPROC:
      // A null procedure is refused; the window keeps its procedure and the caller gets 0.
      if (!value) return 0;
      w->procedure = reinterpret_cast<WNDPROC>(value);
      return old;
    case GWLP_USERDATA:
      w->userData = value;
      return old;
    case GWLP_ID:
      w->id = value;
      return old;
    case GWLP_HINSTANCE:
      w->instance = reinterpret_cast<HINSTANCE>(value);
      return old;
    case GWLP_HWNDPARENT:
      // For a child the write is ignored, but the parent is still returned as the old value.
      if (!w->isChild()) w->owner = reinterpret_cast<HWND>(value);
      return old;
    default:
      break;
  }
  size_t size = wide ? sizeof(LONG_PTR) : sizeof(LONG);
  if (index < 0 || static_cast<size_t>(index) + size > w->extraBytes.size()) return 0;
  if (wide) {
    std::memcpy(w->extraBytes.data() + index, &value, size);
  } else {
    // A narrow write keeps only the LONG part of the value.
    LONG v = static_cast<LONG>(value);
    std::memcpy(w->extraBytes.data() + index, &v, size);
  }
  return old;
}

}  // namespace

ATOM WINAPI RegisterClassW(const WNDCLASSW* windowClass) {
  if (!windowClass) return 0;
  auto guard = manager().lock();
  return manager().classes().add(*windowClass);
}

BOOL WINAPI UnregisterClassW(LPCWSTR className, HINSTANCE) {
  auto guard = manager().lock();
  return manager().classes().remove(className);
}

// The menu name is always null, and the class name pointer handed back is the caller's own.
BOOL WINAPI GetClassInfoW(HINSTANCE, LPCWSTR className, LPWNDCLASSW out) {
  auto guard = manager().lock();
  auto c = manager().classes().find(className);
  if (!c || !out) return FALSE;
  *out = WNDCLASSW{c->style, c->procedure, c->classExtraBytes, c->windowExtraBytes, c->instance, c->icon,
                   c->cursor, c->background, nullptr, className};
  return TRUE;
}

// The name is cut to capacity - 1 characters and terminated, and the count copied is returned.
// With capacity 4 and the class name "Button", the buffer holds "But" and the call returns 3.
int WINAPI GetClassNameW(HWND window, LPWSTR name, int capacity) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w || !name || capacity <= 0) return 0;
  std::u16string className = w->desktop ? u"#32769" : w->windowClass->name;
  int n = std::min(static_cast<int>(className.size()), capacity - 1);
  std::copy_n(className.data(), n, name);
  name[n] = 0;
  return n;
}

// Only the background, the cursor and the class style are known; every other index reads 0.
ULONG_PTR WINAPI GetClassLongPtrW(HWND window, int index) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w || !w->windowClass) return 0;
  switch (index) {
    case GCLP_HBRBACKGROUND:
      return reinterpret_cast<ULONG_PTR>(w->windowClass->background);
    case GCLP_HCURSOR:
      return reinterpret_cast<ULONG_PTR>(w->windowClass->cursor);
    case GCL_STYLE:
      return w->windowClass->style;
    default:
      return 0;
  }
}

// The class object is shared by the windows created from it, so a change shows through each of
// them. An unknown index changes nothing and returns 0.
ULONG_PTR WINAPI SetClassLongPtrW(HWND window, int index, LONG_PTR value) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w || !w->windowClass) return 0;
  ULONG_PTR old = GetClassLongPtrW(window, index);
  switch (index) {
    case GCLP_HBRBACKGROUND:
      w->windowClass->background = reinterpret_cast<HBRUSH>(value);
      break;
    case GCLP_HCURSOR:
      w->windowClass->cursor = reinterpret_cast<HCURSOR>(value);
      break;
    case GCL_STYLE:
      w->windowClass->style = static_cast<UINT>(value);
      break;
    default:
      return 0;
  }
  return old;
}

HWND WINAPI CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y,
                            int width, int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param) {
  auto queue = QueueRegistry::current();
  bool child = (style & WS_CHILD) != 0;
  HWND handle = nullptr;
  {
    auto guard = manager().lock();
    auto c = manager().classes().find(className);
    if (!c) return nullptr;
    // A message-only parent is dropped, so the window is created as an unowned top-level window.
    if (parent == HWND_MESSAGE) parent = nullptr;
    Window* p = parent ? manager().find(parent) : nullptr;
    if (parent && !p) return nullptr;
    // Naming the desktop as parent means no parent, so a WS_CHILD window given the desktop fails
    // on the next line.
    if (p && p->desktop) p = nullptr;
    if (child && !p) return nullptr;
    auto w = std::make_unique<Window>();
    w->windowClass = c;
    w->procedure = c->procedure;
    // WS_VISIBLE is kept out until creation has finished, and is applied at the end through
    // ShowWindow.
    w->style = style & ~WS_VISIBLE;
    w->exStyle = exStyle;
    w->instance = instance;
    w->extraBytes.assign(static_cast<size_t>(c->windowExtraBytes), 0);
    w->threadId = GetCurrentThreadId();
    w->queue = queue;
    w->layered = (exStyle & WS_EX_LAYERED) != 0;
    if (child) {
      w->parent = parent;
      w->id = reinterpret_cast<LONG_PTR>(menu);
    } else {
      // The owner is the root of the given window, never a child window.
      if (p) w->owner = manager().rootOf(p)->handle;
      w->style |= WS_CLIPSIBLINGS;
      // A top-level window that is not a popup always gets a caption.
      if (!(style & WS_POPUP)) w->style |= WS_CAPTION;
      if (NonClient::decorated(w->style, false)) w->exStyle |= WS_EX_WINDOWEDGE;
    }
    bool overlapped = !child && !(style & WS_POPUP);
    if (overlapped) {
      // Default placement: cascaded from the work area's corner, three quarters of its size.
      platform::display::Rect work = manager().display().screen().primary().workArea;
      // Shared by every thread and touched only under the lock. The steps run 0, 26, … 182 pixels
      // and then start again at 0.
      static int cascade = 0;
      if (x == CW_USEDEFAULT) {
        int step = (cascade++ % 8) * 26;
        x = work.left + step;
        y = work.top + step;
      }
      if (width == CW_USEDEFAULT) {
        // Height follows width: with a 1920×1040 work area the window gets 1440×780, even if a
        // height was given.
        width = work.width() * 3 / 4;
        height = work.height() * 3 / 4;
      }
    } else {
      // A default x also resets y, and a default width also resets height.
      if (x == CW_USEDEFAULT) x = y = 0;
      if (width == CW_USEDEFAULT) width = height = 0;
    }
    if (y == CW_USEDEFAULT) y = 0;
    if (height == CW_USEDEFAULT) height = 0;
    width = std::max(0, width);
    height = std::max(0, height);
    w->windowRect = RECT{x, y, x + width, y + height};
    // The client rectangle equals the window rectangle until WM_NCCALCSIZE answers.
    w->clientRect = w->windowRect;
    w->normalRect = w->windowRect;
    Window* raw = w.get();
    handle = manager().add(std::move(w));
    if (!handle) return nullptr;
    ++c->windows;
    if (child) {
      // A new child is appended at the end of the list, which is the bottom of the z-order.
      p->children.push_back(handle);  // new children start at the bottom of their siblings
    } else {
      stackNewTopLevel(raw);
      // Other processes of the session reach this process's top-level windows through its socket.
      platform::session::SessionServer::ensureListening();
      // And the system's broadcasts reach them.
      platform::broadcast::LogindBroadcasts::ensureListening();
      auto& display = manager().display();
      uint64_t id = platform::user::displayId(handle);
      display.createWindow(id, platform::display::Rect{x, y, x + width, y + height}, NonClient::decorated(raw->style, false));
      display.setTraits(id, NonClient::traits(raw));
      raw->onDisplay = true;
      auto& list = manager().topLevels();
      auto pos = std::find(list.begin(), list.end(), handle);
      // The display window is stacked just above its neighbour in the list; 0 is passed when it is
      // the bottom one.
      uint64_t below = (pos + 1 != list.end()) ? platform::user::displayId(*(pos + 1)) : 0;
      display.setStacking(id, below, (raw->exStyle & WS_EX_TOPMOST) != 0);
    }
  }
  // The fields follow CREATESTRUCTW's order, with height before width and y before x.
  CREATESTRUCTW create{param, instance, menu, parent, height, width, y, x, static_cast<LONG>(style), windowName,
                       className, exStyle};
  // A thread hook hears of the window before its first message and may refuse it.
  CBT_CREATEWNDW notice{&create, HWND_TOP};
  // A refused window is freed without WM_DESTROY, since it never received a message.
  if (Hooks::callCbt(HCBT_CREATEWND, reinterpret_cast<WPARAM>(handle), reinterpret_cast<LPARAM>(&notice))) {
    freeTree(handle);
    return nullptr;
  }
  // The size is clamped to the WM_GETMINMAXINFO limits for any top-level window that is resizable
  // or overlapped. Taking the larger of min and max keeps clamp valid: with min 100 and max 50,
  // the width becomes 100.
  if (!child && ((style & WS_THICKFRAME) || !(style & WS_POPUP))) {
    MINMAXINFO limits = WindowPositioner::minMaxInfo(handle);
    int w = std::clamp<int>(width, limits.ptMinTrackSize.x, std::max(limits.ptMinTrackSize.x, limits.ptMaxTrackSize.x));
    int h = std::clamp<int>(height, limits.ptMinTrackSize.y, std::max(limits.ptMinTrackSize.y, limits.ptMaxTrackSize.y));
    auto guard = manager().lock();
    if (Window* win = manager().find(handle)) {
      win->windowRect.right = win->windowRect.left + w;
      win->windowRect.bottom = win->windowRect.top + h;
      win->clientRect = win->windowRect;
      win->normalRect = win->windowRect;
      create.cx = w;
      create.cy = h;
    }
  }
  // A handler that rejects WM_NCCREATE gets the window freed, with only WM_NCDESTROY sent.
  if (!manager().send(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    freeTree(handle);
    return nullptr;
  }
  RECT client{};
  {
    auto guard = manager().lock();
    Window* w = manager().find(handle);
    if (!w) return nullptr;
    w->created = true;
    client = w->windowRect;
  }
  // WM_NCCALCSIZE gets the window rectangle and rewrites it in place as the client rectangle.
  manager().send(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  RECT clientNow{};
  {
    auto guard = manager().lock();
    Window* w = manager().find(handle);
    if (!w) return nullptr;
    w->clientRect = client;
    manager().ensureSurface(w);
    clientNow = w->clientRect;
  }
  // A rejected WM_CREATE goes through full destruction, because the window has already been
  // created.
  if (manager().send(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // The WM_CREATE handler may itself have destroyed the window.
  if (!IsWindow(handle)) return nullptr;
  manager().send(handle, WM_SIZE, SIZE_RESTORED,
                 MAKELPARAM(clientNow.right - clientNow.left, clientNow.bottom - clientNow.top));
  manager().send(handle, WM_MOVE, 0, MAKELPARAM(clientNow.left, clientNow.top));
  // Minimizing or maximizing is done before the window is shown, so it appears in its final state.
  if (style & WS_MINIMIZE)
    WindowPositioner::showWindow(handle, SW_SHOWMINNOACTIVE);
  else if (style & WS_MAXIMIZE)
    WindowPositioner::showWindow(handle, SW_SHOWMAXIMIZED);
  if (style & WS_VISIBLE) WindowPositioner::showWindow(handle, SW_SHOW);
  return IsWindow(handle) ? handle : nullptr;
}

BOOL WINAPI DestroyWindow(HWND window) {
  std::vector<HWND> owned;
  bool visible = false;
  {
    auto guard = manager().lock();
    Window* w = manager().find(window);
    // Only the owning thread may destroy a window. The destroying flag makes a re-entrant call on
    // the same window fail.
    if (!w || w->desktop || w->destroying || w->threadId != GetCurrentThreadId()) return FALSE;
    std::vector<HWND> subtree;
    collectSubtree(w, subtree);
    w->destroying = true;
    // The whole subtree is marked before any message goes out, so DestroyWindow on a descendant
    // from a handler fails too.
    for (HWND h : subtree) manager().find(h)->destroying = true;
    for (HWND h : manager().topLevels())
      if (Window* o = manager().find(h); o && o->owner == window) owned.push_back(h);
    visible = w->visibleStyle();
  }
  // Owned windows go first; those of other threads lose their owner instead.
  for (HWND h : owned) {
    // The recursive call fails for windows owned by another thread.
    if (!DestroyWindow(h)) {
      auto guard = manager().lock();
      if (Window* o = manager().find(h)) o->owner = nullptr;
    }
  }
  // The window is hidden before WM_DESTROY, so it leaves the screen first.
  if (visible)
    WindowPositioner::setWindowPos(window, nullptr, 0, 0, 0, 0,
                                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Order matters: activation forgets the window, then WM_DESTROY goes top-down, then WM_NCDESTROY
  // and freeing go bottom-up, and input routing is told last.
  Activation::forget(window, false);
  sendDestroy(window);
  freeTree(window);
  InputRouter::instance().windowDestroyed();
  return TRUE;
}

BOOL WINAPI IsWindow(HWND window) {
  // Another process's window counts as valid while the session still describes it.
  if (platform::session::isForeign(window)) return platform::session::ForeignWindows::describe(window).has_value();
  auto guard = manager().lock();
  return manager().find(window) != nullptr;
}

BOOL WINAPI IsChild(HWND parent, HWND window) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  // The walk climbs only through child windows and stops at the first top-level window, so an
  // owner never counts as a parent.
  while (w && w->isChild()) {
    if (w->parent == parent) return TRUE;
    w = manager().find(w->parent);
  }
  return FALSE;
}

HWND WINAPI GetParent(HWND window) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w) return nullptr;
  if (w->isChild()) return w->parent;
  // An overlapped top-level window reports no parent even when it has an owner; only a popup
  // reports its owner.
  return (w->style & WS_POPUP) ? w->owner : nullptr;
}

HWND WINAPI GetAncestor(HWND window, UINT kind) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w || w->desktop) return nullptr;
  switch (kind) {
    case GA_PARENT:
      // The parent of a top-level window is reported as the desktop.
      return w->isChild() ? w->parent : manager().desktop();
    case GA_ROOT:
      return manager().rootOf(w)->handle;
    case GA_ROOTOWNER: {
      Window* r = manager().rootOf(w);
      // The owner chain is followed from the root, and it stops at an owner handle that no longer
      // resolves.
      while (r && r->owner)
        if (Window* o = manager().find(r->owner)) r = o;
        else break;
      return r ? r->handle : nullptr;
    }
    default:
      return nullptr;
  }
}

HWND WINAPI GetDesktopWindow() { return manager().desktop(); }

namespace {
// There is one input desktop, the open display: its handles are all this one value.
HDESK const kInputDesktop = reinterpret_cast<HDESK>(static_cast<uintptr_t>(1));
}  // namespace

// The flags are ignored. Every successful call returns the same handle, and CloseDesktop accepts
// only that handle and frees nothing.
HDESK WINAPI OpenInputDesktop(DWORD, BOOL, DWORD) {
  if (!platform::display::DisplaySelection::available()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return kInputDesktop;
}

BOOL WINAPI CloseDesktop(HDESK desktop) {
  if (desktop != kInputDesktop) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

HWND WINAPI GetWindow(HWND window, UINT relation) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w) return nullptr;
  if (relation == GW_CHILD) {
    // The desktop's first child is the topmost top-level window.
    const auto& list = w->desktop ? manager().topLevels() : w->children;
    return list.empty() ? nullptr : list.front();
  }
  if (relation == GW_OWNER) return w->isChild() ? nullptr : w->owner;
  // The desktop has no siblings, so every sibling relation on it returns null.
  std::vector<HWND>* siblings = w->desktop ? nullptr : manager().siblingsOf(w);
  if (!siblings || siblings->empty()) return nullptr;
  auto pos = std::find(siblings->begin(), siblings->end(), window);
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings->front();
    case GW_HWNDLAST:
      return siblings->back();
    case GW_HWNDNEXT:
      return (pos == siblings->end() || pos + 1 == siblings->end()) ? nullptr : *(pos + 1);
    case GW_HWNDPREV:
      return (pos == siblings->end() || pos == siblings->begin()) ? nullptr : *(pos - 1);
    default:
      return nullptr;
  }
}

BOOL WINAPI EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param) {
  if (!callback) return FALSE;
  std::vector<HWND> all;
  {
    auto guard = manager().lock();
    // A null parent means the desktop, which covers each top-level window followed by all of its
    // descendants. TRUE is returned even when the callback stops early.
    Window* w = manager().find(parent ? parent : manager().desktop());
    if (!w) return FALSE;
    if (w->desktop) {
      for (HWND h : manager().topLevels()) {
        all.push_back(h);
        collectSubtree(manager().find(h), all);
      }
    } else {
      collectSubtree(w, all);
    }
  }
  // The list is taken first; windows destroyed by the callback meanwhile are skipped.
  for (HWND h : all) {
    if (!IsWindow(h)) continue;
    if (!callback(h, param)) break;
  }
  return TRUE;
}

BOOL WINAPI EnumWindows(WNDENUMPROC callback, LPARAM param) {
  if (!callback) return FALSE;
  // Every process's windows; the list is taken first, and own windows that the callback destroyed
  // meanwhile are skipped.
  for (HWND h : platform::session::SessionWindows::topLevelOrder()) {
    // Foreign windows are handed to the callback without a check; only this process's windows are
    // tested.
    if (!platform::session::isForeign(h) && !IsWindow(h)) continue;
    if (!callback(h, param)) break;
  }
  return TRUE;
}

BOOL WINAPI EnumThreadWindows(DWORD threadId, WNDENUMPROC callback, LPARAM param) {
  if (!callback) return FALSE;
  std::vector<HWND> all;
  {
    auto guard = manager().lock();
    for (HWND h : manager().topLevels())
      if (Window* w = manager().find(h); w && w->threadId == threadId) all.push_back(h);
  }
  for (HWND h : all)
    if (IsWindow(h) && !callback(h, param)) break;
  // Only top-level windows are listed. The result says whether any were found, even if the
  // callback destroyed them all.
  return !all.empty();
}

DWORD WINAPI GetWindowThreadProcessId(HWND window, LPDWORD processId) {
  if (platform::session::isForeign(window)) {
    auto record = platform::session::ForeignWindows::describe(window);
    if (!record) return 0;
    if (processId) *processId = record->processId;
    return record->threadId;
  }
  auto guard = manager().lock();
  Window* w = manager().find(window);
  if (!w) return 0;
  // Every local window reports this process.
  if (processId) *processId = static_cast<DWORD>(platform::session::ownProcessId());
  return w->threadId;
}

// The value is cut to LONG.
LONG WINAPI GetWindowLongW(HWND window, int index) { return static_cast<LONG>(GetWindowLongPtrW(window, index)); }

LONG WINAPI SetWindowLongW(HWND window, int index, LONG value) {
  // These indices take the pointer-sized path, with the LONG value widened first.
  if (index == GWLP_WNDPROC || index == GWLP_USERDATA || index == GWLP_HINSTANCE || index == GWLP_HWNDPARENT)
    return static_cast<LONG>(SetWindowLongPtrW(window, index, value));
  return static_cast<LONG>(writeSlot(window, index, value, false));
}

LONG_PTR WINAPI GetWindowLongPtrW(HWND window, int index) {
  // Of another process's window only the styles can be read.
  if (platform::session::isForeign(window)) {
    auto record = platform::session::ForeignWindows::describe(window);
    if (!record || (index != GWL_STYLE && index != GWL_EXSTYLE)) return 0;
    return static_cast<LONG>(index == GWL_STYLE ? record->style : record->exStyle);
  }
  auto guard = manager().lock();
  Window* w = manager().find(window);
  return w ? readSlot(w, index, true) : 0;
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND window, int index, LONG_PTR value) { return writeSlot(window, index, value, true); }

BOOL WINAPI SetWindowTextW(HWND window, LPCWSTR text) {
  if (!IsWindow(window)) return FALSE;
  // A null text is sent as an empty string.
  return static_cast<BOOL>(manager().send(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : u"")));
}

int WINAPI GetWindowTextW(HWND window, LPWSTR text, int capacity) {
  if (!text || capacity <= 0) return 0;
  // The buffer holds an empty string even when the call fails.
  text[0] = 0;
  // Another process's window answers with its stored title; no message carries this buffer there.
  if (platform::session::isForeign(window)) {
    auto record = platform::session::ForeignWindows::describe(window);
    if (!record) return 0;
    // The title is cut to capacity - 1 characters, as in GetClassNameW.
    size_t n = std::min(record->title.size(), static_cast<size_t>(capacity - 1));
    std::copy_n(record->title.data(), n, text);
    text[n] = 0;
    return static_cast<int>(n);
  }
  return static_cast<int>(manager().send(window, WM_GETTEXT, static_cast<WPARAM>(capacity), reinterpret_cast<LPARAM>(text)));
}

int WINAPI GetWindowTextLengthW(HWND window) {
  if (platform::session::isForeign(window)) {
    auto record = platform::session::ForeignWindows::describe(window);
    return record ? static_cast<int>(record->title.size()) : 0;
  }
  return static_cast<int>(manager().send(window, WM_GETTEXTLENGTH)); }

int WINAPI GetDlgCtrlID(HWND window) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  // A top-level window reports 0 even if an id was stored for it.
  return (w && w->isChild()) ? static_cast<int>(w->id) : 0;
}

HWND WINAPI GetDlgItem(HWND dialog, int id) {
  auto guard = manager().lock();
  Window* w = manager().find(dialog);
  if (!w) return nullptr;
  // Only direct children are searched, and the first match from the top of the z-order wins.
  for (HWND h : w->children)
    if (Window* c = manager().find(h); c && c->id == id) return h;
  return nullptr;
}
