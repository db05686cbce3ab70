// Waiting in tests for something another thread or process brings about: the condition is checked
// every millisecond, and once more at the deadline so a late change still counts.
#pragma once

#include <chrono>
#include <thread>

namespace testsupport {

// Answers whether `condition` came true within `milliseconds`.
template <typename Condition>
bool waitFor(Condition condition, int milliseconds = 5000) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

}  // namespace testsupport
