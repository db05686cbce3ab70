/*
 * Describes the built-in module "user32", built once on first call.
 */
#include "user32/User32Module.h"

#include <win/user.h>

namespace user32 {

namespace {

const platform::kernel::BuiltinExport kExports[] = {
    {"SetLayeredWindowAttributes", platform::kernel::exported(&SetLayeredWindowAttributes)},
};

}  // namespace

const platform::kernel::BuiltinModule& user32Module() {
  // The export count comes from the table itself, so adding an entry needs no other change.
  static const platform::kernel::BuiltinModule module = {u"user32", kExports, sizeof kExports / sizeof kExports[0], nullptr, 0};
  return module;
}

}  // namespace user32
