/*
 * Looks up, loads and locks a module resource. Each step runs only after the one before it
 * succeeded. It then hands back the locked bytes and their length.
 */
#include "resource/ResourceBytes.h"

namespace s::resource {

bool findResourceBytes(HMODULE module, LPCWSTR type, LPCWSTR name, const uint8_t** bytes, uint32_t* size) {
  *bytes = nullptr;
  *size = 0;
  HRSRC resource = FindResourceW(module, name, type);
  HGLOBAL data = resource ? LoadResource(module, resource) : nullptr;
  const void* first = data ? LockResource(data) : nullptr;
  DWORD length = resource ? SizeofResource(module, resource) : 0;
  if (!first || length == 0) return false;
  *bytes = static_cast<const uint8_t*>(first);
  *size = length;
  return true;
}

}  // namespace s::resource
