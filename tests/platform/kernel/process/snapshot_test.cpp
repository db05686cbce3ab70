// Tool-help snapshots: the process list, the module list of a process and the rules of reading them.
#include <gtest/gtest.h>
#include <unistd.h>
#include <win/windows.h>

#include <filesystem>
#include <vector>

#include "ChildProcess.h"
#include "WidePath.h"
#include "support/ScratchFolder.h"

namespace {

// Collects every process entry from a fresh snapshot, or returns an empty list when none can be
// taken. dwSize is set once before the first call, because an entry of any other size is refused.
std::vector<PROCESSENTRY32W> allProcesses() {
  std::vector<PROCESSENTRY32W> list;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return list;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    list.push_back(entry);
  CloseHandle(snapshot);
  return list;
}

// The path of a process's first module, or "" when no module snapshot can be taken.
std::string firstModulePath(DWORD pid, DWORD* error = nullptr) {
  // error is written only when the snapshot itself fails; a snapshot with no first module returns
  // "" and leaves error untouched.
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
  if (snapshot == INVALID_HANDLE_VALUE) {
    if (error) *error = GetLastError();
    return "";
  }
  MODULEENTRY32W entry{};
  entry.dwSize = sizeof entry;
  std::string path = Module32FirstW(snapshot, &entry) ? narrow(entry.szExePath) : "";
  CloseHandle(snapshot);
  return path;
}

// An empty function compiled into the test program; its address lies in the executable's code and
// is checked against the first module's range.
void markerFunction() {}

}  // namespace

TEST(ProcessSnapshot, ListsTheIdleProcessFirstThenEveryProcessInIdOrder) {
  // The child guarantees a known process besides this one, so the list holds at least the idle
  // entry, this process and the sleeper.
  ChildProcess child;
  ASSERT_GT(child.pid(), 0);
  std::vector<PROCESSENTRY32W> list = allProcesses();
  ASSERT_GE(list.size(), 3u);
  EXPECT_EQ(list[0].th32ProcessID, 0u);
  EXPECT_EQ(narrow(list[0].szExeFile), "[System Process]");
  // The order is checked among the entries after the idle one, each id strictly greater than the
  // one before, so none of them repeats.
  for (size_t i = 2; i < list.size(); ++i) EXPECT_LT(list[i - 1].th32ProcessID, list[i].th32ProcessID);

  // Pointers into list stay valid because the vector is not changed after this point.
  const PROCESSENTRY32W* self = nullptr;
  const PROCESSENTRY32W* sleeper = nullptr;
  for (const PROCESSENTRY32W& e : list) {
    if (e.th32ProcessID == static_cast<DWORD>(getpid())) self = &e;
    if (e.th32ProcessID == static_cast<DWORD>(child.pid())) sleeper = &e;
  }
  ASSERT_NE(self, nullptr);
  ASSERT_NE(sleeper, nullptr);
  std::string exe = ownExecutable();
  // The process name is the executable's file name without its folder.
  EXPECT_EQ(narrow(self->szExeFile), exe.substr(exe.rfind('/') + 1));
  EXPECT_EQ(self->th32ParentProcessID, static_cast<DWORD>(getppid()));
  EXPECT_GE(self->cntThreads, 1u);
  EXPECT_EQ(narrow(sleeper->szExeFile), "sleep");
  // The sleeper's parent is this test process, which spawned it.
  EXPECT_EQ(sleeper->th32ParentProcessID, static_cast<DWORD>(getpid()));
}

// The kernel's line for a process quotes its command in parentheses; a command that holds blanks and
// parentheses of its own must not shift the fields after it.
TEST(ProcessSnapshot, ACommandWithBlanksAndParenthesesKeepsItsParentAndThreads) {
  // The name "sle) (ep 1 2" puts a closing parenthesis, blanks and digits into the command, so a
  // reader that stopped at the first ')' or split on blanks would get the parent and thread count
  // wrong.
  std::string folder = testing_support::makeScratchFolder("snapshot");
  std::string program = folder + "/sle) (ep 1 2";
  std::filesystem::copy_file("/bin/sleep", program);
  // owner_all makes the copy executable by this user, whatever mode the copy received.
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  {
    // The inner scope destroys the child, killing and reaping it, before the folder holding its
    // program is removed.
    ChildProcess child(program);
    ASSERT_GT(child.pid(), 0);
    const PROCESSENTRY32W* found = nullptr;
    std::vector<PROCESSENTRY32W> list = allProcesses();
    for (const PROCESSENTRY32W& e : list)
      if (e.th32ProcessID == static_cast<DWORD>(child.pid())) found = &e;
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(narrow(found->szExeFile), "sle) (ep 1 2");
    EXPECT_EQ(found->th32ParentProcessID, static_cast<DWORD>(getpid()));
    EXPECT_EQ(found->cntThreads, 1u);
    EXPECT_EQ(found->pcPriClassBase, 8);
  }
  testing_support::removeScratchFolder(folder);
}

TEST(ProcessSnapshot, FirstModuleIsTheExecutableAndCoversItsCode) {
  // A module snapshot of pid 0 must list the same modules as one of the own id, starting with the
  // executable.
  for (DWORD pid : {0u, static_cast<DWORD>(getpid())}) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, pid);
    ASSERT_NE(snapshot, INVALID_HANDLE_VALUE) << pid;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    ASSERT_TRUE(Module32FirstW(snapshot, &entry));
    std::string exe = ownExecutable();
    EXPECT_EQ(narrow(entry.szExePath), exe);
    EXPECT_EQ(narrow(entry.szModule), exe.substr(exe.rfind('/') + 1));
    EXPECT_EQ(entry.th32ProcessID, static_cast<DWORD>(getpid()));
    auto code = reinterpret_cast<BYTE*>(&markerFunction);
    // The first module's range must contain markerFunction, so its base and size describe the
    // loaded executable.
    EXPECT_LE(entry.modBaseAddr, code);
    EXPECT_LT(code, entry.modBaseAddr + entry.modBaseSize);
    // The C library is mapped too, after the executable.
    bool sawLibc = false;
    // Every later module is a different file, so the executable is listed only once, and the walk
    // ends with ERROR_NO_MORE_FILES.
    while (Module32NextW(snapshot, &entry)) {
      EXPECT_NE(narrow(entry.szExePath), exe);
      // rfind from position 0 can only match at the start, so this tests whether the module name
      // begins with "libc".
      if (narrow(entry.szModule).rfind("libc", 0) == 0) sawLibc = true;
    }
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(sawLibc);
    CloseHandle(snapshot);
  }
}

TEST(ProcessSnapshot, FindsAnotherProcessByTheExecutablePath) {
  ChildProcess child;
  ASSERT_GT(child.pid(), 0);
  // The path is compared with the realpath of /bin/sleep, so the snapshot reports the resolved
  // file rather than a symbolic link.
  EXPECT_EQ(firstModulePath(static_cast<DWORD>(child.pid())), realPath("/bin/sleep"));
  child.end();
}

TEST(ProcessSnapshot, ModuleSnapshotOfAMissingProcessFails) {
  DWORD gone = static_cast<DWORD>(ChildProcess::endedId());
  struct Case {
    const char* what;
    DWORD pid;
  } cases[] = {{"ended child", gone}, {"id beyond the kernel's range", 0x7FFFFFF0u}, {"negative as pid_t", 0xFFFFFFF0u}};
  // Each missing process, whether reaped, past the kernel's range or negative as pid_t, makes the
  // module snapshot fail with ERROR_INVALID_PARAMETER.
  for (const Case& c : cases) {
    DWORD error = 0;
    EXPECT_EQ(firstModulePath(c.pid, &error), "") << c.what;
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << c.what;
  }
}

TEST(ProcessSnapshot, EntriesNeedTheirSizeAndEndWithNoMoreFiles) {
  // One snapshot holds both processes and modules, so both kinds of reading can be tested on it.
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS | TH32CS_SNAPMODULE, 0);
  ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
  struct Case {
    DWORD size;
    BOOL ok;
  } sizes[] = {{0, FALSE}, {sizeof(PROCESSENTRY32W) - 1, FALSE}, {sizeof(PROCESSENTRY32W) + 4, FALSE},
               {sizeof(PROCESSENTRY32W), TRUE}};
  // Only the exact size of PROCESSENTRY32W is accepted; zero, one byte short and four bytes over
  // each give ERROR_BAD_LENGTH.
  for (const Case& c : sizes) {
    PROCESSENTRY32W entry{};
    entry.dwSize = c.size;
    EXPECT_EQ(Process32FirstW(snapshot, &entry), c.ok) << c.size;
    if (!c.ok) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_LENGTH));
    }
  }
  // A null entry pointer is refused as well.
  EXPECT_FALSE(Process32FirstW(snapshot, nullptr));

  // Reading to the end, then restarting, gives the same first entry again.
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  ASSERT_TRUE(Process32FirstW(snapshot, &entry));
  while (Process32NextW(snapshot, &entry)) {
  }
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  // Process32FirstW restarts the walk after the end, giving the idle entry with id 0 again.
  ASSERT_TRUE(Process32FirstW(snapshot, &entry));
  EXPECT_EQ(entry.th32ProcessID, 0u);

  // Module entries are read independently of process entries.
  MODULEENTRY32W module{};
  module.dwSize = sizeof module;
  // Reading modules works after the process walk and does not depend on its position.
  EXPECT_TRUE(Module32FirstW(snapshot, &module));
  ASSERT_TRUE(CloseHandle(snapshot));
  // A closed snapshot handle no longer works and gives ERROR_INVALID_HANDLE.
  EXPECT_FALSE(Process32NextW(snapshot, &entry));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A snapshot taken without TH32CS_SNAPMODULE has an empty module list, so Module32FirstW reports
// ERROR_NO_MORE_FILES, as at the end of a list, not an invalid handle.
TEST(ProcessSnapshot, AProcessOnlySnapshotHasNoModules) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  ASSERT_NE(snapshot, INVALID_HANDLE_VALUE);
  MODULEENTRY32W module{};
  module.dwSize = sizeof module;
  EXPECT_FALSE(Module32FirstW(snapshot, &module));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  CloseHandle(snapshot);
}
