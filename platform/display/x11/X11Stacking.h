// The stacking order of an X display for EnumWindows: the window manager's list of its clients,
// bottom to top (_NET_CLIENT_LIST_STACKING), and the X window that stands for each of the process's
// top-level windows.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::display::x11 {

class X11Stacking {
 public:
  // The X window of one of this process's top-level windows (its display id); 0 when the display is
  // not X11 or the window has none.
  static uint32_t nativeWindowOf(uint64_t displayId);
  // The managed X windows, top first; empty when the display is not X11 or no window manager keeps
  // the list.
  static std::vector<uint32_t> topFirst();
};

}  // namespace platform::display::x11
