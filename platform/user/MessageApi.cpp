// Message retrieval, dispatching, posting and sending, within a thread and across threads, and timers.
#include <win/user.h>

#include "user/Clock.h"
#include "user/DisplayFollower.h"
#include "user/MessageQueue.h"
#include "user/QueueRegistry.h"
#include "user/WindowManager.h"

#include <win/sync.h>

#include <map>
#include <mutex>
#include <string>

using platform::user::Clock;
using platform::user::QueueRegistry;
using platform::user::SentMessage;
using platform::user::Window;
using platform::user::WindowManager;

namespace {

WindowManager& manager() { return WindowManager::instance(); }

// Returns a copy taken under the lock, so broadcasts can post and send without holding it.
std::vector<HWND> topLevelWindows() {
  auto guard = manager().lock();
  return manager().topLevels();
}

// The character a key gives, for the keys that type one; 0 for the others.
WCHAR characterOf(WPARAM key) {
  // Letters follow Shift alone, e.g. 'A' gives 'a' (65+32) unshifted; shifted digits type nothing
  // here.
  bool shift = GetKeyState(VK_SHIFT) < 0;
  if (key >= 'A' && key <= 'Z') return static_cast<WCHAR>(shift ? key : key + 32);
  if (key >= '0' && key <= '9' && !shift) return static_cast<WCHAR>(key);
  switch (key) {
    case VK_SPACE:
      return u' ';
    case VK_RETURN:
      return u'\r';
    case VK_BACK:
      return 8;
    case VK_TAB:
      return u'\t';
    case VK_ESCAPE:
      return 27;
    default:
      return 0;
  }
}

}  // namespace

// Waits until a message arrives and removes it; the result is 0 only for WM_QUIT and -1 for a null
// buffer.
BOOL WINAPI GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
  if (!message) return -1;
  QueueRegistry::current()->retrieve(message, window, filterMin, filterMax, PM_REMOVE, true);
  return message->message != WM_QUIT;
}

// Does not wait; the caller's remove flags decide whether the message stays queued.
BOOL WINAPI PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  if (!message) return FALSE;
  return QueueRegistry::current()->retrieve(message, window, filterMin, filterMax, removeFlags, false);
}

BOOL WINAPI WaitMessage() {
  QueueRegistry::current()->waitForMessage();
  return TRUE;
}

// Posts one WM_CHAR or WM_SYSCHAR per UTF-16 unit; a key down that types nothing still returns
// TRUE.
BOOL WINAPI TranslateMessage(const MSG* message) {
  if (!message) return FALSE;
  if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return FALSE;
  UINT kind = message->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  // The display's keyboard layout says what a key typed; without it the platform's own table does.
  std::optional<std::u16string> typed = platform::user::DisplayFollower::instance().typed(static_cast<unsigned>(message->wParam));
  if (typed) {
    for (char16_t c : *typed) manager().post(message->hwnd, kind, c, message->lParam, true, message->pt);
    return TRUE;
  }
  WCHAR c = characterOf(message->wParam);
  if (c) manager().post(message->hwnd, kind, c, message->lParam, true, message->pt);
  return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* message) {
  if (!message) return 0;
  if (message->message == WM_TIMER && message->lParam) {
    // Only procedures this thread registered with SetTimer are called; a forged pointer is ignored.
    auto procedure = reinterpret_cast<TIMERPROC>(message->lParam);
    if (!QueueRegistry::current()->hasTimerProcedure(procedure)) return 0;
    // The procedure gets the current tick as its time argument.
    procedure(message->hwnd, WM_TIMER, message->wParam, Clock::tick());
    return 0;
  }
  if (!message->hwnd) return 0;
  {
    auto guard = manager().lock();
    Window* w = manager().find(message->hwnd);
    // Messages for windows of other threads, or for unknown windows, are not dispatched and give
    // 0.
    if (!w || w->threadId != GetCurrentThreadId()) return 0;
  }
  return manager().callProcedure(message->hwnd, message->message, message->wParam, message->lParam);
}

BOOL WINAPI PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A null window makes it a thread message to the calling thread.
  if (!window) return PostThreadMessageW(GetCurrentThreadId(), message, wParam, lParam);
  if (window == HWND_BROADCAST) {
    // Each top-level window gets its own post; the result is TRUE whatever those posts return.
    for (HWND h : topLevelWindows()) manager().post(h, message, wParam, lParam, false, manager().cursorPosition());
    return TRUE;
  }
  return manager().post(window, message, wParam, lParam, false, manager().cursorPosition());
}

BOOL WINAPI PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  auto queue = QueueRegistry::forThread(threadId);
  if (!queue) return FALSE;
  // A thread message carries no window and is stamped with the current tick and cursor.
  return queue->post(MSG{nullptr, message, wParam, lParam, Clock::tick(), manager().cursorPosition()});
}

void WINAPI PostQuitMessage(int exitCode) { QueueRegistry::current()->postQuit(exitCode); }

LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (window == HWND_BROADCAST) {
    // Broadcast results are ignored and 0 is returned.
    for (HWND h : topLevelWindows()) manager().send(h, message, wParam, lParam);
    return 0;
  }
  return manager().send(window, message, wParam, lParam);
}

LRESULT WINAPI SendMessageTimeoutW(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags,
                                   UINT timeoutMs, PDWORD_PTR result) {
  // Cleared first, so on failure the caller sees 0.
  if (result) *result = 0;
  if (window == HWND_BROADCAST) {
    for (HWND h : topLevelWindows()) {
      LRESULT ignored;
      manager().send(h, message, wParam, lParam, flags, timeoutMs, &ignored);
    }
    return TRUE;
  }
  LRESULT answer = 0;
  if (!manager().send(window, message, wParam, lParam, flags, timeoutMs, &answer)) return 0;
  if (result) *result = static_cast<DWORD_PTR>(answer);
  return TRUE;
}

BOOL WINAPI SendNotifyMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<platform::user::MessageQueue> receiver;
  {
    auto guard = manager().lock();
    Window* w = manager().find(window);
    if (!w) return FALSE;
    // A window of the calling thread leaves receiver null and is served by a direct procedure
    // call; another thread's window gets a SentMessage through its queue.
    if (w->threadId != GetCurrentThreadId()) receiver = w->queue;
  }
  if (!receiver) {
    manager().callProcedure(window, message, wParam, lParam);
    return TRUE;
  }
  auto sent = std::make_shared<SentMessage>();
  sent->window = window;
  sent->message = message;
  sent->wParam = wParam;
  sent->lParam = lParam;
  return receiver->deliverSend(sent);
}

BOOL WINAPI InSendMessage() { return QueueRegistry::current()->inSend(); }

BOOL WINAPI ReplyMessage(LRESULT result) { return QueueRegistry::current()->reply(result); }

LONG WINAPI GetMessageTime() { return static_cast<LONG>(QueueRegistry::current()->lastMessageTime()); }

DWORD WINAPI GetMessagePos() { return QueueRegistry::current()->lastMessagePos(); }

UINT WINAPI RegisterWindowMessageW(LPCWSTR name) {
  static std::mutex mutex;
  static std::map<std::u16string, UINT> ids;
  // Names are folded to lower case for A to Z only, so "Foo" and "FOO" share one id.
  if (!name || !name[0]) return 0;
  std::u16string key(name);
  for (char16_t& c : key)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  std::lock_guard lock(mutex);
  auto it = ids.find(key);
  if (it != ids.end()) return it->second;
  // Ids are handed out in registration order from 0xC000; after 16384 names the next would be
  // 0x10000, so 0 is returned.
  UINT id = 0xC000 + static_cast<UINT>(ids.size());
  if (id > 0xFFFF) return 0;
  ids.emplace(key, id);
  return id;
}

// A window's timer lives on that window's queue, which can belong to another thread; a window-less
// timer lives on the calling thread's queue.
UINT_PTR WINAPI SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC procedure) {
  std::shared_ptr<platform::user::MessageQueue> queue;
  if (window) {
    auto guard = manager().lock();
    Window* w = manager().find(window);
    if (!w || !w->queue) return 0;
    queue = w->queue;
  } else {
    queue = QueueRegistry::current();
  }
  UINT_PTR answer = queue->setTimer(window, id, elapseMs, procedure);
  // For a window a successful call returns the caller's id, or 1 when that id is 0; e.g. id 7
  // gives 7. Without a window the queue's own answer is returned.
  return window ? (answer ? (id ? id : 1) : 0) : answer;
}

BOOL WINAPI KillTimer(HWND window, UINT_PTR id) {
  std::shared_ptr<platform::user::MessageQueue> queue;
  // The queue is chosen as in SetTimer, so a window's timer is removed from that window's queue.
  if (window) {
    auto guard = manager().lock();
    Window* w = manager().find(window);
    if (!w || !w->queue) return FALSE;
    queue = w->queue;
  } else {
    queue = QueueRegistry::current();
  }
  return queue->killTimer(window, id);
}
