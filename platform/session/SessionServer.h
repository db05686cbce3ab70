// This process's end of the session: once it owns a top-level window it listens on its socket in
// the session directory and answers other processes of the same user about its windows, delivering
// the messages they send and post on the windows' own threads. A peer of another uid is refused.
// The socket is removed when the process ends normally; a killed process leaves a stale one that
// the others remove.
#pragma once

#include "session/SessionProtocol.h"

#include <win/user.h>

#include <sys/types.h>

#include <vector>

namespace platform::session {

class SessionServer {
 public:
  // Starts listening; later calls, and calls without a session directory, do nothing.
  static void ensureListening();
  // Whether this process listens now.
  static bool listening();

  // What the server answers about this process's windows, also used for the local half of the calls.
  static std::vector<WindowRecord> localWindows();
  static bool describeLocal(HWND window, WindowRecord& record);
  // True once every thread with windows waits for input; at once for a process without windows.
  static bool inputIdle();
};

}  // namespace platform::session
