#include "session/ForeignWindows.h"

#include "session/SessionClient.h"
#include "session/SessionDirectory.h"
#include "session/WindowHandle.h"

#include <win/error.h>
#include <win/sync.h>
#include <win/thread.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace platform::session {

namespace {

// System messages whose parameters are numbers, handles or flags; every other system message
// carries or may carry an address and stays in its process.
constexpr UINT plainSystemMessages[] = {
    WM_NULL,        WM_MOVE,          WM_SIZE,          WM_ACTIVATE,      WM_SETFOCUS,     WM_KILLFOCUS,
    WM_ENABLE,      WM_SETREDRAW,     WM_GETTEXTLENGTH, WM_CLOSE,         WM_QUERYENDSESSION, WM_QUIT,
    WM_ENDSESSION,  WM_SHOWWINDOW,    WM_ACTIVATEAPP,   WM_CANCELMODE,    WM_COMMAND,      WM_SYSCOMMAND,
    WM_HOTKEY,      WM_POWERBROADCAST, WM_DRAWCLIPBOARD, WM_CHANGECBCHAIN, WM_CAPTURECHANGED, WM_ENTERSIZEMOVE,
    WM_EXITSIZEMOVE};

bool plainSystemMessage(UINT message, LPARAM lParam) {
  if (message >= WM_KEYFIRST && message <= WM_KEYLAST) return true;
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) return true;
  if (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK) return true;
  // A timer message names a procedure of the sender only when lParam is set.
  if (message == WM_TIMER) return lParam == 0;
  return std::find(std::begin(plainSystemMessages), std::end(plainSystemMessages), message) !=
         std::end(plainSystemMessages);
}

// Whether a value is an address in this process's memory: a pointer the receiver could not follow.
bool isOwnAddress(uintptr_t value) {
  if (value < 0x10000) return false;
  static const uintptr_t page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  unsigned char resident = 0;
  // mincore fails with ENOMEM exactly where nothing is mapped.
  return ::mincore(reinterpret_cast<void*>(value & ~(page - 1)), 1, &resident) == 0;
}

bool refuse(DWORD error) {
  SetLastError(error);
  return false;
}

std::optional<WindowRecord> fromProcess(const std::vector<WindowRecord>& records, pid_t process) {
  for (const WindowRecord& r : records)
    if (processOf(reinterpret_cast<HWND>(static_cast<uintptr_t>(r.window))) == process) return r;
  return std::nullopt;
}

}  // namespace

bool ForeignWindows::crossesProcesses(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message < WM_USER) return plainSystemMessage(message, lParam);
  // Messages of the classes and the application: their meaning is the receiver's, so an address of
  // the sender is what gives a pointer away.
  return !isOwnAddress(static_cast<uintptr_t>(wParam)) && !isOwnAddress(static_cast<uintptr_t>(lParam));
}

std::vector<WindowRecord> ForeignWindows::list() {
  std::vector<WindowRecord> all;
  for (pid_t process : SessionDirectory::peers()) {
    Request request;
    request.kind = static_cast<uint32_t>(RequestKind::list);
    ReplyHeader reply;
    std::vector<WindowRecord> records;
    if (SessionClient::ask(process, request, reply, &records, true, 5000) != SessionClient::Outcome::answered) continue;
    // A process answers only for its own windows.
    for (WindowRecord& r : records)
      if (processOf(reinterpret_cast<HWND>(static_cast<uintptr_t>(r.window))) == process &&
          r.processId == static_cast<uint32_t>(process))
        all.push_back(std::move(r));
  }
  return all;
}

std::optional<WindowRecord> ForeignWindows::describe(HWND window) {
  if (!isForeign(window)) return std::nullopt;
  Request request;
  request.kind = static_cast<uint32_t>(RequestKind::describe);
  request.window = reinterpret_cast<uintptr_t>(window);
  ReplyHeader reply;
  std::vector<WindowRecord> records;
  pid_t process = processOf(window);
  if (SessionClient::ask(process, request, reply, &records, true, 5000) != SessionClient::Outcome::answered ||
      reply.status != static_cast<uint32_t>(ReplyStatus::ok))
    return std::nullopt;
  return fromProcess(records, process);
}

bool ForeignWindows::send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                          LRESULT* result) {
  *result = 0;
  if (!isForeign(window)) return refuse(ERROR_INVALID_WINDOW_HANDLE);
  if (!crossesProcesses(message, wParam, lParam)) return refuse(ERROR_INVALID_PARAMETER);
  Request request;
  request.kind = static_cast<uint32_t>(RequestKind::send);
  request.window = reinterpret_cast<uintptr_t>(window);
  request.message = message;
  request.wParam = wParam;
  request.lParam = lParam;
  request.flags = flags;
  request.timeoutMs = timeoutMs;
  // The receiving process keeps the time limit; this one only stops waiting for a process that
  // answers nothing at all well after it.
  bool limited = timeoutMs != INFINITE && !(flags & SMTO_NOTIMEOUTIFNOTHUNG);
  uint32_t limit = limited ? timeoutMs + 2000 : 0;
  ReplyHeader reply;
  switch (SessionClient::ask(processOf(window), request, reply, nullptr, (flags & SMTO_BLOCK) != 0, limit)) {
    case SessionClient::Outcome::unreachable:
      return refuse(ERROR_INVALID_WINDOW_HANDLE);
    case SessionClient::Outcome::lost:
      return refuse(ERROR_TIMEOUT);
    case SessionClient::Outcome::answered:
      break;
  }
  switch (static_cast<ReplyStatus>(reply.status)) {
    case ReplyStatus::ok:
      *result = static_cast<LRESULT>(reply.result);
      return true;
    case ReplyStatus::timedOut:
      return refuse(ERROR_TIMEOUT);
    case ReplyStatus::noWindow:
      return refuse(ERROR_INVALID_WINDOW_HANDLE);
    default:
      return refuse(ERROR_INVALID_PARAMETER);
  }
}

bool ForeignWindows::post(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!isForeign(window)) return refuse(ERROR_INVALID_WINDOW_HANDLE);
  if (!crossesProcesses(message, wParam, lParam)) return refuse(ERROR_INVALID_PARAMETER);
  Request request;
  request.kind = static_cast<uint32_t>(RequestKind::post);
  request.window = reinterpret_cast<uintptr_t>(window);
  request.message = message;
  request.wParam = wParam;
  request.lParam = lParam;
  ReplyHeader reply;
  if (SessionClient::ask(processOf(window), request, reply, nullptr, true, 5000) != SessionClient::Outcome::answered ||
      reply.status != static_cast<uint32_t>(ReplyStatus::ok))
    return refuse(ERROR_INVALID_WINDOW_HANDLE);
  return true;
}

DWORD ForeignWindows::waitForInputIdle(pid_t process, DWORD timeoutMs) {
  Request request;
  request.kind = static_cast<uint32_t>(RequestKind::waitIdle);
  request.timeoutMs = timeoutMs;
  ReplyHeader reply;
  uint32_t limit = timeoutMs == INFINITE ? 0 : timeoutMs + 2000;
  switch (SessionClient::ask(process, request, reply, nullptr, false, limit)) {
    case SessionClient::Outcome::unreachable:
      // A process without windows has no socket: nothing to wait for.
      return 0;
    case SessionClient::Outcome::lost:
      SetLastError(ERROR_INVALID_HANDLE);
      return WAIT_FAILED;
    case SessionClient::Outcome::answered:
      break;
  }
  return reply.status == static_cast<uint32_t>(ReplyStatus::ok) ? 0 : WAIT_TIMEOUT;
}

}  // namespace platform::session
