/*
 * Tests the pool behind Thread::acquire and release. A released thread comes back reset on the
 * same system thread, and release waits for the run in progress. Requests that race the worker's
 * going idle, or a release, are not lost, and several pooled threads work at once. Each test
 * acquires and releases its threads itself, without a fixture.
 */
#include <gtest/gtest.h>
#include <win/thread.h>
#include <win/time.h>

#include <atomic>

#include "base/thread/win/Thread.h"
#include "lib/base/thread/win/Recorder.h"

namespace {

using s::thread::win::Thread;
using thread_worker::becomesIdle;
using thread_worker::Recorder;

TEST(WorkerPool, AReleasedThreadComesBackResetWithItsSystemThread) {
  Thread* thread = Thread::acquire();
  uint32_t id = thread->getThreadId();
  thread->setPriority(THREAD_PRIORITY_LOWEST);
  Recorder task;
  thread->runOnce(&task);
  ASSERT_TRUE(becomesIdle(thread));
  thread->release();

  Thread* again = Thread::acquire();
  // The thread just released is the next one acquired, with the same system thread id.
  ASSERT_EQ(again, thread);
  EXPECT_EQ(again->getThreadId(), id);
  EXPECT_TRUE(again->isIdle());
  // The reset put the priority back to normal.
  EXPECT_EQ(again->getPriority(), THREAD_PRIORITY_NORMAL);
  // The reset suspended the worker once more; a request still wakes it.
  again->runOnce(&task);
  ASSERT_TRUE(becomesIdle(again));
  // Counts both runs: the one before release and this one.
  EXPECT_EQ(task.finished.load(), 2);
  again->release();
}

TEST(WorkerPool, ReleasingABusyThreadWaitsForItsCurrentRun) {
  Thread* thread = Thread::acquire();
  Recorder task(150);
  thread->runForever(&task);
  ASSERT_TRUE(task.waitForStarts(1));
  thread->release();
  // Release returned only after the run in progress finished. The 200 ms sleep then shows that the
  // forever request starts no further run.
  EXPECT_EQ(task.finished.load(), task.started.load());
  int runs = task.started.load();
  Sleep(200);
  EXPECT_EQ(task.started.load(), runs);
}

TEST(WorkerPool, RequestsRightAfterTheWorkerWentIdleAreNeverLost) {
  // Each request lands while the worker is going idle after the previous run: between its idle
  // mark and its self-suspension.
  Thread* thread = Thread::acquire();
  Recorder task;
  // Each request follows the previous run's finish at once, often before the worker has suspended
  // itself. A lost request makes the wait time out after 5 s, reporting the round.
  for (int round = 1; round <= 2000; ++round) {
    thread->runOnce(&task);
    ASSERT_TRUE(Recorder::waitFor([&] { return task.finished.load() >= round; }, 5000)) << round;
  }
  ASSERT_TRUE(becomesIdle(thread));
  thread->release();
}

TEST(WorkerPool, ReleaseAndAcquireRacingTheWorkerLoseNoRequest) {
  Recorder task;
  for (int round = 1; round <= 300; ++round) {
    Thread* thread = Thread::acquire();
    thread->runOnce(&task);
    ASSERT_TRUE(Recorder::waitFor([&] { return task.finished.load() >= round; }, 5000)) << round;
    // Released at once: the reset's suspension races the worker's own.
    thread->release();
  }
}

TEST(WorkerPool, ThreadsWorkSideBySide) {
  constexpr int kThreads = 8;
  Thread* threads[kThreads];
  // One Recorder per thread, so each count shows only that thread's five runs.
  Recorder tasks[kThreads];
  for (int i = 0; i < kThreads; ++i) {
    threads[i] = Thread::acquire();
    threads[i]->runTimes(&tasks[i], 5);
  }
  for (int i = 0; i < kThreads; ++i) {
    ASSERT_TRUE(becomesIdle(threads[i]));
    EXPECT_EQ(tasks[i].finished.load(), 5);
  }
  for (Thread* thread : threads) thread->release();
}

}  // namespace
