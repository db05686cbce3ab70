// Hands a top-level window's icons (WM_SETICON's big and small one) to the display, which shows them
// to the desktop (the task bar, the window manager's frame), as the icons' own pictures.
#pragma once

#include <win/user.h>

namespace platform::user {

class WindowIcons {
 public:
  // Tells the display the window's current icons; handles that are not live icons are left out.
  static void update(HWND window);
};

}  // namespace platform::user
