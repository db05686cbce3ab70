#include <win/error.h>
#include <win/process.h>

#include <malloc.h>

BOOL WINAPI SetProcessWorkingSetSize(HANDLE process, SIZE_T minimumSize, SIZE_T maximumSize) {
  if (process != GetCurrentProcess() && GetProcessId(process) != GetCurrentProcessId()) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (minimumSize == static_cast<SIZE_T>(-1) && maximumSize == static_cast<SIZE_T>(-1)) malloc_trim(0);
  return TRUE;
}
