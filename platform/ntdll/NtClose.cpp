// Closing a native handle of any kind: keys, tokens and the kernel's own objects share one table.
#include <win/ntdll.h>

#include "kernel/handle/HandleTable.h"

NTSTATUS NTAPI NtClose(HANDLE handle) {
  // The pseudo handle of the current process needs no closing.
  if (handle == NtCurrentProcess()) return STATUS_SUCCESS;
  return platform::kernel::handle::HandleTable::close(handle) ? STATUS_SUCCESS : STATUS_INVALID_HANDLE;
}
