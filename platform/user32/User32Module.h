// The built-in module "user32.dll": the window functions that programs look up at run time because
// older systems lack them. It has no message table.
#pragma once

#include "kernel/BuiltinModule.h"

namespace user32 {

const platform::kernel::BuiltinModule& user32Module();

}  // namespace user32
