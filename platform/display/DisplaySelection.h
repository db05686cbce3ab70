// Chooses the process's display, once. VESPER_DISPLAY=headless opens the in-memory display that tests
// drive and snapshot; VESPER_DISPLAY=x11, or no VESPER_DISPLAY while DISPLAY is set (an X session, or
// a Wayland session through XWayland), opens the X display. Otherwise, with a malformed value (one
// line on stderr) or an X display that cannot be opened (one line on stderr), no display is open:
// windows still exist and paint, off screen, and whatever would wait for a person (a message box)
// takes its no-display path instead.
#pragma once

#include "display/Display.h"

namespace platform::display {

namespace headless {
class HeadlessDisplay;
}

class DisplaySelection {
 public:
  // The backend the window system presents to, created on first use; off screen when none is open.
  static Display& current();
  // The headless backend when it is the current one, for tests that inject input; null otherwise.
  static headless::HeadlessDisplay* headless();
  // Whether a display someone can see or drive was opened for this process.
  static bool available();
  // The backend that a VESPER_DISPLAY value and a DISPLAY value name: "headless", "x11" or "none";
  // writes the one-line complaint for a malformed VESPER_DISPLAY.
  static const char* backendFor(const char* value, const char* xDisplay);
  // Whether those values ask for a display (no complaint is written).
  static bool opensDisplay(const char* value, const char* xDisplay = nullptr);
  // Whether the process's environment asks for the X display (no complaint is written), before it
  // is opened: what the window system will need for it can be prepared meanwhile.
  static bool asksForX11();
  // Opens the process's display on a thread of its own, once: the first window then finds it open,
  // or waits only for the rest of its opening.
  static void openInBackground();
};

}  // namespace platform::display
