/*
 * Translates SQLite result codes and errno values into the NTSTATUS a registry caller gets. Codes
 * that no case lists fall to one generic failure for each source.
 */
#include "ntdll/HiveStatus.h"

#include <sqlite3.h>

#include <cerrno>

namespace platform::ntdll {

NTSTATUS HiveStatus::fromSqlite(int resultCode) {
  // Extended result codes keep the primary code in the low byte, so masking with 0xFF lets each
  // case match all its extended variants; SQLITE_BUSY_SNAPSHOT, for example, lands on SQLITE_BUSY.
  switch (resultCode & 0xFF) {
    case SQLITE_OK:
    case SQLITE_ROW:
    case SQLITE_DONE:
      return STATUS_SUCCESS;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      // Hive::open retries the switch to WAL only while it gets this status.
      return STATUS_IO_TIMEOUT;
    case SQLITE_NOMEM:
      return STATUS_NO_MEMORY;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return STATUS_ACCESS_DENIED;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_SCHEMA:
      return STATUS_REGISTRY_CORRUPT;
    case SQLITE_FULL:
      return STATUS_DISK_FULL;
    case SQLITE_TOOBIG:
      return STATUS_INSUFFICIENT_RESOURCES;
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PROTOCOL:
      return STATUS_REGISTRY_IO_FAILED;
    case SQLITE_CONSTRAINT:
      return STATUS_OBJECT_NAME_COLLISION;
    default:
      return STATUS_INTERNAL_ERROR;
  }
}

NTSTATUS HiveStatus::fromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return STATUS_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:
      return STATUS_OBJECT_PATH_NOT_FOUND;
    case ENOSPC:
    case EDQUOT:
      return STATUS_DISK_FULL;
    case ENOMEM:
      return STATUS_NO_MEMORY;
    // Any other errno, including I/O errors, is reported as a failed hive read or write.
    default:
      return STATUS_REGISTRY_IO_FAILED;
  }
}

}  // namespace platform::ntdll
