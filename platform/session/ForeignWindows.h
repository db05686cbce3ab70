// The calls of the window system on windows of other processes of the session: listing, describing,
// sending, posting, and waiting for another process to be idle for input. Only messages whose
// parameters are plain values cross processes: one that carries an address of this process is
// refused with ERROR_INVALID_PARAMETER and never passed on.
#pragma once

#include "session/SessionProtocol.h"

#include <win/user.h>

#include <sys/types.h>

#include <optional>
#include <vector>

namespace platform::session {

class ForeignWindows {
 public:
  // The top-level windows of every other process, process by process in the order they first owned
  // a window, each process's windows top first.
  static std::vector<WindowRecord> list();
  // One window of another process; nothing when it (or its process) is gone.
  static std::optional<WindowRecord> describe(HWND window);
  // False when the window is gone, the send timed out or was refused; the last error says which.
  static bool send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                   LRESULT* result);
  static bool post(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // WaitForInputIdle on another process: 0, WAIT_TIMEOUT or WAIT_FAILED.
  static DWORD waitForInputIdle(pid_t process, DWORD timeoutMs);

  // Whether a message may cross to another process with these parameters.
  static bool crossesProcesses(UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace platform::session
