// The built-in module "ntdll.dll": the exports of the native services and the message texts of the
// status codes they answer.
#pragma once

#include "kernel/BuiltinModule.h"

namespace platform::ntdll {

const platform::kernel::BuiltinModule& ntdllModule();

}  // namespace platform::ntdll
