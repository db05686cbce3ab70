// Hot keys on an X display: a connection of their own grabs each combination on the root window, once
// for every state of the Caps Lock and Num Lock keys so that those never stand in the way, and its
// thread hands the presses to the hot-key table. A combination another client has grabbed is refused.
#pragma once

#include "hotkey/KeyGrabber.h"

#include <memory>

namespace platform::display::x11 {

class X11HotKeys : public hotkey::KeyGrabber {
 public:
  // Connects to the display DISPLAY names; null when it cannot.
  static X11HotKeys* open();
  ~X11HotKeys() override;

  bool grab(UINT modifiers, UINT virtualKey) override;
  void release(UINT modifiers, UINT virtualKey) override;

 private:
  struct State;
  explicit X11HotKeys(std::unique_ptr<State> state);
  void run();
  std::unique_ptr<State> state_;
};

}  // namespace platform::display::x11
