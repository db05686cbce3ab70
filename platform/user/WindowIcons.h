// Hands a top-level window's icons (WM_SETICON's big and small one) to the display, which shows them
// to the desktop (the task bar, the window manager's frame). The icon system says how the pixels of
// an icon handle are read; until it does, the display hears of no pictures.
#pragma once

#include "display/Display.h"

#include <win/user.h>

namespace platform::user {

class WindowIcons {
 public:
  // Reads an icon's picture as 0xAARRGGBB rows, top-down; false for a handle it does not know.
  using Reader = bool (*)(HICON icon, display::IconImage* out);
  static void setReader(Reader reader);
  // Tells the display the window's current icons.
  static void update(HWND window);
};

}  // namespace platform::user
