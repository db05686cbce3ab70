// The window process of WindowProcess.h: the one test the program runs when started in that role.
// It ends the process when its window closes; in an ordinary run it does nothing. Included by one
// source file of each test program that starts window processes.
#pragma once

#include <win/error.h>
#include <win/sync.h>
#include <win/thread.h>
#include <win/user.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace window_process_role {

inline int logFd = -1;

inline void note(const std::string& line) {
  std::string text = line + "\n";
  if (::write(logFd, text.data(), text.size()) < 0) std::_Exit(3);
}

inline LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_USER + 3:
      note("wake " + std::to_string(GetCurrentThreadId()));
      return static_cast<LRESULT>(GetCurrentThreadId());
    case WM_USER + 7:
      note("user7 " + std::to_string(wParam) + " " + std::to_string(lParam));
      return 0;
    case WM_CLOSE:
      note("bye");
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

inline void windowThread() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = procedure;
  wc.lpszClassName = u"VesperSessionTestWindow";
  RegisterClassW(&wc);
  const char* given = std::getenv("VESPER_SESSION_TEST_TITLE");
  std::u16string title = given ? std::u16string(given, given + std::strlen(given)) : u"Tarn Vesper";
  HWND window = CreateWindowExW(0, u"VesperSessionTestWindow", title.c_str(), WS_OVERLAPPEDWINDOW, 10, 10, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOW);
  // "<modifiers> <key>": the window holds that hot key too.
  if (const char* hotKey = std::getenv("VESPER_SESSION_TEST_HOTKEY")) {
    unsigned modifiers = 0, key = 0;
    if (std::sscanf(hotKey, "%u %u", &modifiers, &key) == 2)
      note(RegisterHotKey(window, 1, modifiers, key) ? "hotkey held" : "hotkey refused " + std::to_string(GetLastError()));
  }
  note("ready " + std::to_string(reinterpret_cast<uintptr_t>(window)) + " " + std::to_string(GetCurrentThreadId()));
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
}

}  // namespace window_process_role

TEST(WindowProcessRole, Runs) {
  const char* r = std::getenv("VESPER_SESSION_TEST_ROLE");
  if (!r || std::strcmp(r, "window") != 0) GTEST_SKIP() << "only in the window process";
  using namespace window_process_role;
  logFd = ::open(std::getenv("VESPER_SESSION_TEST_LOG"), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (logFd < 0) std::_Exit(2);
  std::thread(windowThread).join();
  std::exit(0);
}
