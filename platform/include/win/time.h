// Tick counts and the performance counter, all read from the monotonic clock, so they never jump
// when the wall clock is changed.
#pragma once

#include <win/types.h>

// Milliseconds since an arbitrary start, wrapping after about 49.7 days.
DWORD WINAPI GetTickCount();
// Milliseconds since the same start, without wrapping.
ULONGLONG WINAPI GetTickCount64();

// The counter in units of 1 / QueryPerformanceFrequency seconds (nanoseconds here). Both always
// succeed on Linux; a null argument fails with ERROR_INVALID_PARAMETER.
BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency);

// The wall-clock time in 100-nanosecond units since 1601-01-01 UTC.
typedef struct _FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
} FILETIME, *PFILETIME, *LPFILETIME;

// The current system time (UTC) from the real-time clock.
void WINAPI GetSystemTimeAsFileTime(LPFILETIME systemTime);

// A calendar time broken into its fields.
typedef struct _SYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;

// A UTC file time as the local time of the user's time zone at that moment.
BOOL WINAPI FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);
// A file time broken into calendar fields; FALSE for times beyond the year 30827.
BOOL WINAPI FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
