// A private X server for GoogleTest fixtures: starts Xvfb on a free display number (-displayfd, no
// TCP), optionally with openbox as window manager, points this process at it (DISPLAY set) and puts
// everything back when it goes out of scope, ending openbox and the server.
//
//   XvfbServer x;                          // or XvfbServer x(XvfbServer::Openbox);
//   ASSERT_TRUE(x.ready()) << x.problem();
//   std::string title = x.run("xprop -id 0x400001 _NET_WM_NAME");
//
// The helpers are started with PR_SET_PDEATHSIG, so they end with the test program even when it
// crashes or is killed. run() executes a shell command against the server and returns its standard
// output; child processes started meanwhile inherit DISPLAY and reach the same server.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/KillAndReap.h"

class XvfbServer {
 public:
  enum WindowManager { NoWindowManager, Openbox };

  explicit XvfbServer(WindowManager manager = NoWindowManager, const std::string& screen = "1024x768x24") {
    const char* display = ::getenv("DISPLAY");
    if (display) savedDisplay_ = display;
    startServer(screen);
    if (ready() && manager == Openbox) startOpenbox();
  }

  ~XvfbServer() {
    stop(openbox_);
    stop(server_);
    if (!openboxConfig_.empty()) ::unlink(openboxConfig_.c_str());
    if (savedDisplay_) ::setenv("DISPLAY", savedDisplay_->c_str(), 1);
    else ::unsetenv("DISPLAY");
  }

  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool ready() const { return !display_.empty() && problem_.empty(); }
  const std::string& problem() const { return problem_; }
  // The display name, e.g. ":3".
  const std::string& display() const { return display_; }
  pid_t serverPid() const { return server_; }

  // Runs a shell command with DISPLAY pointing at this server; its standard output, trailing newline removed.
  std::string run(const std::string& command) const {
    std::string full = "DISPLAY=" + display_ + " " + command;
    FILE* pipe = ::popen(full.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    ::pclose(pipe);
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  // Waits until run(command) prints something containing `expected`; false after `milliseconds`.
  bool waitForOutput(const std::string& command, const std::string& expected, int milliseconds = 5000) const {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
      if (run(command).find(expected) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < until);
    return false;
  }

  // Ends the server now (to test what clients do when it goes away); the destructor then does nothing more.
  void killServer() { stop(server_); }

 private:
  // Forks and execs argv with stdout/stderr to /dev/null (except `keepFd`); the child dies with its parent.
  static pid_t spawn(std::vector<std::string> args, int keepFd = -1) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t parent = ::getpid();
    pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (::getppid() != parent) ::_exit(127);
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0) {
      ::dup2(null, 0);
      ::dup2(null, 1);
      ::dup2(null, 2);
    }
    for (int fd = 3; fd < 1024; ++fd)
      if (fd != keepFd) ::close(fd);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }

  static void stop(pid_t& pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 300; ++i) {  // three seconds, then no more asking
      pid_t r = ::waitpid(pid, &status, WNOHANG);
      if (r == pid || (r < 0 && errno != EINTR)) {
        pid = 0;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    testsupport::killAndReap(pid);
  }

  void startServer(const std::string& screen) {
    int fds[2];
    if (::pipe(fds) != 0) {
      problem_ = "pipe";
      return;
    }
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    server_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset", "-screen", "0",
                     screen},
                    fds[1]);
    ::close(fds[1]);
    if (server_ < 0) {
      server_ = 0;
      ::close(fds[0]);
      problem_ = "cannot start Xvfb";
      return;
    }
    // The server writes its display number once it accepts connections.
    std::string number;
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{fds[0], POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char c;
      ssize_t n = ::read(fds[0], &c, 1);
      if (n <= 0 || c == '\n') break;
      number += c;
    }
    ::close(fds[0]);
    if (number.empty()) {
      problem_ = "Xvfb did not report a display number";
      return;
    }
    display_ = ":" + number;
    ::setenv("DISPLAY", display_.c_str(), 1);
  }

  // The system's openbox configuration without the iconify animation: while it runs, the window
  // manager's answers to a quick minimize and restore depend on the machine's load. The user's own
  // configuration is never read, so every machine runs the tests with the same window manager.
  std::string writeOpenboxConfig() {
    std::FILE* in = std::fopen("/etc/xdg/openbox/rc.xml", "r");
    if (!in) return {};
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
    std::fclose(in);
    const std::string on = "<animateIconify>yes</animateIconify>";
    if (size_t at = text.find(on); at != std::string::npos)
      text.replace(at, on.size(), "<animateIconify>no</animateIconify>");
    const char* tmp = ::getenv("TMPDIR");
    std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/vesper-openbox-XXXXXX";
    int fd = ::mkstemp(path.data());
    if (fd < 0) return {};
    bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    if (!written) {
      ::unlink(path.c_str());
      return {};
    }
    return path;
  }

  void startOpenbox() {
    openboxConfig_ = writeOpenboxConfig();
    std::vector<std::string> args{"openbox", "--sm-disable"};
    if (!openboxConfig_.empty()) args.insert(args.end(), {"--config-file", openboxConfig_});
    openbox_ = spawn(args);
    if (openbox_ < 0) {
      openbox_ = 0;
      problem_ = "cannot start openbox";
      return;
    }
    // Ready once it has claimed the screen as an EWMH window manager and set up its desktop.
    if (!waitForOutput("xprop -root _NET_SUPPORTING_WM_CHECK", "window id", 20000) ||
        !waitForOutput("xprop -root _NET_WORKAREA", "=", 20000))
      problem_ = "openbox did not take the screen";
  }

  pid_t server_ = 0;
  pid_t openbox_ = 0;
  std::string openboxConfig_;
  std::string display_;
  std::string problem_;
  std::optional<std::string> savedDisplay_;
};
