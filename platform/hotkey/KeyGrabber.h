// Where the display itself holds hot keys: a display whose other programs can hold key combinations
// too (X11) grabs each combination for the process and reports the presses to the hot-key table.
// The headless display has none: there the session's locks are the whole story.
#pragma once

#include <win/types.h>

namespace platform::hotkey {

class KeyGrabber {
 public:
  virtual ~KeyGrabber() = default;
  // False when another program holds the combination (MOD_* flags, virtual key).
  virtual bool grab(UINT modifiers, UINT virtualKey) = 0;
  virtual void release(UINT modifiers, UINT virtualKey) = 0;

  // The grabber of the process's display, or null.
  static KeyGrabber* forDisplay();
};

}  // namespace platform::hotkey
