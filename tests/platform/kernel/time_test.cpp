// File times broken into calendar fields and shifted into the local zone, and the standard streams
// as file handles.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>
#include <win/file.h>
#include <win/time.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// Splits a 64-bit count of 100-nanosecond units into the low and high DWORD halves that FILETIME
// keeps.
FILETIME fileTimeOf(uint64_t units) {
  FILETIME t;
  t.dwLowDateTime = static_cast<DWORD>(units);
  t.dwHighDateTime = static_cast<DWORD>(units >> 32);
  return t;
}

// The Unix epoch as a FILETIME: 11644473600 seconds after 1601 × 10000000 units per second.
constexpr uint64_t kUnixEpoch = 116444736000000000ull;

TEST(FileTimeTest, IsBrokenIntoCalendarFields) {
  const struct {
    uint64_t units;
    WORD year, month, dayOfWeek, day, hour, minute, second, milliseconds;
  } cases[] = {
      {0, 1601, 1, 1, 1, 0, 0, 0, 0},
      {kUnixEpoch, 1970, 1, 4, 1, 0, 0, 0, 0},
      {kUnixEpoch + 951782400ull * 10000000 + 1234567, 2000, 2, 2, 29, 0, 0, 0, 123},
      {kUnixEpoch + 1797120000ull * 10000000 + 86399ull * 10000000, 2026, 12, 0, 13, 23, 59, 59, 0},
  };
  for (const auto& c : cases) {
    FILETIME t = fileTimeOf(c.units);
    SYSTEMTIME s{};
    ASSERT_TRUE(FileTimeToSystemTime(&t, &s)) << c.units;
    EXPECT_EQ(s.wYear, c.year) << c.units;
    EXPECT_EQ(s.wMonth, c.month) << c.units;
    EXPECT_EQ(s.wDayOfWeek, c.dayOfWeek) << c.units;
    EXPECT_EQ(s.wDay, c.day) << c.units;
    EXPECT_EQ(s.wHour, c.hour) << c.units;
    EXPECT_EQ(s.wMinute, c.minute) << c.units;
    EXPECT_EQ(s.wSecond, c.second) << c.units;
    EXPECT_EQ(s.wMilliseconds, c.milliseconds) << c.units;
  }
  // Only the top bit is set, which is out of range for the conversion, so it must fail like the
  // null input below.
  FILETIME beyond = fileTimeOf(0x8000000000000000ull);
  SYSTEMTIME s{};
  EXPECT_FALSE(FileTimeToSystemTime(&beyond, &s));
  EXPECT_FALSE(FileTimeToSystemTime(nullptr, &s));
}

TEST(FileTimeTest, LocalTimeFollowsTheZoneAtThatMoment) {
  const char* saved = getenv("TZ");
  // TZ is saved as a copy before it is changed, so it can be put back (or removed, if it was
  // unset) when the test ends.
  std::string old = saved ? saved : "";
  setenv("TZ", "Europe/Berlin", 1);
  // tzset makes the C library read the new TZ, which the local-time conversion is expected to
  // follow.
  tzset();
  const struct {
    uint64_t unixSeconds;
    int64_t offsetHours;
  } cases[] = {{1767225600, 1}, {1782864000, 2}};  // 2026-01-01 (winter), 2026-07-01 (summer)
  for (const auto& c : cases) {
    FILETIME utc = fileTimeOf(kUnixEpoch + c.unixSeconds * 10000000), local;
    ASSERT_TRUE(FileTimeToLocalFileTime(&utc, &local));
    uint64_t shifted = (static_cast<uint64_t>(local.dwHighDateTime) << 32) | local.dwLowDateTime;
    // One hour is 3600 s × 10000000 = 36000000000 units, so the local time must be exactly
    // offsetHours of those ahead of UTC.
    EXPECT_EQ(static_cast<int64_t>(shifted - (kUnixEpoch + c.unixSeconds * 10000000)), c.offsetHours * 36000000000)
        << c.unixSeconds;
  }
  if (saved) setenv("TZ", old.c_str(), 1);
  else unsetenv("TZ");
  tzset();
}

TEST(StdHandleTest, TheErrorStreamIsOneLastingHandle) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  ASSERT_NE(error, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetStdHandle(STD_ERROR_HANDLE), error);
  EXPECT_NE(GetStdHandle(STD_OUTPUT_HANDLE), error);
  // A number that is not one of the standard stream ids yields INVALID_HANDLE_VALUE.
  EXPECT_EQ(GetStdHandle(7), INVALID_HANDLE_VALUE);
  DWORD written = 0;
  // A zero-length write to the error handle must succeed, which shows it is a usable file handle.
  EXPECT_TRUE(WriteFile(error, "", 0, &written, nullptr));
}

}  // namespace
