/*
 * Exercises thread creation and the handle calls around it. Most tests start recordAndWait, which
 * stores its thread id and a run count in a shared Started record and then spins until the test
 * sets release. While the thread is held there, the test can look at it as a live thread; once
 * released, the thread ends with code 7. Other tests use Spinner to show that closing a handle
 * leaves its thread running, that closed, null and made-up handles are refused by every thread
 * call, and how the GetCurrentThread pseudo handle behaves.
 */
#include <gtest/gtest.h>
#include <win/error.h>
#include <win/sync.h>
#include <win/thread.h>

#include <atomic>

#include "platform/kernel/thread/Spinner.h"

namespace {

// Shared between the test and the thread it starts, so every field is atomic: runs counts entries
// into the routine, seenId is the id the thread saw for itself, and release lets the routine
// return.
struct Started {
  std::atomic<int> runs{0};
  std::atomic<DWORD> seenId{0};
  std::atomic<bool> release{false};
};

DWORD WINAPI recordAndWait(LPVOID parameter) {
  auto* started = static_cast<Started*>(parameter);
  // seenId is stored before runs is raised because the test waits for runs to become non-zero and
  // then reads seenId; in the other order it could read the initial 0.
  started->seenId = GetCurrentThreadId();
  started->runs.fetch_add(1);
  while (!started->release.load()) Sleep(1);
  return 7;
}

TEST(CreateThread, RunsTheFunctionAndReportsItsIdAndExitCode) {
  Started started;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, recordAndWait, &started, 0, &id);
  ASSERT_NE(thread, nullptr);
  while (started.runs.load() == 0) Sleep(1);
  // runs being non-zero guarantees seenId was already written, so this compares the id the thread
  // saw with the one CreateThread reported.
  EXPECT_EQ(started.seenId.load(), id);
  EXPECT_NE(id, GetCurrentThreadId());

  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  // The thread is still looping on release, so its exit code is the STILL_ACTIVE marker and not a
  // real result.
  EXPECT_EQ(code, STILL_ACTIVE);
  // Both a timed wait and a zero-timeout poll must report a running thread as not signalled.
  EXPECT_EQ(WaitForSingleObject(thread, 20), WAIT_TIMEOUT);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);

  started.release = true;
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  ASSERT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 7u);
  // An ended thread stays signalled.
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
  EXPECT_TRUE(CloseHandle(thread));
}

TEST(CreateThread, SuspendedThreadStartsOnlyAfterResume) {
  Started started;
  // release is set first so the routine returns as soon as it runs; only runs then tells whether
  // it started before the resume.
  started.release = true;
  HANDLE thread = CreateThread(nullptr, 0, recordAndWait, &started, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(thread, nullptr);
  // Long enough that a thread which was not really suspended would very likely have run and raised
  // runs.
  Sleep(50);
  EXPECT_EQ(started.runs.load(), 0);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);
  // ResumeThread answers the count before the call, and CREATE_SUSPENDED starts it at 1.
  EXPECT_EQ(ResumeThread(thread), 1u);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(started.runs.load(), 1);
  // Resuming a thread whose count is already 0 changes nothing.
  EXPECT_EQ(ResumeThread(thread), 0u);
  CloseHandle(thread);
}

TEST(CreateThread, RefusesBadArguments) {
  Started started;
  SetLastError(0);
  EXPECT_EQ(CreateThread(nullptr, 0, nullptr, &started, 0, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  SetLastError(0);
  // A creation flag outside the accepted set is refused in the same way as a null start routine.
  EXPECT_EQ(CreateThread(nullptr, 0, recordAndWait, &started, 0x2, nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  // Neither refused call started a thread that ran the routine.
  EXPECT_EQ(started.runs.load(), 0);
}

TEST(CreateThread, HonoursAGivenStackSizeAndSecurityAttributes) {
  Started started;
  started.release = true;
  SECURITY_ATTRIBUTES security = {sizeof(SECURITY_ATTRIBUTES), nullptr, FALSE};
  // A stack size of 1 with the reservation flag is still accepted, and the thread runs normally.
  HANDLE thread = CreateThread(&security, 1, recordAndWait, &started, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(started.runs.load(), 1);
  CloseHandle(thread);
}

TEST(CloseHandle, DoesNotStopTheThread) {
  kernel_thread::Spinner spinner;
  ASSERT_TRUE(spinner.start());
  ASSERT_TRUE(CloseHandle(spinner.handle));
  // Cleared so the Spinner destructor, which returns early on a null handle, neither waits on nor
  // closes the handle already closed here.
  spinner.handle = nullptr;
  EXPECT_TRUE(spinner.advancesWithin(2000));
  // With no handle left to wait on, the thread is only told to stop and left to end by itself.
  spinner.stop = true;
  // The thread ends on its own and frees its record; the sanitizer build checks nothing leaks.
  Sleep(20);
}

TEST(CloseHandle, ClosedAndUnknownHandlesAreInvalid) {
  Started started;
  started.release = true;
  HANDLE thread = CreateThread(nullptr, 0, recordAndWait, &started, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  ASSERT_TRUE(CloseHandle(thread));

  // A new handle may take the same slot; the old value must still not reach it.
  HANDLE other = CreateThread(nullptr, 0, recordAndWait, &started, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(other, nullptr);
  // If the new thread had received the same value, the calls below would reach a live thread and
  // prove nothing.
  ASSERT_NE(other, thread);

  HANDLE bogus = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x12345670));
  // Every thread call must fail on a closed handle, a null handle and a value that was never
  // handed out; the ones that return a DWORD signal this with (DWORD)-1.
  for (HANDLE handle : {thread, static_cast<HANDLE>(nullptr), bogus}) {
    SetLastError(0);
    EXPECT_FALSE(CloseHandle(handle));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(SuspendThread(handle), static_cast<DWORD>(-1));
    EXPECT_EQ(ResumeThread(handle), static_cast<DWORD>(-1));
    EXPECT_EQ(WaitForSingleObject(handle, 0), WAIT_FAILED);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    DWORD code = 0;
    EXPECT_FALSE(GetExitCodeThread(handle, &code));
    EXPECT_FALSE(TerminateThread(handle, 0));
    EXPECT_EQ(GetThreadPriority(handle), THREAD_PRIORITY_ERROR_RETURN);
    EXPECT_FALSE(SetThreadPriority(handle, THREAD_PRIORITY_NORMAL));
  }
  // INVALID_HANDLE_VALUE is also the calling process's pseudo handle: closing it is harmless, but it
  // names no thread.
  EXPECT_TRUE(CloseHandle(INVALID_HANDLE_VALUE));
  EXPECT_EQ(SuspendThread(INVALID_HANDLE_VALUE), static_cast<DWORD>(-1));
  EXPECT_EQ(ResumeThread(INVALID_HANDLE_VALUE), static_cast<DWORD>(-1));
  EXPECT_FALSE(TerminateThread(INVALID_HANDLE_VALUE, 0));
  // The thread that took the slot is untouched by all of that.
  EXPECT_EQ(ResumeThread(other), 1u);
  EXPECT_EQ(WaitForSingleObject(other, 5000), WAIT_OBJECT_0);
  CloseHandle(other);
}

// GetCurrentThread gives the same constant on each call. CloseHandle on it succeeds and does
// nothing, so the handle still answers afterwards.
TEST(GetCurrentThread, IsAPseudoHandleOfTheCaller) {
  HANDLE self = GetCurrentThread();
  EXPECT_EQ(self, GetCurrentThread());
  DWORD code = 0;
  ASSERT_TRUE(GetExitCodeThread(self, &code));
  EXPECT_EQ(code, STILL_ACTIVE);
  EXPECT_EQ(WaitForSingleObject(self, 10), WAIT_TIMEOUT);
  EXPECT_TRUE(CloseHandle(self));
  EXPECT_EQ(GetThreadPriority(self), THREAD_PRIORITY_NORMAL);
}

struct SelfView {
  HANDLE handle = nullptr;
  // Written by the thread with the priority it reads for itself.
  std::atomic<int> priority{0};
  std::atomic<bool> ready{false};
};

DWORD WINAPI readOwnPriority(LPVOID parameter) {
  auto* view = static_cast<SelfView*>(parameter);
  view->priority = GetThreadPriority(GetCurrentThread());
  return 0;
}

TEST(GetCurrentThread, NamesTheSameRecordAsTheRealHandle) {
  SelfView view;
  HANDLE thread = CreateThread(nullptr, 0, readOwnPriority, &view, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(thread, nullptr);
  // Set through the real handle while the thread is suspended, so the value is in place before the
  // routine reads it through the pseudo handle.
  ASSERT_TRUE(SetThreadPriority(thread, THREAD_PRIORITY_LOWEST));
  ResumeThread(thread);
  ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(view.priority.load(), THREAD_PRIORITY_LOWEST);
  CloseHandle(thread);
}

}  // namespace
