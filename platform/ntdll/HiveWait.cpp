// The process's wait for a busy hive, set by programs whose calls must not hold up what follows them.
#include <win/ntdll.h>

#include "ntdll/Hive.h"

NTSTATUS NTAPI VesperSetHiveBusyWait(ULONG milliseconds) {
  ntdll::Hive::instance().setBusyWait(milliseconds);
  return STATUS_SUCCESS;
}
