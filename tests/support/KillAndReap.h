// Ending a child process a test started: killed outright, then waited for so that no zombie is left
// and its id is free again; the id given is cleared, so a second call does nothing.
#pragma once

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>

namespace testsupport {

inline void killAndReap(pid_t& pid) {
  if (pid <= 0) return;
  ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  pid = 0;
}

}  // namespace testsupport
