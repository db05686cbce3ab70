// The list of modules built into the platform, which LoadLibraryW finds by name before any file. It
// sits above the kernel and the modules it lists, so neither has to know the other.
#include "kernel/BuiltinModule.h"
#include "ntdll/NtdllModule.h"
#include "user32/User32Module.h"

namespace platform::kernel {

const BuiltinModule* const* builtinModules(size_t& count) {
  static const BuiltinModule* const modules[] = {&platform::ntdll::ntdllModule(), &user32::user32Module()};
  count = sizeof modules / sizeof modules[0];
  return modules;
}

}  // namespace platform::kernel
