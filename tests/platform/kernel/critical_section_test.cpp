/*
 * Checks critical sections. The owner may enter again but must leave once per entry, and a leave
 * from another thread frees nothing. Four threads incrementing a counter under the section lose no
 * update. Probes from other threads use TryEnter on a thread that is joined at once and leaves
 * immediately if it got in, so a probe never leaves the section held.
 */
#include <gtest/gtest.h>
#include <win/sync.h>

#include <thread>
#include <vector>

namespace {

struct Section {
  CRITICAL_SECTION cs;
  Section() { InitializeCriticalSection(&cs); }
  ~Section() { DeleteCriticalSection(&cs); }
};

// The join means entered is read only after the probing thread has finished, and that thread never
// leaves the section held.
bool tryFromOtherThread(CRITICAL_SECTION* cs) {
  bool entered = false;
  std::thread([&] {
    entered = TryEnterCriticalSection(cs) != FALSE;
    if (entered) LeaveCriticalSection(cs);
  }).join();
  return entered;
}

}  // namespace

TEST(CriticalSection, OwnerMayEnterAgainAndMustLeaveAsOften) {
  Section s;
  struct Step {
    bool enter;            // enter (true) or leave (false) on this thread
    bool otherCanEnter;    // what another thread's TryEnter answers afterwards
  };
  // The steps trace the entry count: 1 and 2 block others, leaving to 1 still blocks, and 0 frees
  // the section. A fresh enter blocks again and its leave frees it.
  const Step steps[] = {{true, false}, {true, false}, {false, false}, {false, true}, {true, false}, {false, true}};
  int i = 0;
  for (const Step& step : steps) {
    if (step.enter)
      EnterCriticalSection(&s.cs);
    else
      LeaveCriticalSection(&s.cs);
    EXPECT_EQ(tryFromOtherThread(&s.cs), step.otherCanEnter) << "step " << i++;
  }
}

TEST(CriticalSection, LeaveByANonOwnerDoesNotFreeTheSection) {
  Section s;
  EnterCriticalSection(&s.cs);
  // A leave from a thread that does not own the section must leave it held.
  std::thread([&] { LeaveCriticalSection(&s.cs); }).join();
  EXPECT_FALSE(tryFromOtherThread(&s.cs));
  LeaveCriticalSection(&s.cs);
  EXPECT_TRUE(tryFromOtherThread(&s.cs));
}

TEST(CriticalSection, ExcludesOtherThreadsUnderContention) {
  Section s;
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 50000; ++i) {
        EnterCriticalSection(&s.cs);
        // Entering twice nests the count to 2, so both leaves are needed each round. The separate
        // read and write of the counter would lose increments if two threads overlapped. 4 × 50000
        // = 200000.
        EnterCriticalSection(&s.cs);
        long seen = counter;
        counter = seen + 1;
        LeaveCriticalSection(&s.cs);
        LeaveCriticalSection(&s.cs);
      }
    });
  for (auto& th : threads) th.join();
  EXPECT_EQ(counter, 200000);
}

// Each thread has its own id, and one thread's id is the same on every call.
TEST(CriticalSection, ThreadIdsDifferBetweenThreadsAndStayPut) {
  DWORD mine = GetCurrentThreadId();
  DWORD other = 0;
  std::thread([&] { other = GetCurrentThreadId(); }).join();
  EXPECT_NE(mine, other);
  EXPECT_EQ(mine, GetCurrentThreadId());
}
