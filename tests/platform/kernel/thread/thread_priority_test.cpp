/*
 * Checks that SetThreadPriority stores exactly the accepted priority levels and refuses every
 * other number with ERROR_INVALID_PARAMETER, leaving the stored level as it was. It also checks
 * that a level is still kept after the thread ends. Most tests create the Spinner suspended so its
 * loop cannot run while the values are checked, and resume it at the end.
 */
#include <gtest/gtest.h>
#include <win/error.h>
#include <win/thread.h>

#include "platform/kernel/thread/Spinner.h"

namespace {

using kernel_thread::Spinner;

TEST(ThreadPriority, StoresEveryAcceptedValue) {
  Spinner spinner;
  ASSERT_TRUE(spinner.start(CREATE_SUSPENDED));
  EXPECT_EQ(GetThreadPriority(spinner.handle), THREAD_PRIORITY_NORMAL);
  // THREAD_PRIORITY_NORMAL comes last so the thread is back at the default level when it is
  // resumed.
  for (int priority : {THREAD_PRIORITY_IDLE, THREAD_PRIORITY_LOWEST, THREAD_PRIORITY_BELOW_NORMAL,
                       THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST, THREAD_PRIORITY_TIME_CRITICAL,
                       THREAD_PRIORITY_NORMAL}) {
    EXPECT_TRUE(SetThreadPriority(spinner.handle, priority)) << priority;
    EXPECT_EQ(GetThreadPriority(spinner.handle), priority);
  }
  // Needed before the Spinner destructor runs: it sets stop and waits with no timeout, and a
  // thread that is still suspended would never see stop.
  ResumeThread(spinner.handle);
}

TEST(ThreadPriority, RefusesOtherValuesAndKeepsTheLastOne) {
  Spinner spinner;
  ASSERT_TRUE(spinner.start(CREATE_SUSPENDED));
  ASSERT_TRUE(SetThreadPriority(spinner.handle, THREAD_PRIORITY_BELOW_NORMAL));
  // Numbers just outside the accepted levels, a large one and the error-return marker itself must
  // all be refused.
  for (int priority : {3, -3, 14, -16, 100, THREAD_PRIORITY_ERROR_RETURN}) {
    SetLastError(0);
    EXPECT_FALSE(SetThreadPriority(spinner.handle, priority)) << priority;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetThreadPriority(spinner.handle), THREAD_PRIORITY_BELOW_NORMAL);
  }
  ResumeThread(spinner.handle);
}

TEST(ThreadPriority, SurvivesTheEndOfTheThread) {
  Spinner spinner;
  ASSERT_TRUE(spinner.start());
  ASSERT_TRUE(SetThreadPriority(spinner.handle, THREAD_PRIORITY_LOWEST));
  spinner.stop = true;
  ASSERT_EQ(WaitForSingleObject(spinner.handle, 5000), WAIT_OBJECT_0);
  // The level stays readable and can still be set after the thread has returned.
  EXPECT_EQ(GetThreadPriority(spinner.handle), THREAD_PRIORITY_LOWEST);
  EXPECT_TRUE(SetThreadPriority(spinner.handle, THREAD_PRIORITY_NORMAL));
}

}  // namespace
