/*
 * Linear lookups in a built-in module's tables, an export by exact name and a message by id, each
 * returning null when nothing matches.
 */
#include "kernel/BuiltinModule.h"

#include <cstring>

namespace platform::kernel {

FARPROC BuiltinModule::find(const char* name) const {
  for (size_t i = 0; i < exportCount; ++i)
    if (std::strcmp(exports[i].name, name) == 0) return exports[i].address;
  return nullptr;
}

const char16_t* BuiltinModule::message(DWORD id) const {
  for (size_t i = 0; i < messageCount; ++i)
    if (messages[i].id == id) return messages[i].text;
  return nullptr;
}

}  // namespace platform::kernel
