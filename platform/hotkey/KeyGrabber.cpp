/*
 * Picks once per process the X11 hot-key grabber when the current display is named "x11", and null
 * for any other display.
 */
#include "hotkey/KeyGrabber.h"

#include "display/DisplaySelection.h"
#include "display/x11/X11HotKeys.h"

#include <cstring>

namespace platform::hotkey {

KeyGrabber* KeyGrabber::forDisplay() {
  static KeyGrabber* grabber = []() -> KeyGrabber* {
    if (std::strcmp(display::DisplaySelection::current().name(), "x11") != 0) return nullptr;
    return display::x11::X11HotKeys::open();
  }();
  return grabber;
}

}  // namespace platform::hotkey
