// Windows of another real process: found by title among all the session's windows, described,
// woken with a send that arrives on that process's window thread, posted to; a killed process
// leaves no answer behind; messages that carry an address of the sender never leave it.
#include "WindowProcess.h"
#include "WindowProcessRole.h"

#include "session/SessionDirectory.h"

#include <win/crt.h>
#include <win/error.h>
#include <win/process.h>
#include <win/thread.h>
#include <win/user.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

using sessiontest::WindowProcess;

struct Search {
  DWORD processId;
  const char16_t* productTitle;
  HWND found;
};

// The search a second start of the program makes: a window of that process whose title is a prefix
// of the product title, ignoring case.
BOOL CALLBACK checkWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId) return TRUE;
  char16_t title[512];
  int length = GetWindowTextW(window, title, 512);
  if (length <= 0 || lstrlenW(search->productTitle) < length) return TRUE;
  for (int i = 0; i < length; ++i) {
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    if (lower(title[i]) != lower(search->productTitle[i])) return TRUE;
  }
  search->found = window;
  return FALSE;
}

HWND findWindowOf(pid_t process) {
  Search search{static_cast<DWORD>(process), u"TARN VESPER - Sleep and Shut Down", nullptr};
  EnumWindows(checkWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// "ready <window> <thread>" from the other process's log.
void readyLine(const WindowProcess& other, HWND* window, DWORD* thread) {
  std::string line = other.waitForLine("ready ");
  ASSERT_FALSE(line.empty()) << other.log();
  unsigned long long w = 0;
  unsigned long t = 0;
  ASSERT_EQ(std::sscanf(line.c_str(), "ready %llu %lu", &w, &t), 2);
  *window = reinterpret_cast<HWND>(static_cast<uintptr_t>(w));
  *thread = static_cast<DWORD>(t);
}

TEST(ForeignWindowTest, TheSecondProcessFindsTheFirstsWindowByTitleAndWakesItOnItsWindowThread) {
  WindowProcess first;
  ASSERT_GT(first.pid(), 0);
  HWND reported = nullptr;
  DWORD windowThread = 0;
  readyLine(first, &reported, &windowThread);
  ASSERT_NE(windowThread, static_cast<DWORD>(first.pid()));  // a thread of its own, not the main one

  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, static_cast<DWORD>(first.pid()));
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(WaitForInputIdle(process, INFINITE), 0u);
  CloseHandle(process);

  HWND found = findWindowOf(first.pid());
  ASSERT_EQ(found, reported);
  EXPECT_TRUE(IsWindow(found));
  EXPECT_TRUE(IsWindowVisible(found));
  DWORD owner = 0;
  EXPECT_EQ(GetWindowThreadProcessId(found, &owner), windowThread);
  EXPECT_EQ(owner, static_cast<DWORD>(first.pid()));
  EXPECT_EQ(GetWindowTextLengthW(found), 11);

  DWORD_PTR result = 0;
  ASSERT_TRUE(SendMessageTimeoutW(found, WM_USER + 3, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG,
                                  3000, &result));
  EXPECT_EQ(result, windowThread);
  EXPECT_EQ(first.waitForLine("wake "), "wake " + std::to_string(windowThread));

  // A post arrives too, with its plain values.
  EXPECT_TRUE(PostMessageW(found, WM_USER + 7, 5, -6));
  EXPECT_EQ(first.waitForLine("user7"), "user7 5 -6");
  // Its styles can be read, and a command sent to it takes effect there.
  EXPECT_FALSE(IsIconic(found));
  EXPECT_EQ(SendMessageW(found, WM_SYSCOMMAND, SC_MINIMIZE, 0), 0);
  EXPECT_TRUE(IsIconic(found));
  EXPECT_EQ(GetWindowLongPtrW(found, GWLP_USERDATA), 0);
  // And a plain send without a time limit.
  EXPECT_EQ(SendMessageW(found, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(first.waitForLine("bye"), "bye");
}

TEST(ForeignWindowTest, FindWindowFindsAWindowOfAnotherProcessByClassAndTitle) {
  WindowProcess first("Vesper Finder");
  HWND window = nullptr;
  DWORD thread = 0;
  readyLine(first, &window, &thread);
  EXPECT_EQ(FindWindowW(u"vespersessiontestwindow", nullptr), window);
  EXPECT_EQ(FindWindowW(nullptr, u"VESPER FINDER"), window);
  EXPECT_EQ(FindWindowW(u"VesperSessionTestWindow", u"Vesper Finder"), window);
  EXPECT_EQ(FindWindowW(u"VesperSessionTestWindow", u"Vesper"), nullptr);
  EXPECT_EQ(FindWindowW(u"NoSuchClass", nullptr), nullptr);
}

TEST(ForeignWindowTest, AKilledProcessLeavesNoStaleAnswer) {
  WindowProcess first;
  HWND window = nullptr;
  DWORD thread = 0;
  readyLine(first, &window, &thread);
  ASSERT_EQ(findWindowOf(first.pid()), window);
  pid_t gone = first.pid();
  std::string socket = platform::session::SessionDirectory::socketOf(gone);
  ASSERT_TRUE(std::filesystem::exists(socket));
  first.kill();

  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window));
  DWORD owner = 1;
  EXPECT_EQ(GetWindowThreadProcessId(window, &owner), 0u);
  DWORD_PTR result = 7;
  SetLastError(0);
  EXPECT_FALSE(SendMessageTimeoutW(window, WM_USER + 3, 0, 0, SMTO_ABORTIFHUNG, 3000, &result));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_EQ(result, 0u);
  EXPECT_FALSE(PostMessageW(window, WM_USER + 7, 0, 0));
  EXPECT_EQ(findWindowOf(gone), nullptr);
  // The stale socket has been removed by the look-ups.
  EXPECT_FALSE(std::filesystem::exists(socket));
}

TEST(ForeignWindowTest, MessagesCarryingAnAddressOfTheSenderAreRefused) {
  WindowProcess first;
  HWND window = nullptr;
  DWORD thread = 0;
  readyLine(first, &window, &thread);
  int local[4] = {1, 2, 3, 4};
  struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
  };
  const Case refused[] = {
      {WM_SETTEXT, 0, reinterpret_cast<LPARAM>(u"Other")},
      {WM_GETTEXT, 16, reinterpret_cast<LPARAM>(local)},
      {WM_USER + 1, reinterpret_cast<WPARAM>(local), 0},
      {WM_USER + 7, 0, reinterpret_cast<LPARAM>(&local[2])},
      {WM_TIMER, 1, reinterpret_cast<LPARAM>(&checkWindow)},
      {WM_CREATE, 0, 0},
  };
  for (const Case& c : refused) {
    SetLastError(0);
    DWORD_PTR result = 0;
    EXPECT_FALSE(SendMessageTimeoutW(window, c.message, c.wParam, c.lParam, SMTO_NORMAL, 1000, &result)) << c.message;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.message;
    SetLastError(0);
    EXPECT_FALSE(PostMessageW(window, c.message, c.wParam, c.lParam)) << c.message;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.message;
  }
  // Nothing arrived, and the window kept its title.
  char16_t title[32];
  EXPECT_EQ(GetWindowTextW(window, title, 32), 11);
  EXPECT_EQ(std::u16string(title), u"Tarn Vesper");
  EXPECT_TRUE(PostMessageW(window, WM_USER + 7, 1, 2));
  EXPECT_EQ(first.waitForLine("user7"), "user7 1 2");
}

TEST(ForeignWindowTest, WaitingForInputIdleOnAProcessWithoutWindowsAnswersAtOnce) {
  pid_t child = fork();
  if (child == 0) {
    ::pause();
    _exit(0);
  }
  ASSERT_GT(child, 0);
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, static_cast<DWORD>(child));
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(WaitForInputIdle(process, 5000), 0u);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_EQ(WaitForInputIdle(process, 0), WAIT_FAILED);
  CloseHandle(process);
}

}  // namespace
