// Hears of changes of an X display's clipboard: a connection of its own asks XFixes to report every
// new owner of the CLIPBOARD selection, and its thread tells the clipboard-viewer chain.
#pragma once

namespace platform::display::x11 {

class X11ClipboardWatch {
 public:
  // Starts watching the display DISPLAY names, once per process; false when it cannot (no display,
  // no XFixes).
  static bool start();
};

}  // namespace platform::display::x11
