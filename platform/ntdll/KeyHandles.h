// The native handles to registry keys. Each is a kernel object in the process's one handle table, so
// that NtClose and CloseHandle close keys, tokens and every other handle alike. A key handle remembers
// the key's identifier in the hive, the access granted and the hive generation it was opened in, so
// that a handle from a hive that is no longer the current one is refused.
#pragma once

#include <win/ntdll.h>

#include <cstdint>

#include "ntdll/Hive.h"

namespace platform::ntdll {

class KeyHandles {
 public:
  struct Entry {
    int64_t keyId = 0;
    ACCESS_MASK access = 0;
    uint64_t generation = 0;
  };

  static KeyHandles& instance();

  // A new handle for the key; null when memory runs out.
  HANDLE add(const Entry& entry);
  // The key of a key handle that holds the needed rights and belongs to the hive generation given:
  // STATUS_INVALID_HANDLE or STATUS_ACCESS_DENIED otherwise.
  NTSTATUS keyOf(HANDLE handle, uint64_t generation, ACCESS_MASK needed, int64_t& keyId);
  // What every call on an open key does first: the session's own status when the hive is not usable,
  // else keyOf for the session's hive generation.
  static NTSTATUS open(const Hive::Session& session, HANDLE handle, ACCESS_MASK needed, int64_t& keyId);
};

}  // namespace platform::ntdll
