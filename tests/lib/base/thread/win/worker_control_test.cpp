/*
 * Exercises the control operations of a pooled worker thread: stop, suspend and resume, restart of
 * a stuck worker, end, priority, and a thread that runs itself through a run function. Each
 * fixture test takes a thread from the pool in SetUp and gives it back in TearDown. Tests that end
 * a thread take a separate one and destroy it directly. The shared Recorder and the local Spin
 * task let a test see whether a run has started or finished, hold a run open, or watch a run that
 * loops. becomesIdle waits until the worker reports idle.
 */
#include <gtest/gtest.h>
#include <win/thread.h>
#include <win/time.h>

#include <atomic>

#include "base/thread/win/Thread.h"
#include "lib/base/thread/win/Recorder.h"

namespace {

using s::thread::ITask;
using s::thread::win::Thread;
using thread_worker::becomesIdle;
using thread_worker::Recorder;

class WorkerControl : public ::testing::Test {
 protected:
  // TearDown runs even after a failed ASSERT, so each acquired thread goes back to the pool
  // whatever the outcome.
  void SetUp() override { thread = Thread::acquire(); }
  void TearDown() override { thread->release(); }
  Thread* thread = nullptr;
};

// Never returns while spinning is set, counting its turns.
class Spin : public ITask {
 public:
  void run() override {
    // Set before the loop, so a test can wait until the worker is really inside run before it
    // suspends or restarts it.
    entered = true;
    while (spinning.load()) turns.fetch_add(1);
  }
  std::atomic<bool> spinning{true};
  std::atomic<bool> entered{false};
  // Grows only while the worker executes the loop, so a value unchanged across a sleep shows the
  // worker is frozen or gone.
  std::atomic<uint64_t> turns{0};
};

// The held run keeps the worker busy. Stop does not cut it short: the thread stays busy through
// the 20 ms sleep and goes idle only after release, with one start and one finish and no repeat of
// the forever request.
TEST_F(WorkerControl, StopLetsTheRunInProgressComplete) {
  Recorder task;
  task.hold();
  thread->runForever(&task);
  ASSERT_TRUE(task.waitForStarts(1));
  thread->stop();
  Sleep(20);
  EXPECT_FALSE(thread->isIdle());
  task.release();
  ASSERT_TRUE(becomesIdle(thread));
  EXPECT_EQ(task.started.load(), 1);
  EXPECT_EQ(task.finished.load(), 1);
}

TEST_F(WorkerControl, SuspendFreezesTheWorkerOutsideItsLock) {
  Spin task;
  thread->runOnce(&task);
  ASSERT_TRUE(Recorder::waitFor([&] { return task.entered.load(); }, 5000));
  thread->suspend();
  // Sampled right after suspend. A worker still spinning would change turns during the 30 ms
  // sleep.
  uint64_t frozen = task.turns.load();
  Sleep(30);
  EXPECT_EQ(task.turns.load(), frozen);
  // The lock is free while the worker is frozen: operations that take it return.
  thread->setDelay(0);
  // The test expects 1, for the single suspend above.
  EXPECT_EQ(thread->resume(), 1u);
  EXPECT_TRUE(Recorder::waitFor([&] { return task.turns.load() != frozen; }, 5000));
  // Lets run return, so the once-request ends and the worker can go idle.
  task.spinning = false;
  EXPECT_TRUE(becomesIdle(thread));
}

// Suspensions piled up on an idle worker do not keep a later request from running to its end.
TEST_F(WorkerControl, ResumeOutlastsExtraSuspensions) {
  for (int i = 0; i < 3; ++i) thread->suspend();
  Recorder task;
  thread->runOnce(&task);
  EXPECT_TRUE(becomesIdle(thread));
  EXPECT_EQ(task.finished.load(), 1);
}

TEST_F(WorkerControl, RestartReplacesAStuckWorkerAndKeepsItsPriority) {
  // With 200 the call waits at least about the timeout before replacing the worker; 20 ms is
  // allowed for tick granularity. With 0 or a negative value it replaces the worker within a
  // second.
  for (int32_t timeoutMs : {200, 0, -50}) {
    Spin task;
    // Set again each round on the current worker, so every replacement must carry the priority
    // over.
    ASSERT_TRUE(thread->setPriority(THREAD_PRIORITY_BELOW_NORMAL));
    uint32_t oldId = thread->getThreadId();
    thread->runOnce(&task);
    ASSERT_TRUE(Recorder::waitFor([&] { return task.entered.load(); }, 5000));
    ULONGLONG startMs = GetTickCount64();
    thread->waitUntilIdleOrRestart(timeoutMs);
    ULONGLONG waitedMs = GetTickCount64() - startMs;
    if (timeoutMs > 0) {
      EXPECT_GE(waitedMs, static_cast<ULONGLONG>(timeoutMs) - 20);
    } else {
      EXPECT_LT(waitedMs, 1000u);
    }
    EXPECT_TRUE(thread->isIdle());
    // A new thread id shows that the stuck worker was replaced, not waited out.
    EXPECT_NE(thread->getThreadId(), oldId);
    EXPECT_EQ(thread->getPriority(), THREAD_PRIORITY_BELOW_NORMAL);
    // The abandoned run does not go on.
    uint64_t last = task.turns.load();
    Sleep(20);
    EXPECT_EQ(task.turns.load(), last);
    // The fresh worker takes requests.
    Recorder next;
    thread->runOnce(&next);
    ASSERT_TRUE(becomesIdle(thread));
    EXPECT_EQ(next.finished.load(), 1);
  }
}

// A zero timeout does not replace a worker that is already idle; the id stays the same.
TEST_F(WorkerControl, RestartOfAnIdleThreadKeepsItsWorker) {
  uint32_t id = thread->getThreadId();
  thread->waitUntilIdleOrRestart(0);
  EXPECT_EQ(thread->getThreadId(), id);
}

TEST_F(WorkerControl, RestartNeverLeavesTheLockOwned) {
  // A worker turning fast through its lock is terminated wherever it happens to be.
  Recorder task;
  // Forty rounds raise the chance that a restart catches the worker while it holds its lock.
  for (int round = 0; round < 40; ++round) {
    thread->runForever(&task);
    thread->waitUntilIdleOrRestart(0);
    // Each of these takes the lock, and would hang on a lock left owned.
    thread->setDelay(0);
    thread->stop();
    ASSERT_TRUE(becomesIdle(thread)) << round;
  }
  Recorder last;
  thread->runOnce(&last);
  ASSERT_TRUE(becomesIdle(thread));
  EXPECT_EQ(last.finished.load(), 1);
}

TEST_F(WorkerControl, RequestsAfterTheEndAreRefused) {
  // A thread of its own, since an ended thread is destroyed here rather than released.
  Thread* ended = Thread::acquire();
  ended->end();
  Recorder task;
  ended->runOnce(&task);
  EXPECT_TRUE(ended->isIdle());
  // None of the waiting operations hangs on an ended worker.
  ended->waitUntilIdle();
  ended->waitUntilEnded();
  ended->stopAndWait();
  ended->waitUntilIdleOrRestart(0);
  // Resume on an ended worker reports 0.
  EXPECT_EQ(ended->resume(), 0u);
  // Gives a refused request time to have started, had it been accepted.
  Sleep(10);
  EXPECT_EQ(task.started.load(), 0);
  // Its destruction (a released thread is kept, so destroy it directly) skips the ended worker.
  ended->s::base::IObject::destroy(1);
}

// End waits for the run in progress. As soon as it returns, every started run has finished and the
// thread is idle.
TEST_F(WorkerControl, EndFinishesTheCurrentRunFirst) {
  Thread* worker = Thread::acquire();
  Recorder task(100);
  worker->runForever(&task);
  ASSERT_TRUE(task.waitForStarts(1));
  worker->end();
  EXPECT_EQ(task.finished.load(), task.started.load());
  EXPECT_TRUE(worker->isIdle());
  worker->s::base::IObject::destroy(1);
}

TEST_F(WorkerControl, PriorityIsStoredOnlyWhenAccepted) {
  EXPECT_EQ(thread->getPriority(), THREAD_PRIORITY_NORMAL);
  EXPECT_TRUE(thread->setPriority(THREAD_PRIORITY_LOWEST));
  EXPECT_EQ(thread->getPriority(), THREAD_PRIORITY_LOWEST);
  // setPriority refuses 7 and returns false, and the stored priority keeps its last accepted
  // value.
  EXPECT_FALSE(thread->setPriority(7));
  EXPECT_EQ(thread->getPriority(), THREAD_PRIORITY_LOWEST);
}

// setRunFunction takes a plain function pointer with no context, so what it records lives in
// statics.
struct RunLog {
  static std::atomic<ITask*> seen;
  static std::atomic<int> calls;
  static void record(ITask* self) {
    seen = self;
    calls.fetch_add(1);
  }
};
std::atomic<ITask*> RunLog::seen{nullptr};
std::atomic<int> RunLog::calls{0};

TEST_F(WorkerControl, AThreadCanBeHandedItselfAsTheTask) {
  // Reset because statics keep their values from earlier tests.
  RunLog::calls = 0;
  thread->run();  // no run function yet: nothing happens
  EXPECT_EQ(RunLog::calls.load(), 0);
  thread->setRunFunction(&RunLog::record);
  // The thread is handed to itself as the task, so record receives the thread, as the last check
  // confirms.
  thread->runTimes(thread, 2);
  ASSERT_TRUE(becomesIdle(thread));
  EXPECT_EQ(RunLog::calls.load(), 2);
  EXPECT_EQ(RunLog::seen.load(), static_cast<ITask*>(thread));
}

}  // namespace
