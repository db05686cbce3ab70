// The bytes of one resource compiled into a module (null: the executable), found by type and name.
// The bytes are read-only and live as long as the module.
#pragma once

#include <cstdint>

#include <win/resource.h>

namespace s::resource {

// True with the resource's first byte and length, or false (and null, 0) when the module has no
// such resource or it is empty.
bool findResourceBytes(HMODULE module, LPCWSTR type, LPCWSTR name, const uint8_t** bytes, uint32_t* size);

}  // namespace s::resource
