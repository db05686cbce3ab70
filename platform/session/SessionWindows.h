// The order in which EnumWindows lists the session's top-level windows: on X11 the display's stacking
// order, top first, whichever process owns them; elsewhere this process's windows (top first), then
// each other process's in the order the processes first owned a window. Windows the display does not
// stack (hidden ones) follow in that second order.
#pragma once

#include <win/user.h>

#include <vector>

namespace platform::session {

class SessionWindows {
 public:
  static std::vector<HWND> topLevelOrder();
};

}  // namespace platform::session
