// Waits and locks that first spin for a moment before the system's sleep. A message sent to another
// thread is usually answered within microseconds, but a thread put to sleep and woken again pays the
// scheduler's wake-up latency twice per round trip, which on a virtual machine is many times the
// work itself: a window built from another thread makes a few hundred such round trips. On a
// machine with one processor spinning only delays the thread it waits for, so there it does not.
#pragma once

#include <chrono>
#include <mutex>
#include <thread>

namespace platform::user {

inline bool spinningIsWorthIt() {
  static const bool worthIt = std::thread::hardware_concurrency() > 1;
  return worthIt;
}

inline void pauseBriefly() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield");
#endif
}

// True as soon as `ready()` holds, false when the spin ran out first.
template <typename Ready>
bool spinBriefly(Ready ready) {
  if (!spinningIsWorthIt()) return ready();
  constexpr auto kLongest = std::chrono::microseconds(50);
  auto until = std::chrono::steady_clock::now() + kLongest;
  do {
    for (int i = 0; i < 32; ++i) {
      if (ready()) return true;
      pauseBriefly();
    }
  } while (std::chrono::steady_clock::now() < until);
  return ready();
}

// Takes a lock that its holders keep for moments only, trying a few times before the system's
// sleep: the two sides of a hand-over between threads meet at the lock right after one has
// announced itself, and a thread put to sleep there pays the wake-up latency again.
inline void lockBriefly(std::unique_lock<std::mutex>& lock) {
  if (spinningIsWorthIt()) {
    for (int i = 0; i < 256; ++i) {
      if (lock.try_lock()) return;
      pauseBriefly();
    }
  }
  lock.lock();
}

}  // namespace platform::user
