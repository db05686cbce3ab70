// Trimming the working set: accepted for the calling process (by pseudo handle or by a real handle),
// refused for a handle that names no process.
#include <gtest/gtest.h>

#include <win/error.h>
#include <win/process.h>
#include <win/thread.h>

namespace {

TEST(WorkingSet, TheCallingProcessMayTrimItsWorkingSet) {
  EXPECT_TRUE(SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1)));
  HANDLE own = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, GetCurrentProcessId());
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(SetProcessWorkingSetSize(own, 1 << 20, 4 << 20));
  CloseHandle(own);
}

TEST(WorkingSet, AHandleOfNoProcessIsRefused) {
  SetLastError(0);
  EXPECT_FALSE(SetProcessWorkingSetSize(reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(0x7777)), 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace
