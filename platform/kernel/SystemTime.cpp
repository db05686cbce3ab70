// The wall-clock time, converted from the Unix epoch to the Windows one, and file times as local and
// calendar times.
#include <win/time.h>

#include <time.h>

#include <cstdint>
#include <ctime>

namespace {

// 100-nanosecond units from 1601-01-01 to 1970-01-01.
constexpr uint64_t kUnixEpochInFileTime = 116444736000000000ull;

}  // namespace

void WINAPI GetSystemTimeAsFileTime(LPFILETIME systemTime) {
  if (!systemTime) return;
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  // Example: a tv_sec of 1 and a tv_nsec of 250 give 116444736000000000 + 10000000 + 2; the
  // nanoseconds are truncated to whole 100-ns units.
  uint64_t units = kUnixEpochInFileTime + static_cast<uint64_t>(now.tv_sec) * 10000000ull +
                   static_cast<uint64_t>(now.tv_nsec) / 100;
  systemTime->dwLowDateTime = static_cast<DWORD>(units);
  systemTime->dwHighDateTime = static_cast<DWORD>(units >> 32);
}

namespace {

uint64_t unitsOf(const FILETIME* time) {
  return (static_cast<uint64_t>(time->dwHighDateTime) << 32) | time->dwLowDateTime;
}

void store(uint64_t units, LPFILETIME out) {
  out->dwLowDateTime = static_cast<DWORD>(units);
  out->dwHighDateTime = static_cast<DWORD>(units >> 32);
}

}  // namespace

BOOL WINAPI FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime) {
  if (!fileTime || !localFileTime) return FALSE;
  uint64_t units = unitsOf(fileTime);
  // The zone's offset at that moment, daylight saving included.
  time_t seconds = static_cast<time_t>((static_cast<int64_t>(units) - static_cast<int64_t>(kUnixEpochInFileTime)) /
                                       10000000);
  tm local;
  if (!localtime_r(&seconds, &local)) return FALSE;
  // tm_gmtoff is the offset east of UTC in seconds. The signed product wraps into uint64_t, so a
  // zone west of UTC subtracts. UTC+2 adds 72000000000 units.
  store(units + static_cast<uint64_t>(static_cast<int64_t>(local.tm_gmtoff) * 10000000), localFileTime);
  return TRUE;
}

BOOL WINAPI FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime) {
  if (!fileTime || !systemTime) return FALSE;
  uint64_t units = unitsOf(fileTime);
  // Values with the top bit set are negative as int64_t and are rejected.
  if (units >= 0x8000000000000000ull) return FALSE;
  time_t seconds = static_cast<time_t>((static_cast<int64_t>(units) - static_cast<int64_t>(kUnixEpochInFileTime)) /
                                       10000000);
  // Division truncates toward zero, which rounds a pre-1970 time up. One unit before the epoch
  // gives 0, and the decrement makes it -1, which is 1969-12-31 23:59:59.
  if (static_cast<int64_t>(units) < static_cast<int64_t>(kUnixEpochInFileTime) &&
      (static_cast<int64_t>(kUnixEpochInFileTime) - static_cast<int64_t>(units)) % 10000000 != 0)
    --seconds;  // round towards the earlier second before 1970
  tm fields;
  if (!gmtime_r(&seconds, &fields)) return FALSE;
  // tm counts years from 1900 and months from 0. tm_wday already counts from Sunday as 0, as
  // wDayOfWeek does.
  systemTime->wYear = static_cast<WORD>(fields.tm_year + 1900);
  systemTime->wMonth = static_cast<WORD>(fields.tm_mon + 1);
  systemTime->wDayOfWeek = static_cast<WORD>(fields.tm_wday);
  systemTime->wDay = static_cast<WORD>(fields.tm_mday);
  systemTime->wHour = static_cast<WORD>(fields.tm_hour);
  systemTime->wMinute = static_cast<WORD>(fields.tm_min);
  systemTime->wSecond = static_cast<WORD>(fields.tm_sec);
  // The epoch offset is a whole number of seconds, so the raw remainder is the fraction past the
  // floored second. One unit before the epoch leaves 9999999 units, which give 999 ms.
  systemTime->wMilliseconds = static_cast<WORD>((units % 10000000) / 10000);
  return TRUE;
}
