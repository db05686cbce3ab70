// The process's own hive controls: the wait for a busy hive, set by programs whose calls must not hold
// up what follows them, and one transaction spanning many calls, for changes that are all or nothing.
#include <win/ntdll.h>

#include "ntdll/Hive.h"

NTSTATUS NTAPI VesperSetHiveBusyWait(ULONG milliseconds) {
  platform::ntdll::Hive::instance().setBusyWait(milliseconds);
  return STATUS_SUCCESS;
}

NTSTATUS NTAPI VesperBeginHiveTransaction() {
  platform::ntdll::Hive::Session session;
  return session.beginOuterTransaction();
}

NTSTATUS NTAPI VesperEndHiveTransaction(BOOLEAN commit) {
  platform::ntdll::Hive::Session session;
  return session.endOuterTransaction(commit != FALSE);
}
