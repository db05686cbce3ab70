// trayer, a panel with an XEmbed tray, started on the X server this process points at (DISPLAY) at
// the top edge of the screen, aligned left or right; asked to end (SIGTERM) and reaped when it goes.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>

extern char** environ;

namespace testsupport {

class Trayer {
 public:
  explicit Trayer(const char* alignment) {
    std::string program = "trayer", edge = "--edge", top = "top", align = "--align", side = alignment;
    char* argv[] = {program.data(), edge.data(), top.data(), align.data(), side.data(), nullptr};
    if (posix_spawnp(&pid_, "trayer", nullptr, nullptr, argv, environ) != 0) pid_ = 0;
  }
  ~Trayer() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
  Trayer(const Trayer&) = delete;
  Trayer& operator=(const Trayer&) = delete;

  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = 0;
};

}  // namespace testsupport
