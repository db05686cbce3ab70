// The wall-clock time on the Windows epoch agrees with the Unix clock.
#include <gtest/gtest.h>

#include <win/time.h>

#include <chrono>

namespace {

// The bounds come from the precise clock: time() reads a coarser one, which may still show the
// second before when the precise clock has just turned to the next.
long long unixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

TEST(SystemTimeTest, FileTimeIsUnixTimeFrom1601InHundredNanoseconds) {
  const long long before = unixSeconds();
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  const long long after = unixSeconds();
  const unsigned long long units = (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
  const long long seconds = static_cast<long long>(units / 10000000ull) - 11644473600ll;
  EXPECT_GE(seconds, before);
  EXPECT_LE(seconds, after);
  GetSystemTimeAsFileTime(nullptr);  // ignored, no crash
}

}  // namespace
