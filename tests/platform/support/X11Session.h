// The fixture of tests that put the platform's windows on a real X server: one private Xvfb (with or
// without openbox) for the whole test program, opened as the process's display before any window is
// made, and helpers that pump messages while they wait for the server, the window manager or the
// tools (xdotool, xprop, xwininfo, wmctrl) to have done their part.
#pragma once

#include "display/DisplaySelection.h"
#include "display/x11/X11Display.h"
#include "platform/support/UiSupport.h"
#include "support/XvfbServer.h"

#include <win/user.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

namespace x11support {

class X11Session : public ::testing::Environment {
 public:
  explicit X11Session(XvfbServer::WindowManager manager) : manager_(manager) {}

  void SetUp() override {
    server_ = std::make_unique<XvfbServer>(manager_);
    ASSERT_TRUE(server_->ready()) << server_->problem();
    setenv("VESPER_DISPLAY", "x11", 1);
    ASSERT_TRUE(platform::display::DisplaySelection::available());
    ASSERT_STREQ("x11", platform::display::DisplaySelection::current().name());
  }
  // The server stays up until the program ends, since the display is the process's for its whole
  // life; it is ended with the program (the fixture's helpers die with their parent), after the
  // display's connection, so the program does not report a lost server on its way out.
  void TearDown() override { kept_ = server_.release(); }

  static XvfbServer& server() { return instance()->server_ ? *instance()->server_ : *kept_; }
  static X11Session*& instance() {
    static X11Session* session = nullptr;
    return session;
  }

 private:
  XvfbServer::WindowManager manager_;
  std::unique_ptr<XvfbServer> server_;
  static inline XvfbServer* kept_ = nullptr;  // still reachable at exit, so not reported as leaked
};

// Registers the session for the test program; call from a namespace-scope initializer.
inline bool useX11Session(XvfbServer::WindowManager manager) {
  X11Session::instance() = new X11Session(manager);
  ::testing::AddGlobalTestEnvironment(X11Session::instance());
  return true;
}

inline platform::display::x11::X11Display& display() {
  return dynamic_cast<platform::display::x11::X11Display&>(platform::display::DisplaySelection::current());
}

inline std::string xid(HWND window) {
  char text[32];
  std::snprintf(text, sizeof text, "0x%x", display().xWindow(reinterpret_cast<uintptr_t>(window)));
  return text;
}

inline std::string run(const std::string& command) { return X11Session::server().run(command); }

inline void pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Pumps this thread's messages until the condition holds; false after `milliseconds`.
template <typename Condition>
bool pumpUntil(Condition condition, int milliseconds = 5000) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    pump();
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Runs a tool while this thread keeps pumping (the tool may wait for the windows to answer).
inline std::string runPumping(const std::string& command) {
  std::string out;
  bool done = false;
  std::thread worker([&] {
    out = run(command);
    done = true;
  });
  pumpUntil([&] { return done; }, 20000);
  worker.join();
  return out;
}

// Waits, pumping, until a tool's output contains `expected`.
inline bool pumpUntilOutput(const std::string& command, const std::string& expected, int milliseconds = 5000) {
  return pumpUntil([&] { return run(command).find(expected) != std::string::npos; }, milliseconds);
}

// A recorded window shown on the X server, destroyed at the end of the scope.
struct Shown {
  uisupport::Recorder recorder;
  HWND window = nullptr;
  Shown(DWORD style, int x, int y, int width, int height) {
    window = recorder.create(style, x, y, width, height);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    EXPECT_TRUE(pumpUntilOutput("xwininfo -id " + xid(window), "IsViewable")) << "mapped";
  }
  ~Shown() {
    if (IsWindow(window)) DestroyWindow(window);
    pump();
  }
};

}  // namespace x11support
