// A child process for the process tests: /bin/sleep, started with an argument vector and always
// killed and reaped at the end of the test.
#pragma once

#include <spawn.h>
#include <unistd.h>

#include <string>

#include "support/KillAndReap.h"

extern char** environ;

class ChildProcess {
 public:
  explicit ChildProcess(std::string program = "/bin/sleep") {
    std::string seconds = "60";
    char* argv[] = {program.data(), seconds.data(), nullptr};
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv, environ) != 0) pid_ = 0;
  }
  ~ChildProcess() { end(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }

  // The id of a child that has ended and been reaped: no process has it, for now.
  static pid_t endedId() {
    ChildProcess child;
    pid_t id = child.pid();
    child.end();
    return id;
  }

  // Kills and reaps the child; afterwards its id may name another process.
  void end() { testsupport::killAndReap(pid_); }

 private:
  pid_t pid_ = 0;
};
