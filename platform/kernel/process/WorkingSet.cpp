// SetProcessWorkingSetSize: trimming the working set returns the unused heap to the system.
#include <win/error.h>
#include <win/process.h>

#include <malloc.h>
#include <unistd.h>

#include "kernel/process/ProcessObject.h"

using platform::kernel::process::ProcessObject;

BOOL WINAPI SetProcessWorkingSetSize(HANDLE process, SIZE_T minimum, SIZE_T maximum) {
  ProcessObject* object = ProcessObject::fromHandle(process);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // The reference fromHandle gave is released right after this pid comparison, which is all the
  // call needs from the object.
  bool own = object->pid() == ::getpid();
  object->releaseReference();
  if (!own) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // (SIZE_T)-1 for both sizes is the Win32 trim request; malloc_trim(0) returns free heap while
  // keeping no padding. Other sizes succeed with no effect.
  if (minimum == static_cast<SIZE_T>(-1) && maximum == static_cast<SIZE_T>(-1)) ::malloc_trim(0);
  return TRUE;
}
