/*
 * Keeps one thread's incoming messages and wakes that thread when they change. Producers such as
 * post, postInput, postQuit, deliverSend, setTimer, addPaint and wake change state under the queue
 * lock, raise events_ and notify changed_. The owner thread's retrieve, waitForMessage and
 * waitForReply first deliver pending sends, then look at the queue, then sleep until events_ moves
 * past the value they saw. WM_QUIT, WM_PAINT and WM_TIMER are built only when retrieved, from a
 * flag, a count and the timer list. A sent message crosses threads as a shared SentMessage record
 * whose atomic state moves from pending to started and then done, or from pending to withdrawn,
 * and its answer returns through completeSend on the sender's queue.
 */
#include "user/MessageQueue.h"

#include "user/BriefSpin.h"
#include "user/Clock.h"
#include "user/InputRouter.h"
#include "user/PresentBatch.h"
#include "user/WindowManager.h"

#include <win/error.h>

#include <algorithm>
#include <chrono>

namespace platform::user {

namespace {

// A thread that has not looked at its queue for this long, while not waiting in it, counts as hung.
constexpr uint64_t hungAfterMs = 5000;

// A range of 0 to 0 means no filter, as in GetMessage; otherwise both bounds are inclusive, so
// first 0x100 and last 0x109 accept 0x109.
bool inRange(UINT message, UINT first, UINT last) {
  return (first == 0 && last == 0) || (message >= first && message <= last);
}

// A null filter takes every message, -1 takes only messages with no window, and any other handle
// must match exactly, so a child's messages do not pass its parent's filter.
bool forWindow(HWND messageWindow, HWND filter) {
  if (!filter) return true;
  if (filter == reinterpret_cast<HWND>(-1)) return messageWindow == nullptr;
  return messageWindow == filter;
}

// Turns a relative wait in milliseconds into the steady_clock deadline that wait_until takes.
std::chrono::steady_clock::time_point inMs(uint64_t ms) {
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

}  // namespace

// The lock is built unlocked so that lockBriefly decides how it is acquired; the caller holds it
// until the returned lock leaves scope.
std::unique_lock<std::mutex> MessageQueue::locked() const {
  std::unique_lock lock(mutex_, std::defer_lock);
  lockBriefly(lock);
  return lock;
}

bool MessageQueue::post(const MSG& message) { return enqueue(posted_, message); }

bool MessageQueue::postInput(const MSG& message) { return enqueue(input_, message); }

// events_ wakes any waiter, and arrivals_ tells waitForMessage that something new has come. After
// shutdown alive_ is false, and the message is dropped with false.
bool MessageQueue::enqueue(std::deque<MSG>& queue, const MSG& message) {
  auto lock = locked();
  if (!alive_) return false;
  queue.push_back(message);
  ++arrivals_;
  ++events_;
  changed_.notify_all();
  return true;
}

// Quit is a flag, not a queued message: posting twice leaves one pending quit with the later code.
// Unlike post, it does not check alive_.
void MessageQueue::postQuit(int exitCode) {
  auto lock = locked();
  quit_ = true;
  quitCode_ = exitCode;
  ++arrivals_;
  ++events_;
  changed_.notify_all();
}

// A send raises events_ but not arrivals_, so waitForMessage handles it in its loop without
// returning for it.
bool MessageQueue::deliverSend(const std::shared_ptr<SentMessage>& sent) {
  auto lock = locked();
  if (!alive_) return false;
  sends_.push_back(sent);
  ++events_;
  changed_.notify_all();
  return true;
}

void MessageQueue::completeSend(SentMessage& sent, LRESULT result) {
  // The result is written before the release store, so a sender that sees done through its acquire
  // load also sees the answer.
  sent.result = result;
  // A sender still spinning takes the answer from here without meeting this thread at the lock; a
  // sender that sleeps, or is about to, is woken under the lock as before.
  sent.state.store(SentMessage::done, std::memory_order_release);
  // Raising events_ under the lock wakes a sender that found the state pending and went to wait on
  // changed_.
  auto lock = locked();
  ++events_;
  changed_.notify_all();
}

// Only a send that is still pending runs: a sender that withdrew after its timeout wins the
// compare-exchange, and the send is skipped. currentSends_ works as a stack because a procedure
// may handle nested sends, and reply answers the top one.
void MessageQueue::deliver(const std::shared_ptr<SentMessage>& sent) {
  int expected = SentMessage::pending;
  if (!sent->state.compare_exchange_strong(expected, SentMessage::started)) return;  // withdrawn
  currentSends_.push_back(sent);
  LRESULT result;
  // What the thread painted before is shown first: the sender may rely on it (UpdateWindow does).
  PresentBatch::endPaintCycle();
  {
    PresentBatch::Isolated presents;
    result = sent->task ? sent->task()
                        : WindowManager::instance().callProcedure(sent->window, sent->message, sent->wParam, sent->lParam);
  }
  currentSends_.pop_back();
  // If the procedure already answered through reply, the sender has that result and this return
  // value is dropped.
  if (sent->replied) return;
  if (sent->sender)
    sent->sender->completeSend(*sent, result);
  else
    sent->state = SentMessage::done;
}

// The lock is released before each delivery because the procedure may post or send back to this
// queue. Sends that arrive meanwhile are picked up by the same loop, so it returns only when
// sends_ is empty.
void MessageQueue::handleSends() {
  for (;;) {
    std::shared_ptr<SentMessage> sent;
    {
      auto lock = locked();
      if (sends_.empty()) return;
      sent = sends_.front();
      sends_.pop_front();
    }
    deliver(sent);
  }
}

// Answers the innermost send early, letting the sender go on while the procedure keeps running.
// Returns false outside a send or when that send has already been answered.
bool MessageQueue::reply(LRESULT result) {
  if (currentSends_.empty()) return false;
  auto& sent = currentSends_.back();
  if (sent->replied) return false;
  sent->replied = true;
  if (sent->sender)
    sent->sender->completeSend(*sent, result);
  else
    sent->state = SentMessage::done;
  return true;
}

void MessageQueue::touch() { lastPump_ = Clock::nowMs(); }

// A thread sleeping in a wait is never hung, and neither is one that has not yet touched its queue
// (lastPump_ 0). Example: last pump at 10000 ms and now 15001 ms gives 5001 > 5000, so the thread
// is hung.
bool MessageQueue::hung() const {
  if (waiting_) return false;
  uint64_t last = lastPump_;
  return last != 0 && Clock::nowMs() - last > hungAfterMs;
}

// Takes the first match in arrival order, so a filtered look can skip earlier messages; with
// remove false the message stays in place.
bool MessageQueue::takeFrom(std::deque<MSG>& list, MSG* out, HWND filter, UINT first, UINT last, bool remove) {
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (!forWindow(it->hwnd, filter) || !inRange(it->message, first, last)) continue;
    *out = *it;
    if (remove) list.erase(it);
    return true;
  }
  return false;
}

uint64_t MessageQueue::nextTimerDue() const {
  uint64_t due = UINT64_MAX;
  for (const Timer& t : timers_) due = std::min(due, t.due);
  return due;
}

// Builds the WM_TIMER from the matching due timer with the smallest due time, with lParam carrying
// its procedure. Without remove the timer stays due, so the next look finds it again.
bool MessageQueue::takeTimer(MSG* out, HWND filter, UINT first, UINT last, bool remove) {
  if (!inRange(WM_TIMER, first, last)) return false;
  uint64_t now = Clock::nowMs();
  Timer* best = nullptr;
  for (Timer& t : timers_)
    if (t.due <= now && forWindow(t.window, filter) && (!best || t.due < best->due)) best = &t;
  if (!best) return false;
  *out = MSG{best->window, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->procedure), static_cast<DWORD>(now),
             POINT{0, 0}};
  if (remove) {
    // Keep the period's rhythm, but never queue up ticks a slow thread has missed.
    best->due += best->period;
    // Example: period 100 and due 1000, retrieved at 1030, gives due 1100. If it is retrieved at
    // 1350 instead, 1100 <= 1350, so due becomes 1450 and the missed ticks are dropped.
    if (best->due <= now) best->due = now + best->period;
  }
  return true;
}

bool MessageQueue::retrieve(MSG* out, HWND filter, UINT first, UINT last, UINT removeFlags, bool wait) {
  bool remove = (removeFlags & PM_REMOVE) != 0;
  touch();
  for (;;) {
    handleSends();
    InputRouter::instance().pump(this);
    auto lock = locked();
    // A send that arrived after handleSends is run before any posted message is returned.
    if (!sends_.empty()) continue;
    // seen is taken before looking, so anything arriving after this point wakes the wait below.
    uint64_t seen = events_;
    bool fromInput = false;
    // Posted messages win over input, and fromInput is set only when the input queue supplied the
    // match.
    bool found = takeFrom(posted_, out, filter, first, last, remove) ||
                 (fromInput = takeFrom(input_, out, filter, first, last, remove));
    // Quit is returned only when no posted or input message matches the filter.
    if (!found && quit_ && inRange(WM_QUIT, first, last)) {
      *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(quitCode_), 0, Clock::tick(), POINT{0, 0}};
      if (remove) quit_ = false;
      found = true;
    }
    bool paint = false;
    // The queue lock is released while the window manager is asked, so the two locks are not held
    // together here. paintCount_ comes from addPaint.
    if (!found && paintCount_ > 0 && inRange(WM_PAINT, first, last)) {
      lock.unlock();
      found = paint = WindowManager::instance().takePaint(threadId_, filter, out);
      lockBriefly(lock);
    }
    if (!found) found = takeTimer(out, filter, first, last, remove);
    // Every look, found or not, counts for waitForMessage: arrivals up to now are marked as seen,
    // and only timers due after this time wake it.
    lookedAt_ = arrivals_;
    lookedAtMs_ = Clock::nowMs();
    if (found) {
      if (remove) {
        lastTime_ = out->time;
        // MAKELONG puts x in the low word and y in the high word: (10, 20) gives 0x0014000A.
        lastPos_ = static_cast<DWORD>(MAKELONG(out->pt.x, out->pt.y));
      }
      // Key state changes only when an input message is removed, so GetKeyState follows what the
      // thread has taken. The router is told after the lock is released.
      if (remove && fromInput) {
        noteInput(*out);
        lock.unlock();
        InputRouter::instance().taken(this);
      }
      if (lock.owns_lock()) lock.unlock();
      // A retrieved WM_PAINT opens a paint cycle; any other message ends the cycle so that earlier
      // painting is shown.
      if (paint)
        PresentBatch::beginPaintCycle();
      else
        PresentBatch::endPaintCycle();
      return true;
    }
    // Whatever the thread painted is shown before it goes on or waits. Presenting takes other locks
    // than the queue's.
    lock.unlock();
    PresentBatch::endPaintCycle();
    if (!wait) return false;
    // Sends tend to come in runs: a short spin catches the next one without sleeping.
    bool came = spinBriefly([&] { return events_.load(std::memory_order_acquire) != seen; });
    lockBriefly(lock);
    // Checks again under the lock, because events_ may have moved between the spin and locking,
    // and a notify sent before the wait began would otherwise be missed.
    if (came || events_ != seen || !sends_.empty()) continue;
    // The wait ends at the earliest timer, even one the filter rejects, and the loop then looks
    // again.
    uint64_t due = nextTimerDue();
    // Set while sleeping, so that hung() and waitingForInput() see the thread as idle.
    waiting_ = true;
    if (due == UINT64_MAX) {
      changed_.wait(lock, [&] { return events_ != seen; });
    } else {
      uint64_t now = Clock::nowMs();
      changed_.wait_until(lock, inMs(due > now ? due - now : 0), [&] { return events_ != seen; });
    }
    waiting_ = false;
    touch();
  }
}

void MessageQueue::waitForMessage() {
  PresentBatch::endPaintCycle();
  touch();
  for (;;) {
    handleSends();
    InputRouter::instance().pump(this);
    auto lock = locked();
    if (!sends_.empty()) continue;
    // Only what came since the thread last looked at its queue counts, a timer falling due included.
    uint64_t now = Clock::nowMs();
    uint64_t due = UINT64_MAX;
    // Timers due at or before the last look were already visible then and do not count. Example:
    // with the last look at 1000, a timer due at 900 is ignored, and one due at 1200 wakes the
    // thread at 1200.
    for (const Timer& t : timers_)
      if (t.due > lookedAtMs_) due = std::min(due, t.due);
    // Returns without taking anything; the caller then retrieves the message itself.
    if (arrivals_ != lookedAt_ || due <= now) {
      lookedAt_ = arrivals_;
      lookedAtMs_ = now;
      return;
    }
    uint64_t seen = events_;
    waiting_ = true;
    if (due == UINT64_MAX)
      changed_.wait(lock, [&] { return events_ != seen; });
    else
      changed_.wait_until(lock, inMs(due - now), [&] { return events_ != seen; });
    waiting_ = false;
    touch();
  }
}

bool MessageQueue::waitForReply(const std::shared_ptr<SentMessage>& sent, UINT flags, UINT timeoutMs,
                                const std::shared_ptr<MessageQueue>& receiver) {
  bool block = (flags & SMTO_BLOCK) != 0;
  // The clock counts whole milliseconds, so one more keeps the wait from ending short of the timeout.
  uint64_t deadline = timeoutMs == INFINITE ? UINT64_MAX : Clock::nowMs() + timeoutMs + 1;
  // A sender that gives up says why, as every caller of a timed send asks GetLastError.
  auto withdraw = [&] {
    int expected = SentMessage::pending;
    sent->state.compare_exchange_strong(expected, SentMessage::withdrawn);
    SetLastError(ERROR_TIMEOUT);
    return false;
  };
  PresentBatch::endPaintCycle();
  // The answer often comes quickly, so a spin with no lock is tried first.
  if (spinBriefly([&] { return sent->state.load(std::memory_order_acquire) == SentMessage::done; }))
    return !sent->failed;
  for (;;) {
    // Without SMTO_BLOCK the sender keeps serving sends made to it, which keeps mutual sends from
    // deadlocking. With it, those sends wait until the reply comes.
    if (!block) handleSends();
    auto lock = locked();
    if (sent->state == SentMessage::done) return !sent->failed;
    if (!block && !sends_.empty()) continue;
    uint64_t now = Clock::nowMs();
    // Hang is checked on every pass, so a hung receiver aborts the wait before the deadline.
    if ((flags & SMTO_ABORTIFHUNG) && receiver->hung()) return withdraw();
    if (now >= deadline) {
      // Past the deadline, SMTO_NOTIMEOUTIFNOTHUNG keeps the wait going while the receiver still
      // pumps.
      if (!(flags & SMTO_NOTIMEOUTIFNOTHUNG) || receiver->hung()) return withdraw();
    }
    uint64_t seen = events_;
    // Wake at the deadline, and now and then to look at whether the receiver hangs.
    uint64_t wakeAt = std::min(deadline, now + 250);
    // Past the deadline, the minimum would lie in the past, so the thread polls every 250 ms.
    // Example: with the deadline 1000 ms away, it wakes at now+250 to check the hang again.
    if (now >= deadline) wakeAt = now + 250;
    // A sender blocked with SMTO_BLOCK is not counted as waiting, so it can itself be judged hung.
    waiting_ = !block;
    changed_.wait_until(lock, inMs(wakeAt - now), [&] { return events_ != seen; });
    waiting_ = false;
    touch();
  }
}

// Bit 0x80 of each keys_ entry means down and bit 0x01 is the toggle. Key codes of 256 and above
// are ignored.
void MessageQueue::noteInput(const MSG& message) {
  auto press = [&](int key) {
    // Example: the first press of a key whose toggle is off gives 0x81, repeated downs leave it at
    // 0x81, and the release leaves 0x01.
    if (!(keys_[key] & 0x80)) keys_[key] ^= 0x01;  // the toggle bit flips on each new press
    keys_[key] |= 0x80;
  };
  auto release = [&](int key) { keys_[key] &= static_cast<BYTE>(~0x80); };
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (message.wParam < 256) press(static_cast<int>(message.wParam));
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (message.wParam < 256) release(static_cast<int>(message.wParam));
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
      press(VK_LBUTTON);
      break;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      release(VK_LBUTTON);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
      press(VK_RBUTTON);
      break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
      release(VK_RBUTTON);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
      press(VK_MBUTTON);
      break;
    case WM_MBUTTONUP:
    case WM_NCMBUTTONUP:
      release(VK_MBUTTON);
      break;
    default:
      break;
  }
}

// Down gives 0xFF80, which as a SHORT is negative, as GetKeyState reports; bit 0 is the toggle.
// key & 0xFF keeps the index inside keys_.
SHORT MessageQueue::keyState(int key) const {
  BYTE state = keys_[key & 0xFF];
  return static_cast<SHORT>(((state & 0x80) ? 0xFF80 : 0) | (state & 0x01));
}

// The elapse is clamped to the user timer limits. A timer with the same window and id is reset in
// place instead of added. Window timers return 1 and thread timers return their id, so a thread
// timer asked for with id 0 never matches and always gets a fresh id.
UINT_PTR MessageQueue::setTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC procedure) {
  auto lock = locked();
  if (!alive_) return 0;
  UINT period = std::clamp<UINT>(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
  uint64_t due = Clock::nowMs() + period;
  for (Timer& t : timers_) {
    if (t.window == window && t.id == id && (window || id != 0)) {
      t.period = period;
      t.due = due;
      t.procedure = procedure;
      return window ? 1 : id;
    }
  }
  if (!window) {
    // Thread timers get an id of their own that no live thread timer has.
    do {
      // Ids cycle through 1 to 0x7FFF, skipping any held by a live thread timer.
      id = nextThreadTimerId_++;
      if (nextThreadTimerId_ > 0x7FFF) nextThreadTimerId_ = 1;
    } while (std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return !t.window && t.id == id; }));
  }
  timers_.push_back(Timer{window, id, period, due, procedure});
  // Wakes the owner so that a sleeping retrieve works out its wake time again.
  ++events_;
  changed_.notify_all();
  return window ? 1 : id;
}

// Window and id must both match exactly.
bool MessageQueue::killTimer(HWND window, UINT_PTR id) {
  auto lock = locked();
  auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.window == window && t.id == id; });
  if (it == timers_.end()) return false;
  timers_.erase(it);
  // A WM_TIMER of this timer is made only when retrieved, so none is left behind.
  return true;
}

bool MessageQueue::hasTimerProcedure(TIMERPROC procedure) {
  auto lock = locked();
  return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.procedure == procedure; });
}

// Only posted messages, input messages and timers are dropped; pending sends and paintCount_ are
// left as they are.
void MessageQueue::forgetWindow(HWND window) {
  auto lock = locked();
  auto gone = [&](const MSG& m) { return m.hwnd == window; };
  posted_.erase(std::remove_if(posted_.begin(), posted_.end(), gone), posted_.end());
  input_.erase(std::remove_if(input_.begin(), input_.end(), gone), input_.end());
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.window == window; }),
                timers_.end());
}

// Only an increase counts as an arrival and wakes the thread; a decrease just adjusts the count.
void MessageQueue::addPaint(int delta) {
  auto lock = locked();
  paintCount_ += delta;
  if (delta > 0) {
    ++arrivals_;
    ++events_;
    changed_.notify_all();
  }
}

// Raises events_ but not arrivals_, so retrieve looks again while waitForMessage goes back to
// waiting.
void MessageQueue::wake() {
  auto lock = locked();
  ++events_;
  changed_.notify_all();
}

// Once alive_ is false no send can be queued, so left is final. Each pending send fails with 0
// outside this lock, since completeSend locks the sender's queue.
void MessageQueue::shutdown() {
  std::deque<std::shared_ptr<SentMessage>> left;
  {
    auto lock = locked();
    alive_ = false;
    left.swap(sends_);
    posted_.clear();
    input_.clear();
    timers_.clear();
  }
  for (auto& sent : left) {
    int expected = SentMessage::pending;
    // Sends their senders have already withdrawn are skipped.
    if (!sent->state.compare_exchange_strong(expected, SentMessage::started)) continue;
    sent->failed = true;
    if (sent->sender)
      sent->sender->completeSend(*sent, 0);
    else
      sent->state = SentMessage::done;
  }
}

}  // namespace platform::user
