/*
 * Checks SuspendThread and ResumeThread on Spinner threads, whose turns counter shows whether the
 * thread's code is running. Each call returns the suspend count from before the call, so tests
 * walk the count up and down and check the returned values as well as the counter. Other tests
 * cover a thread suspended before it first runs, one that suspends itself, one blocked in Sleep,
 * the limit at MAXIMUM_SUSPEND_COUNT, many quick cycles, and a thread that has already ended.
 */
#include <gtest/gtest.h>
#include <win/error.h>
#include <win/thread.h>
#include <win/time.h>

#include <atomic>

#include "platform/kernel/thread/Spinner.h"

namespace {

using kernel_thread::Spinner;

TEST(SuspendThread, FreezesAThreadSpinningInUserCode) {
  Spinner spinner;
  ASSERT_TRUE(spinner.start());
  ASSERT_TRUE(spinner.advancesWithin(2000));
  // 0 is the count before this call, meaning the thread was running.
  ASSERT_EQ(SuspendThread(spinner.handle), 0u);
  // Once SuspendThread returns the thread runs no more of its code.
  uint64_t frozen = spinner.turns.load();
  Sleep(50);
  EXPECT_EQ(spinner.turns.load(), frozen);
  EXPECT_EQ(ResumeThread(spinner.handle), 1u);
  EXPECT_TRUE(spinner.advancesWithin(2000));
}

TEST(SuspendThread, HoldsAThreadThatHasNotRunYet) {
  // CreateThread returns without waiting for the thread to run; suspending it at once must still
  // keep every line of its routine from running until the resume.
  for (int round = 0; round < 20; ++round) {
    Spinner spinner;
    ASSERT_TRUE(spinner.start());
    // Suspended right after creation, possibly before the routine has started; turns may still be
    // 0 here.
    ASSERT_EQ(SuspendThread(spinner.handle), 0u);
    uint64_t frozen = spinner.turns.load();
    Sleep(5);
    EXPECT_EQ(spinner.turns.load(), frozen) << "round " << round;
    EXPECT_EQ(ResumeThread(spinner.handle), 1u);
    EXPECT_TRUE(spinner.advancesWithin(2000)) << "round " << round;
  }
}

TEST(SuspendThread, CountsNestedSuspensions) {
  Spinner spinner;
  ASSERT_TRUE(spinner.start());
  // The returned counts are 0, 1 and 2, which leaves the count at 3.
  for (DWORD expected = 0; expected < 3; ++expected) EXPECT_EQ(SuspendThread(spinner.handle), expected);
  uint64_t frozen = spinner.turns.load();
  // The resumes return 3 and then 2, leaving a count of 1, and the thread must stay frozen
  // throughout; it may run only once the count reaches 0.
  for (DWORD expected = 3; expected > 1; --expected) {
    EXPECT_EQ(ResumeThread(spinner.handle), expected);
    Sleep(10);
    EXPECT_EQ(spinner.turns.load(), frozen) << "runs with a count of " << expected - 1;
  }
  EXPECT_EQ(ResumeThread(spinner.handle), 1u);
  EXPECT_TRUE(spinner.advancesWithin(2000));
  // With the count already at 0, ResumeThread returns 0 and changes nothing.
  EXPECT_EQ(ResumeThread(spinner.handle), 0u);
}

TEST(SuspendThread, AddsToTheCountOfAThreadCreatedSuspended) {
  Spinner spinner;
  ASSERT_TRUE(spinner.start(CREATE_SUSPENDED));
  // CREATE_SUSPENDED already counts as one suspension, so this call returns 1 and raises the count
  // to 2.
  EXPECT_EQ(SuspendThread(spinner.handle), 1u);
  EXPECT_EQ(ResumeThread(spinner.handle), 2u);
  // After one resume the count is still 1, so the counter must not move.
  EXPECT_FALSE(spinner.advancesWithin(30));
  EXPECT_EQ(ResumeThread(spinner.handle), 1u);
  EXPECT_TRUE(spinner.advancesWithin(2000));
}

TEST(SuspendThread, RefusesToPassTheMaximumCount) {
  Spinner spinner;
  ASSERT_TRUE(spinner.start(CREATE_SUSPENDED));
  // The count rises from 1 to MAXIMUM_SUSPEND_COUNT, and the call that would go past it fails with
  // (DWORD)-1.
  for (DWORD count = 1; count < MAXIMUM_SUSPEND_COUNT; ++count) ASSERT_EQ(SuspendThread(spinner.handle), count);
  SetLastError(0);
  EXPECT_EQ(SuspendThread(spinner.handle), static_cast<DWORD>(-1));
  EXPECT_NE(GetLastError(), 0u);
  // The count comes down from MAXIMUM_SUSPEND_COUNT to 0, and only the last resume lets the thread
  // run.
  for (DWORD count = MAXIMUM_SUSPEND_COUNT; count > 0; --count) ASSERT_EQ(ResumeThread(spinner.handle), count);
  EXPECT_TRUE(spinner.advancesWithin(2000));
}

// stage shows how far the routine got. previous starts at 99 so a value that was never written
// cannot pass for the expected 0.
struct SelfSuspender {
  std::atomic<int> stage{0};
  std::atomic<DWORD> previous{99};
  HANDLE own = nullptr;
};

DWORD WINAPI suspendSelf(LPVOID parameter) {
  auto* self = static_cast<SelfSuspender*>(parameter);
  self->stage = 1;
  self->previous = SuspendThread(GetCurrentThread());
  self->stage = 2;
  // The thread's real handle works on itself too.
  SuspendThread(self->own);
  self->stage = 3;
  return 0;
}

TEST(SuspendThread, AThreadThatSuspendsItselfWaitsForAResume) {
  SelfSuspender state;
  // Created suspended so own is filled in before the routine can read it.
  HANDLE thread = CreateThread(nullptr, 0, suspendSelf, &state, CREATE_SUSPENDED, nullptr);
  ASSERT_NE(thread, nullptr);
  state.own = thread;
  ResumeThread(thread);
  while (state.stage.load() == 0) Sleep(1);
  Sleep(30);
  // After 30 ms the thread is still at stage 1, so its own suspension is holding it.
  EXPECT_EQ(state.stage.load(), 1);
  EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_TIMEOUT);

  // Resuming may come a little before the thread has reached its suspension: the count decides.
  DWORD count;
  while ((count = ResumeThread(thread)) == 0) Sleep(1);
  // The first non-zero answer must be exactly 1: the thread's single self-suspension.
  EXPECT_EQ(count, 1u);
  while (state.stage.load() < 2) Sleep(1);
  // A self-suspension also reports the count from before the call, which is 0.
  EXPECT_EQ(state.previous.load(), 0u);

  while ((count = ResumeThread(thread)) == 0) Sleep(1);
  EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(state.stage.load(), 3);
  CloseHandle(thread);
}

TEST(SuspendThread, MainThreadCannotSuspendItselfForGood) {
  // No other thread holds a handle to it, so nothing could ever resume it.
  EXPECT_EQ(SuspendThread(GetCurrentThread()), static_cast<DWORD>(-1));
  // Returns 0 because the refused self-suspension above left the count at 0.
  EXPECT_EQ(ResumeThread(GetCurrentThread()), 0u);
}

struct Sleeper {
  std::atomic<ULONGLONG> slept{0};
};

// Measures with the tick count how long the 150 ms sleep really took.
DWORD WINAPI sleepAWhile(LPVOID parameter) {
  ULONGLONG start = GetTickCount64();
  Sleep(150);
  static_cast<Sleeper*>(parameter)->slept = GetTickCount64() - start;
  return 0;
}

TEST(SuspendThread, ABlockedThreadResumesWhereItWas) {
  Sleeper sleeper;
  HANDLE thread = CreateThread(nullptr, 0, sleepAWhile, &sleeper, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  // Gives the thread time to get inside its Sleep(150) before it is suspended.
  Sleep(20);
  // Suspended inside its sleep and back: the sleep neither ends early nor fails.
  ASSERT_EQ(SuspendThread(thread), 0u);
  Sleep(20);
  ASSERT_EQ(ResumeThread(thread), 1u);
  ASSERT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0);
  // The sleep must still last at least its full 150 ms after the suspend and resume.
  EXPECT_GE(sleeper.slept.load(), 150u);
  CloseHandle(thread);
}

TEST(SuspendThread, ManyQuickCyclesLoseNoWakeUp) {
  Spinner spinner;
  ASSERT_TRUE(spinner.start());
  for (int cycle = 0; cycle < 300; ++cycle) {
    // Each cycle must see 0 then 1; a lost resume would show up as a higher count or a frozen
    // counter.
    ASSERT_EQ(SuspendThread(spinner.handle), 0u);
    ASSERT_EQ(ResumeThread(spinner.handle), 1u);
  }
  EXPECT_TRUE(spinner.advancesWithin(2000));
  spinner.stop = true;
  EXPECT_EQ(WaitForSingleObject(spinner.handle, 5000), WAIT_OBJECT_0);
  DWORD code = 0;
  GetExitCodeThread(spinner.handle, &code);
  // 42 is what Spinner::main returns, so the thread ended by reaching its own return.
  EXPECT_EQ(code, 42u);
}

TEST(SuspendThread, AnEndedThreadCanStillBeCounted) {
  Spinner spinner;
  ASSERT_TRUE(spinner.start());
  spinner.stop = true;
  ASSERT_EQ(WaitForSingleObject(spinner.handle, 5000), WAIT_OBJECT_0);
  // A thread that has ended still keeps a suspend count that can go up and down, with no error.
  EXPECT_EQ(SuspendThread(spinner.handle), 0u);
  EXPECT_EQ(ResumeThread(spinner.handle), 1u);
  EXPECT_EQ(ResumeThread(spinner.handle), 0u);
}

}  // namespace
