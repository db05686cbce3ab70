/*
 * Tracks the active window, the focus and the capture kept by the window manager, and sends the
 * messages each change implies. Each step reads or writes manager state under its lock and
 * releases the lock before sending, so handlers can call back in. activate works on the root of
 * the window it is given, deactivates the old one, tells threads when the thread changes, then
 * raises and activates the new one; setFocus activates the root first, and forget passes
 * activation to a successor.
 */
#include "user/Activation.h"

#include "user/WindowManager.h"
#include "user/WindowPositioner.h"

#include <win/sync.h>

#include <vector>

namespace platform::user {

namespace {

WindowManager& manager() { return WindowManager::instance(); }

bool inTree(HWND root, HWND window) {
  return window && (window == root || IsChild(root, window));
}

DWORD threadOf(HWND window) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  return w ? w->threadId : 0;
}

// Tells every top-level window of a thread that its thread gains or loses the activation; the other
// thread is the one losing or gaining it (0 for none).
void tellThread(DWORD threadId, bool active, DWORD otherThread) {
  if (!threadId) return;
  std::vector<HWND> windows;
  {
    auto guard = manager().lock();
    for (HWND h : manager().topLevels())
      if (Window* w = manager().find(h); w && w->threadId == threadId && !w->destroying) windows.push_back(h);
  }
  // Another thread is told without waiting for it, so a busy thread cannot hold activation up; its
  // windows still hear it before any message sent to them afterwards.
  bool own = threadId == GetCurrentThreadId();
  for (HWND h : windows) {
    if (own)
      manager().send(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, static_cast<LPARAM>(otherThread));
    else
      SendNotifyMessageW(h, WM_ACTIVATEAPP, active ? TRUE : FALSE, static_cast<LPARAM>(otherThread));
  }
}

bool canTakeActivation(const Window* w) {
  return w && !w->desktop && !w->destroying && w->visibleStyle() && w->enabled() && !(w->style & WS_MINIMIZE) &&
         !(w->exStyle & WS_EX_NOACTIVATE);
}

// Where the activation goes when the active window leaves: its owner if that can take it, else the
// highest window in the z-order that can.
HWND successorOf(HWND leaving) {
  auto guard = manager().lock();
  Window* w = manager().find(leaving);
  if (!w) return nullptr;
  // A window that names itself as its owner is passed over.
  if (Window* owner = manager().find(w->owner); owner && owner->handle != leaving && canTakeActivation(owner))
    return owner->handle;
  for (HWND h : manager().topLevels()) {
    if (h == leaving) continue;
    Window* o = manager().find(h);
    if (!canTakeActivation(o)) continue;
    // Windows owned by the leaving one go with it.
    bool ownedByLeaving = false;
    // Climbs the whole owner chain, so indirect owning counts too: if C is owned by B and B by the
    // leaving A, C is passed over.
    for (Window* up = o; up && up->owner; up = manager().find(up->owner))
      if (up->owner == leaving) ownedByLeaving = true;
    if (!ownedByLeaving) return h;
  }
  return nullptr;
}

}  // namespace

HWND Activation::activate(HWND window, bool byClick) {
  HWND old;
  bool minimized;
  {
    auto guard = manager().lock();
    Window* w = manager().find(window);
    if (!w || w->desktop) return nullptr;
    // A child hands activation to its root; the comparison and every message use the root's
    // handle.
    w = manager().rootOf(w);
    window = w->handle;
    old = manager().active;
    if (old == window) return old;
    minimized = (w->style & WS_MINIMIZE) != 0;
  }
  // Threads are looked up before any message goes out, while both windows are still known.
  DWORD oldThread = old ? threadOf(old) : 0;
  DWORD newThread = threadOf(window);
  if (old && IsWindow(old)) {
    manager().send(old, WM_NCACTIVATE, FALSE, 0);
    manager().send(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(window));
  }
  // Activation that moves to another thread tells both threads' windows.
  if (oldThread != newThread) tellThread(oldThread, false, newThread);
  {
    auto guard = manager().lock();
    // The old window's handlers may have destroyed the new one; then nothing is made active and
    // the old handle is still returned.
    if (!manager().find(window)) return old;
    manager().active = window;
  }
  WindowPositioner::setWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (!DisplayChange::applying()) manager().display().activate(displayId(window));
  if (oldThread != newThread) tellThread(newThread, true, oldThread);
  manager().send(window, WM_NCACTIVATE, TRUE, 0);
  // The high word of wParam says whether the window is minimized, and lParam names the window that
  // lost activation.
  manager().send(window, WM_ACTIVATE, MAKEWPARAM(byClick ? WA_CLICKACTIVE : WA_ACTIVE, minimized ? 1 : 0),
                 reinterpret_cast<LPARAM>(old));
  return old;
}

HWND Activation::setFocus(HWND window) {
  HWND old;
  if (window) {
    HWND root;
    {
      auto guard = manager().lock();
      Window* w = manager().find(window);
      if (!w || w->desktop) return nullptr;
      root = manager().rootOf(w)->handle;
    }
    // Focusing a window under another top-level window first activates that top-level window, with
    // the usual deactivation messages.
    if (manager().activeWindow() != root) activate(root, false);
  }
  {
    auto guard = manager().lock();
    // Activation may have destroyed the target; setFocus(nullptr) skips this check and just clears
    // the focus.
    if (window && !manager().find(window)) return nullptr;
    old = manager().focus;
    if (old == window) return old;
    manager().focus = window;
  }
  if (old && IsWindow(old)) manager().send(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  if (window) manager().send(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND Activation::setCapture(HWND window) {
  HWND old;
  {
    auto guard = manager().lock();
    if (window && !manager().find(window)) return nullptr;
    old = manager().capture;
    manager().capture = window;
  }
  // Setting the same capture again sends nothing.
  if (old && old != window) manager().send(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return old;
}

void Activation::releaseCapture() {
  HWND old;
  {
    auto guard = manager().lock();
    old = manager().capture;
    manager().capture = nullptr;
  }
  if (old) manager().send(old, WM_CAPTURECHANGED, 0, 0);
}

void Activation::forget(HWND window, bool) {
  HWND focus, capture, active;
  {
    auto guard = manager().lock();
    focus = manager().focus;
    capture = manager().capture;
    active = manager().active;
  }
  // Capture and focus are cleared when they are the window itself or any of its descendants.
  if (inTree(window, capture)) releaseCapture();
  if (inTree(window, focus)) {
    {
      auto guard = manager().lock();
      manager().focus = nullptr;
    }
    manager().send(focus, WM_KILLFOCUS, 0, 0);
  }
  if (active == window) {
    if (HWND next = successorOf(window)) {
      activate(next, false);
      // Done if the successor took activation; otherwise, or with no successor, the window is
      // deactivated below and nothing is left active.
      if (manager().activeWindow() != window) return;
    }
    {
      auto guard = manager().lock();
      // Checked again under the lock, because the messages above may have activated another
      // window.
      if (manager().active != window) return;
      manager().active = nullptr;
    }
    manager().send(window, WM_NCACTIVATE, FALSE, 0);
    manager().send(window, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    // Its thread learns that it lost activation to no thread (0).
    tellThread(threadOf(window), false, 0);
  }
}

}  // namespace platform::user
