// Process handles: opening, the image file name, waiting, and what another user's process allows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <win/windows.h>

#include <vector>

#include "ChildProcess.h"
#include "WidePath.h"

// The pseudo-handle of the current process and a real handle opened by id must both report the
// same id and image path. The returned count is the path's length without the terminator, and
// closing the pseudo-handle is also expected to succeed.
TEST(ProcessHandle, TheOwnProcessAnswersItsIdAndExecutable) {
  EXPECT_EQ(GetCurrentProcessId(), static_cast<DWORD>(getpid()));
  for (HANDLE process : {GetCurrentProcess(), OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, GetCurrentProcessId())}) {
    ASSERT_NE(process, nullptr);
    EXPECT_EQ(GetProcessId(process), GetCurrentProcessId());
    WCHAR path[4096];
    DWORD n = GetProcessImageFileNameW(process, path, 4096);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(narrow(path), ownExecutable());
    EXPECT_EQ(n, ownExecutable().size());
    EXPECT_TRUE(CloseHandle(process));
  }
}

// The buffer must hold the path plus its terminating zero: for a 30-character path, a size of 30
// answers 0 with ERROR_INSUFFICIENT_BUFFER, and a size of 31 answers 30. A size of 0 passes no
// buffer at all.
TEST(ProcessHandle, ImageFileNameNeedsRoomForTheTerminator) {
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, GetCurrentProcessId());
  ASSERT_NE(process, nullptr);
  DWORD length = static_cast<DWORD>(ownExecutable().size());
  struct Case {
    DWORD size;
    DWORD answer;
  } cases[] = {{0, 0}, {1, 0}, {length, 0}, {length + 1, length}};
  for (const Case& c : cases) {
    WCHAR path[4096] = {u'x'};
    SetLastError(0);
    EXPECT_EQ(GetProcessImageFileNameW(process, c.size ? path : nullptr, c.size), c.answer) << c.size;
    if (c.answer == 0) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    }
  }
  CloseHandle(process);
}

TEST(ProcessHandle, OpeningFailsClearly) {
  // The id of a child that has already been reaped, so no process has it while the test runs.
  DWORD gone = static_cast<DWORD>(ChildProcess::endedId());
  struct Case {
    const char* what;
    DWORD pid;
    DWORD error;
  } cases[] = {{"the idle process", 0, ERROR_INVALID_PARAMETER},
               {"an ended child", gone, ERROR_INVALID_PARAMETER},
               {"an id beyond the kernel's range", 0x7FFFFFF0u, ERROR_INVALID_PARAMETER},
               {"an id negative as pid_t", 0x80000000u, ERROR_INVALID_PARAMETER}};
  // Every rejected id answers ERROR_INVALID_PARAMETER rather than an access error: 0 for the idle
  // process, an ended child, an id past the kernel's pid range, and an id that is negative as a
  // signed pid_t.
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_EQ(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, c.pid), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
}

TEST(ProcessHandle, QueriesNeedQueryAccess) {
  // With terminate access alone, the image name query is refused with ERROR_ACCESS_DENIED, while
  // GetProcessId still answers, so it needs no query access.
  HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, GetCurrentProcessId());
  ASSERT_NE(process, nullptr);
  WCHAR path[4096];
  EXPECT_EQ(GetProcessImageFileNameW(process, path, 4096), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(GetProcessId(process), GetCurrentProcessId());
  CloseHandle(process);
}

TEST(ProcessHandle, KeepsNamingTheProcessAfterItEnds) {
  ChildProcess child;
  ASSERT_GT(child.pid(), 0);
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, static_cast<DWORD>(child.pid()));
  ASSERT_NE(process, nullptr);
  WCHAR path[4096];
  ASSERT_GT(GetProcessImageFileNameW(process, path, 4096), 0u);
  EXPECT_EQ(narrow(path), realPath("/bin/sleep"));
  // sleep is expected to count as idle at once, so the INFINITE wait returns 0 straight away.
  EXPECT_EQ(WaitForInputIdle(process, INFINITE), 0u);
  // While the child sleeps, both an immediate poll and a 20 ms wait time out.
  EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(process, 20), WAIT_TIMEOUT);

  // After the kill and reap, the handle waits as signalled, but queries then answer
  // ERROR_INVALID_HANDLE. The handle itself still closes once, and a second close fails.
  child.end();
  EXPECT_EQ(WaitForSingleObject(process, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(GetProcessImageFileNameW(process, path, 4096), 0u);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(CloseHandle(process));
  EXPECT_FALSE(CloseHandle(process));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(ProcessHandle, HandlesOfOtherKindsAreNoProcesses) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
  WCHAR path[16];
  // A snapshot handle, a null handle and an arbitrary value are each refused by every process
  // query: no name, WAIT_FAILED, and id 0.
  for (HANDLE h : {snapshot, static_cast<HANDLE>(nullptr), reinterpret_cast<HANDLE>(0x1234500)}) {
    EXPECT_EQ(GetProcessImageFileNameW(h, path, 16), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(WaitForInputIdle(h, 0), WAIT_FAILED);
    EXPECT_EQ(GetProcessId(h), 0u);
  }
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, GetCurrentProcessId());
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  // The reverse holds too: a process handle is not accepted as a snapshot.
  EXPECT_FALSE(Process32FirstW(process, &entry));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  CloseHandle(process);
  CloseHandle(snapshot);
}

// Checks, as a user that is not root, that a process of root (pid 1) can be neither opened nor
// listed by its modules, while it still shows in the process list. Answers a failed check's number.
int checkAnotherUsersProcess() {
  // The checks mean nothing for root, so a root caller gets 10. Each later return number names the
  // step that failed, and 0 means every step passed.
  if (geteuid() == 0) return 10;
  if (OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, 1) != nullptr) return 1;
  if (GetLastError() != static_cast<DWORD>(ERROR_ACCESS_DENIED)) return 2;
  // A module snapshot of pid 1 is refused in the same way as opening it.
  if (CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, 1) != INVALID_HANDLE_VALUE) return 3;
  if (GetLastError() != static_cast<DWORD>(ERROR_ACCESS_DENIED)) return 4;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 5;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  bool listed = false;
  // pid 1 must still appear in the process list, even though it cannot be opened.
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (entry.th32ProcessID == 1) listed = true;
  CloseHandle(snapshot);
  return listed ? 0 : 6;
}

TEST(ProcessHandle, AnotherUsersProcessDoesNotOpen) {
  uid_t owner = 0;
  {
    std::string status = "/proc/1";
    struct stat info {};
    // The owner of /proc/1 is taken as the owner of pid 1.
    ASSERT_EQ(stat(status.c_str(), &info), 0);
    owner = info.st_uid;
  }
  // When not root, the check runs in this process, unless pid 1 belongs to this user, in which
  // case it could be opened.
  if (geteuid() != 0) {
    if (owner == geteuid()) GTEST_SKIP() << "pid 1 belongs to this user";
    EXPECT_EQ(checkAnotherUsersProcess(), 0);
    return;
  }
  // As root, the check runs in a child that has become the unprivileged user "nobody".
  if (owner != 0) GTEST_SKIP() << "pid 1 does not belong to root";
  // Forking keeps the identity change out of the test process; the child's exit code carries the
  // check's result back.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The group is dropped before the user, because after setuid away from root the process can no
    // longer change its group; exit code 20 marks a failed drop. _exit skips the test framework's
    // cleanup in the child.
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(20);
    _exit(checkAnotherUsersProcess());
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // A child ended by a signal fails here, instead of an exit status being read that it never set.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

namespace {

TEST(WorkingSetTest, TheOwnProcessCanBeTrimmedAndAnotherCannot) {
  // Memory given back and then trimmed: the call succeeds, whatever the heap looks like.
  std::vector<char*> blocks;
  // 64 blocks of 64 KiB, 4 MiB in all, are allocated and freed so the heap has memory to give
  // back.
  for (int i = 0; i < 64; ++i) blocks.push_back(new char[64 * 1024]);
  for (char* b : blocks) delete[] b;
  // Both sizes at the maximum SIZE_T value ask for a trim; explicit limits of 1 MiB and 8 MiB are
  // accepted as well.
  EXPECT_TRUE(SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1)));
  EXPECT_TRUE(SetProcessWorkingSetSize(GetCurrentProcess(), 1 << 20, 8 << 20));
  ChildProcess child;
  HANDLE other = OpenProcess(PROCESS_ALL_ACCESS, FALSE, static_cast<DWORD>(child.pid()));
  ASSERT_NE(other, nullptr);
  SetLastError(0);
  // Even with PROCESS_ALL_ACCESS, another process cannot be trimmed and gives ERROR_ACCESS_DENIED,
  // while a null handle gives ERROR_INVALID_HANDLE.
  EXPECT_FALSE(SetProcessWorkingSetSize(other, static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1)));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  CloseHandle(other);
  SetLastError(0);
  EXPECT_FALSE(SetProcessWorkingSetSize(nullptr, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
