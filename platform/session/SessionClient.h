// Asks one other process of the session a question over its socket. A socket whose listener has
// gone (the process was killed) is removed; a listener of another uid is not believed.
#pragma once

#include "session/SessionProtocol.h"

#include <sys/types.h>

#include <vector>

namespace platform::session {

class SessionClient {
 public:
  enum class Outcome { answered, unreachable, lost };

  // Sends the request to `process` and reads the reply. While it waits, and unless `block`, the
  // calling thread keeps handling messages sent to its own windows, so two processes sending to each
  // other never deadlock. `limitMs` (0: none) bounds the wait for a peer that never answers.
  static Outcome ask(pid_t process, const Request& request, ReplyHeader& reply, std::vector<WindowRecord>* records,
                     bool block, uint32_t limitMs);
};

}  // namespace platform::session
