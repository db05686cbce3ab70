/*
 * Display callbacks first update the asynchronous state (cursor, key table) under the window
 * manager lock, then hand a RawInput to enqueue, which stamps the held MK_ flags and appends it to
 * pending_. pump takes one event at a time, routes it outside mutex_ with the route functions (hit
 * test, capture, activation, double clicks, focus), and marks it in flight before posting it.
 * Queues call pump and taken as they look for and remove messages; the in-flight event is settled
 * when its receiver comes back after taking it, when its queue is gone, or after stalledAfterMs. A
 * detached watcher thread waits on watch_ and pumps when a receiver stays away. mutex_ guards
 * pending_, inFlight_ and routing_; busy_ lets idle callers return without locking.
 */
#include "user/InputRouter.h"

#include "user/Activation.h"
#include "user/Clock.h"
#include "user/DisplayFollower.h"
#include "user/WindowManager.h"

#include "user/MessageQueue.h"
#include "hotkey/HotKeyTable.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

namespace platform::user {

namespace {

WindowManager& manager() { return WindowManager::instance(); }

// How long a hit test may wait for a window's thread before the press is dropped.
constexpr UINT hitTestTimeoutMs = 5000;
// How long input waits for a thread that took the last event and has not come back to its queue;
// then the next event is routed all the same, so one busy thread does not hold up all input.
constexpr uint64_t stalledAfterMs = 250;

// Holds the manager lock only for the lookup; an unknown window, or one without a queue, gives
// null, and pump then neither marks anything in flight nor posts.
std::shared_ptr<MessageQueue> queueOf(HWND window) {
  auto guard = manager().lock();
  Window* w = manager().find(window);
  return w ? w->queue : nullptr;
}

// Half-open rectangle: the right and bottom edges are outside, so a rect with left 0 and right 100
// holds x 0 through 99 only.
bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// A window without a shape takes its whole rectangle; otherwise the point is tested relative to
// the window, e.g. screen (150,40) in a rect at left 100, top 30 is tested at (50,10).
bool insideShape(const Window* w, POINT screen, const RECT& screenRect) {
  return !w->shape || w->shape->contains(screen.x - screenRect.left, screen.y - screenRect.top);
}

// The deepest visible window under the point, skipping the excluded ones. Disabled children are
// passed over, so their parent is the candidate; a disabled top-level window is answered itself.
Window* windowAt(POINT p, const std::set<HWND>& excluded) {
  // The first top-level window in topLevels order that holds the point is the answer; windows
  // later in the list are never considered for it.
  for (HWND h : manager().topLevels()) {
    Window* top = manager().find(h);
    if (!top || excluded.count(h) || !top->visibleStyle() || (top->style & WS_MINIMIZE)) continue;
    if (!contains(top->windowRect, p) || !insideShape(top, p, top->windowRect)) continue;
    Window* w = top;
    // Descends one child level per pass while the point lies in the current window's client area;
    // a point on the frame stays with the window itself.
    for (;;) {
      POINT origin = manager().clientOriginOnScreen(w);
      // clientRect supplies only the width and height; the rectangle is placed at the client
      // area's screen origin.
      RECT client{origin.x, origin.y, origin.x + w->clientRect.right - w->clientRect.left,
                  origin.y + w->clientRect.bottom - w->clientRect.top};
      if (!w->enabled() || !contains(client, p)) break;
      Window* next = nullptr;
      for (HWND ch : w->children) {
        Window* c = manager().find(ch);
        if (!c || excluded.count(ch) || !c->visibleStyle() || !c->enabled()) continue;
        RECT r = manager().windowRectOnScreen(c);
        // The first matching child in children order is taken; a WS_EX_TRANSPARENT child is looked
        // through, so a later sibling or the parent gets the point.
        if (contains(r, p) && insideShape(c, p, r) && !(c->exStyle & WS_EX_TRANSPARENT)) {
          next = c;
          break;
        }
      }
      if (!next) break;
      w = next;
    }
    return w;
  }
  return nullptr;
}

// The MK_ flag of the button a mouse message is about; 0 for a move.
WPARAM buttonFlag(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      return MK_LBUTTON;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return MK_RBUTTON;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return MK_MBUTTON;
    default:
      return 0;
  }
}

}  // namespace

// Created on first use and never destroyed here, so the detached watcher thread's pointer to it
// stays valid.
InputRouter& InputRouter::instance() {
  static InputRouter* router = new InputRouter();
  return *router;
}

// Each attempt picks the window under the point with the manager lock held, then asks it outside
// the lock; an HTTRANSPARENT answer excludes that window and the next attempt finds the one
// beneath. After 64 transparent answers in a row the point counts as nowhere.
HWND InputRouter::hitTest(POINT screen, int* hit) {
  std::set<HWND> excluded;
  for (int attempt = 0; attempt < 64; ++attempt) {
    HWND candidate;
    bool disabled;
    {
      // The lock covers only the window lookup and is released before WM_NCHITTEST is sent, so it
      // is not held while the send waits on the window's thread.
      auto guard = manager().lock();
      Window* w = windowAt(screen, excluded);
      if (!w) {
        *hit = HTNOWHERE;
        return nullptr;
      }
      candidate = w->handle;
      disabled = !w->enabled();
    }
    // A disabled window is answered HTERROR without being asked.
    if (disabled) {
      *hit = HTERROR;
      return candidate;
    }
    LRESULT answer = HTNOWHERE;
    // A failed send (hung thread or timeout) drops the press entirely rather than guessing a hit
    // code.
    if (!manager().send(candidate, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y), SMTO_ABORTIFHUNG,
                        hitTestTimeoutMs, &answer)) {
      *hit = HTNOWHERE;
      return nullptr;
    }
    if (answer == HTTRANSPARENT) {
      excluded.insert(candidate);
      continue;
    }
    *hit = static_cast<int>(answer);
    return candidate;
  }
  *hit = HTNOWHERE;
  return nullptr;
}

// The high bit 0x80 of a key-table entry marks that key as down.
WPARAM InputRouter::keyFlags() const {
  auto guard = manager().lock();
  const BYTE* keys = manager().keys;
  WPARAM flags = 0;
  if (keys[VK_LBUTTON] & 0x80) flags |= MK_LBUTTON;
  if (keys[VK_RBUTTON] & 0x80) flags |= MK_RBUTTON;
  if (keys[VK_MBUTTON] & 0x80) flags |= MK_MBUTTON;
  if (keys[VK_SHIFT] & 0x80) flags |= MK_SHIFT;
  if (keys[VK_CONTROL] & 0x80) flags |= MK_CONTROL;
  return flags;
}

// The flags are stamped at arrival, because the event may wait in pending_ while buttons change;
// busy_ is set under mutex_ before pump so pump's lock-free check cannot miss the new event. The
// calling thread then tries to route it at once.
void InputRouter::enqueue(const RawInput& input) {
  RawInput stamped = input;
  stamped.keyFlags = keyFlags();
  std::call_once(watcherStarted_, [this] { startWatcher(); });
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(stamped);
    busy_ = true;
    watch_.notify_one();
  }
  // A null caller never matches the in-flight queue, so here only a gone queue or an expired wait
  // settles the previous event.
  pump(nullptr);
}

void InputRouter::startWatcher() {
  std::thread([this] { watchStalls(); }).detach();
}

// Sleeps while nothing waits behind input in flight; otherwise wakes when the receiver's time is up
// (or its queue is gone) and routes the waiting input itself.
void InputRouter::watchStalls() {
  // mutex_ is held except while pumping; each wait releases it.
  std::unique_lock lock(mutex_);
  for (;;) {
    if (routing_ || !inFlight_ || pending_.empty()) {
      watch_.wait(lock);
      continue;
    }
    // Example: since 1000 gives due 1251, the first millisecond at which settleLocked's strict now
    // - since > 250 clears the in-flight event.
    uint64_t due = inFlight_->since + stalledAfterMs + 1;
    uint64_t now = Clock::nowMs();
    // The wait may end early on a notify; the loop then rechecks everything, so a changed
    // in-flight event gets a fresh deadline.
    if (now < due && !inFlight_->queue.expired()) {
      watch_.wait_for(lock, std::chrono::milliseconds(due - now));
      continue;
    }
    // Unlocked because pump takes mutex_ itself and routing sends messages to other threads.
    lock.unlock();
    pump(nullptr);
    lock.lock();
  }
}

// Caller must hold mutex_. The in-flight event is released when its queue is gone, when its
// receiver calls back after taking it, or when it is older than stalledAfterMs.
void InputRouter::settleLocked(const MessageQueue* caller) {
  if (!inFlight_) return;
  std::shared_ptr<MessageQueue> queue = inFlight_->queue.lock();
  // Requiring taken means a receiver pumping before it has removed the message does not release
  // it, so the next event cannot overtake it.
  bool back = queue && queue.get() == caller && inFlight_->taken;
  if (!queue || back || Clock::nowMs() - inFlight_->since > stalledAfterMs) inFlight_.reset();
}

// Loops until nothing is pending or something blocks: routing_ lets only one thread route at a
// time, and route runs without mutex_ because it sends messages that can reenter pump.
void InputRouter::pump(const MessageQueue* caller) {
  if (!busy_) return;
  for (;;) {
    RawInput next;
    {
      std::lock_guard lock(mutex_);
      settleLocked(caller);
      // While another thread routes, its event is neither pending nor in flight yet, but input is busy.
      if (pending_.empty() && !inFlight_ && !routing_) busy_ = false;
      if (routing_ || inFlight_ || pending_.empty()) return;
      next = pending_.front();
      pending_.pop_front();
      routing_ = true;
    }
    // An empty result drops the event; the loop then goes straight on to the next pending one.
    std::optional<Delivery> delivery = route(next);
    std::shared_ptr<MessageQueue> queue = delivery ? queueOf(delivery->window) : nullptr;
    {
      std::lock_guard lock(mutex_);
      routing_ = false;
      // In flight before it is posted, so that the receiver cannot take it unnoticed.
      if (queue) inFlight_ = InFlight{queue, delivery->window, false, Clock::nowMs()};
      // Wakes the watcher so it times the new in-flight event or goes back to sleep.
      watch_.notify_one();
    }
    // If the post fails, nothing will ever take the event, so it is cleared and the loop routes
    // the next one.
    if (queue && !manager().post(delivery->window, delivery->message, delivery->wParam, delivery->lParam, true,
                                 delivery->point)) {
      std::lock_guard lock(mutex_);
      inFlight_.reset();
    }
  }
}

// Only the queue the current event went to can mark it taken; calls from other queues change
// nothing.
void InputRouter::taken(const MessageQueue* queue) {
  if (!busy_) return;
  std::lock_guard lock(mutex_);
  if (inFlight_ && inFlight_->queue.lock().get() == queue) inFlight_->taken = true;
}

// Reads the in-flight window under mutex_ but checks IsWindow outside it; a window that still
// exists keeps the event in flight.
void InputRouter::windowDestroyed() {
  if (!busy_) return;
  HWND window;
  {
    std::lock_guard lock(mutex_);
    if (!inFlight_) return;
    window = inFlight_->window;
  }
  if (IsWindow(window)) return;
  {
    std::lock_guard lock(mutex_);
    // Rechecked, since another thread may have settled it or put a different event in flight
    // meanwhile.
    if (inFlight_ && inFlight_->window == window) inFlight_.reset();
  }
  pump(nullptr);
}

// Only wakes the watcher, which finds the weak queue pointer expired and pumps the waiting input.
void InputRouter::queueEnded() {
  if (!busy_) return;
  std::lock_guard lock(mutex_);
  watch_.notify_one();
}

std::optional<InputRouter::Delivery> InputRouter::route(const RawInput& input) {
  switch (input.kind) {
    case RawInput::Kind::move:
      return routeMouse(WM_MOUSEMOVE, WM_NCMOUSEMOVE, input);
    case RawInput::Kind::button:
      return routeButton(input);
    case RawInput::Kind::wheel:
      return routeWheel(input);
    case RawInput::Kind::key:
      return routeKey(input);
  }
  return std::nullopt;
}

std::optional<InputRouter::Delivery> InputRouter::routeMouse(UINT clientMessage, UINT nonClientMessage,
                                                             const RawInput& input) {
  POINT screen = input.point;
  bool press = clientMessage == WM_LBUTTONDOWN || clientMessage == WM_RBUTTONDOWN || clientMessage == WM_MBUTTONDOWN;
  bool release = clientMessage == WM_LBUTTONUP || clientMessage == WM_RBUTTONUP || clientMessage == WM_MBUTTONUP;
  HWND capture;
  {
    auto guard = manager().lock();
    capture = manager().capture;
    // The capture holds the mouse over its own thread's windows; over a window of another thread only
    // while a button is held, so a press there goes to that window (a button of a window covered by
    // another program's window, holding the capture for its hover, does not take the press).
    if (Window* holder = capture ? manager().find(capture) : nullptr) {
      // Example: a left press with the right button down has keyFlags MK_LBUTTON|MK_RBUTTON;
      // removing this message's own MK_LBUTTON leaves MK_RBUTTON, so it counts as held. A plain
      // left press leaves 0, so a window of another thread under the pointer takes it.
      const bool held = release || ((input.keyFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) & ~buttonFlag(clientMessage));
      // Plain geometry with no exclusions; no WM_NCHITTEST is sent for this check.
      Window* under = windowAt(screen, {});
      if (under && under->threadId != holder->threadId && !held) capture = nullptr;
    }
  }
  int hit = HTCLIENT;
  HWND target = capture;
  // With capture the hit stays HTCLIENT, so the capturing window always gets client messages and
  // no WM_SETCURSOR.
  if (!target) target = hitTest(screen, &hit);
  if (!target) return std::nullopt;
  if (!capture) {
    manager().send(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(hit, clientMessage));
    if (hit == HTERROR || hit == HTNOWHERE) return std::nullopt;  // disabled windows and empty spots take nothing
  }
  if (press && !capture) {
    // A press on an inactive top-level window activates it first, unless the window says otherwise.
    HWND root = GetAncestor(target, GA_ROOT);
    if (root && root != GetForegroundWindow() && !(GetWindowLongW(root, GWL_EXSTYLE) & WS_EX_NOACTIVATE)) {
      LRESULT answer = manager().send(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(root), MAKELPARAM(hit, clientMessage));
      // An answer of 0 is treated like MA_ACTIVATE.
      if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT || answer == 0) Activation::activate(root, true);
      if (answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT) return std::nullopt;
      // Activation may have destroyed the target, so the press is dropped then.
      if (!IsWindow(target)) return std::nullopt;
    }
  }
  UINT message = hit == HTCLIENT ? clientMessage : nonClientMessage;
  if (press) {
    // A second press of the same button on the same window, soon and near enough, is a double click.
    uint64_t now = Clock::nowMs();
    // The distance limit is half the metric on each axis, e.g. an SM_CXDOUBLECLK of 4 allows 2
    // pixels either way; a different button or window resets the pairing.
    bool dbl = target == lastPressWindow_ && message == lastPressMessage_ &&
               now - lastPressTime_ <= GetDoubleClickTime() &&
               std::abs(screen.x - lastPressPoint_.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
               std::abs(screen.y - lastPressPoint_.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    // Non-client presses always pair up; client presses only when the window's class has
    // CS_DBLCLKS.
    bool classWants = hit != HTCLIENT || (GetClassLongPtrW(target, GCL_STYLE) & CS_DBLCLKS);
    if (dbl && classWants) {
      message += 2;  // ...DOWN to ...DBLCLK
      // Cleared so a third quick press starts a new pair instead of giving a second double click.
      lastPressWindow_ = nullptr;
    } else {
      lastPressWindow_ = target;
      lastPressMessage_ = message;
      lastPressTime_ = now;
      lastPressPoint_ = screen;
    }
  }
  if (hit == HTCLIENT) {
    POINT client = screen;
    ScreenToClient(target, &client);
    // Client messages carry the stamped MK_ flags and client coordinates.
    return Delivery{target, message, input.keyFlags, MAKELPARAM(client.x, client.y), screen};
  }
  // Non-client messages carry the hit code and screen coordinates.
  return Delivery{target, message, static_cast<WPARAM>(hit), MAKELPARAM(screen.x, screen.y), screen};
}

std::optional<InputRouter::Delivery> InputRouter::routeButton(const RawInput& input) {
  UINT client, nonClient;
  switch (input.button) {
    case display::MouseButton::left:
      client = input.down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
      nonClient = input.down ? WM_NCLBUTTONDOWN : WM_NCLBUTTONUP;
      break;
    case display::MouseButton::right:
      client = input.down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
      nonClient = input.down ? WM_NCRBUTTONDOWN : WM_NCRBUTTONUP;
      break;
    // Every button that is neither left nor right is routed as the middle button.
    default:
      client = input.down ? WM_MBUTTONDOWN : WM_MBUTTONUP;
      nonClient = input.down ? WM_NCMBUTTONDOWN : WM_NCMBUTTONUP;
      break;
  }
  return routeMouse(client, nonClient, input);
}

// Wheel input goes to the focus window, or the active one, not to the window under the pointer.
std::optional<InputRouter::Delivery> InputRouter::routeWheel(const RawInput& input) {
  HWND target;
  {
    auto guard = manager().lock();
    target = manager().focus ? manager().focus : manager().active;
  }
  if (!target || !IsWindowEnabled(target)) return std::nullopt;
  UINT message = input.horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
  // The signed delta sits in the high word, so -120 becomes 0xFF88 there.
  return Delivery{target, message, MAKEWPARAM(input.keyFlags, static_cast<WORD>(static_cast<short>(input.delta))),
                  MAKELPARAM(input.point.x, input.point.y), input.point};
}

std::optional<InputRouter::Delivery> InputRouter::routeKey(const RawInput& input) {
  HWND target;
  POINT cursor;
  {
    auto guard = manager().lock();
    target = manager().focus ? manager().focus : manager().active;
    cursor = manager().cursor;
  }
  if (!target || !IsWindowEnabled(target)) return std::nullopt;
  // Keys count as system keys while Alt is held and for Alt and F10 themselves.
  bool system = input.alt || input.virtualKey == VK_MENU || input.virtualKey == VK_F10;
  UINT message = input.down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // Repeat count 1, bit 29 for Alt, bits 30 and 31 for a release; e.g. releasing with Alt held
  // gives 0xE0000001.
  LPARAM flags = 1 | (input.alt ? (1 << 29) : 0) | (input.down ? 0 : (3u << 30));
  return Delivery{target, message, input.virtualKey, flags, cursor};
}

// The cursor moves at once, before the move is routed, so cursor queries follow the input as it
// arrives.
void InputRouter::mouseMoved(int x, int y) {
  {
    auto guard = manager().lock();
    manager().cursor = POINT{x, y};
  }
  RawInput input;
  input.kind = RawInput::Kind::move;
  input.point = POINT{x, y};
  enqueue(input);
}

void InputRouter::mouseButton(display::MouseButton button, bool down, int x, int y) {
  int key = button == display::MouseButton::left ? VK_LBUTTON
                                                 : (button == display::MouseButton::right ? VK_RBUTTON : VK_MBUTTON);
  {
    auto guard = manager().lock();
    manager().cursor = POINT{x, y};
    if (down) manager().keys[key] |= 0x80;
    else manager().keys[key] &= static_cast<BYTE>(~0x80);
  }
  RawInput input;
  input.kind = RawInput::Kind::button;
  input.button = button;
  input.down = down;
  input.point = POINT{x, y};
  enqueue(input);
}

void InputRouter::mouseWheel(int delta, int x, int y) {
  {
    auto guard = manager().lock();
    manager().cursor = POINT{x, y};
  }
  RawInput input;
  input.kind = RawInput::Kind::wheel;
  input.delta = delta;
  input.point = POINT{x, y};
  enqueue(input);
}

void InputRouter::mouseWheelHorizontal(int delta, int x, int y) {
  {
    auto guard = manager().lock();
    manager().cursor = POINT{x, y};
  }
  RawInput input;
  input.kind = RawInput::Kind::wheel;
  input.horizontal = true;
  input.delta = delta;
  input.point = POINT{x, y};
  enqueue(input);
}

// These display events are passed to DisplayFollower directly; they never enter the input queue.
void InputRouter::keyText(unsigned virtualKey, const std::u16string& text) {
  DisplayFollower::instance().setTyped(virtualKey, text);
}

void InputRouter::exposed(uint64_t windowId, const display::Rect& area) {
  DisplayFollower::instance().exposed(windowId, area);
}

void InputRouter::placed(uint64_t windowId, const display::Rect& rect) {
  DisplayFollower::instance().placed(windowId, rect);
}

void InputRouter::showStateChanged(uint64_t windowId, display::ShowState state) {
  DisplayFollower::instance().showStateChanged(windowId, state);
}

void InputRouter::activated(uint64_t windowId) { DisplayFollower::instance().activated(windowId); }

void InputRouter::displayLost() { DisplayFollower::instance().displayLost(); }

void InputRouter::key(unsigned virtualKey, bool down) {
  // Codes above 255 are dropped before they index the key table.
  if (virtualKey > 255) return;
  RawInput input;
  input.kind = RawInput::Kind::key;
  input.virtualKey = virtualKey;
  input.down = down;
  UINT modifiers = 0;
  bool repeat = false;
  {
    auto guard = manager().lock();
    BYTE& state = manager().keys[virtualKey];
    // A down while the key is already down is an auto-repeat; only a new press flips the toggle
    // bit.
    repeat = down && (state & 0x80);
    if (down && !(state & 0x80)) state ^= 0x01;  // the toggle bit flips on each new press
    if (down) state |= 0x80;
    else state &= static_cast<BYTE>(~0x80);
    input.alt = (manager().keys[VK_MENU] & 0x80) != 0;
    const BYTE* keys = manager().keys;
    if (input.alt) modifiers |= MOD_ALT;
    if (keys[VK_CONTROL] & 0x80) modifiers |= MOD_CONTROL;
    if (keys[VK_SHIFT] & 0x80) modifiers |= MOD_SHIFT;
    // Either Windows key sets MOD_WIN.
    if ((keys[VK_LWIN] | keys[VK_RWIN]) & 0x80) modifiers |= MOD_WIN;
  }
  // A hot key's press goes to its owner only.
  if (down && hotkey::HotKeyTable::instance().press(virtualKey, modifiers, repeat)) return;
  enqueue(input);
}

// The display's window id is used as the handle value; the close request is posted directly and
// bypasses the ordered input queue.
void InputRouter::closeRequested(uint64_t windowId) {
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(windowId));
  POINT cursor;
  {
    auto guard = manager().lock();
    cursor = manager().cursor;
  }
  manager().post(window, WM_SYSCOMMAND, SC_CLOSE, 0, false, cursor);
}

}  // namespace platform::user
