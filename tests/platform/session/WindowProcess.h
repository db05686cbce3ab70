// Another real process with a window, for the tests of windows across processes: the test program
// starts itself again with VESPER_SESSION_TEST_ROLE=window, and that copy opens the headless display,
// makes a visible window with the title it is given on a thread of its own and reports each message of
// interest as a line in its log ("ready <window> <thread>", "wake <thread>", "user7", "bye").
// All copies share one fresh session directory made for the test program.
#pragma once

#include <win/user.h>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/KillAndReap.h"

extern char** environ;

namespace sessiontest {

inline std::string readText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The session directory of this test program and of the processes it starts.
inline const std::string& sessionDirectory() {
  static const std::string dir = [] {
    const char* given = getenv("VESPER_RUNTIME_DIR");
    if (given && *given) return std::string(given);
    static char pattern[] = "/tmp/vesper-session-test-XXXXXX";
    std::string made = mkdtemp(pattern) ? std::string(pattern) + "/run" : std::string();
    setenv("VESPER_RUNTIME_DIR", made.c_str(), 1);
    // The scratch folder goes when the test program ends.
    std::atexit([] { std::filesystem::remove_all(pattern); });
    return made;
  }();
  return dir;
}

// Chosen before any test runs, so that no call of the window system decides without it.
inline const bool sessionDirectoryChosen = !sessionDirectory().empty();

class WindowProcess {
 public:
  // `title`: the window's title (ASCII).
  // `hotKey`: "<modifiers> <key>" for a hot key the window registers ("hotkey held" in the log).
  // `display`: the VESPER_DISPLAY of the process.
  // `program`: the executable to start (this test program unless given), `role` the role it plays.
  explicit WindowProcess(const std::string& title = "Tarn Vesper", const std::string& hotKey = "",
                         const std::string& display = "headless", const std::string& program = "/proc/self/exe",
                         const std::string& role = "window") {
    char pattern[] = "/tmp/vesper-window-process-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd >= 0) ::close(fd);
    log_ = pattern;
    sessionDirectory();
    std::string self = program, filter = role == "window" ? "--gtest_filter=WindowProcessRole.Runs"
                                                          : "--gtest_filter=*Role*";
    char* argv[] = {self.data(), filter.data(), nullptr};
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "VESPER_DISPLAY=", 15) != 0) env.push_back(*e);
    env.push_back("VESPER_SESSION_TEST_ROLE=" + role);
    env.push_back("VESPER_SESSION_TEST_LOG=" + log_);
    env.push_back("VESPER_DISPLAY=" + display);
    env.push_back("VESPER_SESSION_TEST_TITLE=" + title);
    if (!hotKey.empty()) env.push_back("VESPER_SESSION_TEST_HOTKEY=" + hotKey);
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, self.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~WindowProcess() {
    kill();
    ::unlink(log_.c_str());
  }
  WindowProcess(const WindowProcess&) = delete;
  WindowProcess& operator=(const WindowProcess&) = delete;

  pid_t pid() const { return pid_; }
  std::string log() const { return readText(log_); }

  // Waits for a line of the log that starts with `prefix` and answers it, or "" after five seconds.
  // The empty prefix takes the first line.
  std::string waitForLine(const std::string& prefix) const {
    for (int i = 0; i < 500; ++i) {
      std::istringstream lines(log());
      for (std::string line; std::getline(lines, line);)
        if (line.rfind(prefix, 0) == 0) return line;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }

  // Kills and reaps the process.
  void kill() { testsupport::killAndReap(pid_); }

 private:
  pid_t pid_ = 0;
  std::string log_;
};

}  // namespace sessiontest
