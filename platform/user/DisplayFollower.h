// Follows what the desktop does to the windows: moves, sizes, minimizes, maximizes, restores and
// activates them as the window manager did, with the documented messages, and ends every message
// loop when the display goes away. The changes are applied one after another on a thread of their
// own, so that a window whose thread is busy holds up neither the display's events nor the others.
#pragma once

#include "display/Display.h"

#include <win/user.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace platform::user {

class DisplayFollower {
 public:
  static DisplayFollower& instance();

  void exposed(uint64_t windowId, const display::Rect& area);
  void placed(uint64_t windowId, const display::Rect& rect);
  void showStateChanged(uint64_t windowId, display::ShowState state);
  void activated(uint64_t windowId);
  void displayLost();

  // The text the last press of a key typed, as the display's keyboard layout said; none where the
  // display does not say (TranslateMessage then uses its own table).
  void setTyped(unsigned virtualKey, std::optional<std::u16string> text);
  std::optional<std::u16string> typed(unsigned virtualKey);

 private:
  DisplayFollower() = default;
  void later(std::function<void()> change);
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> changes_;
  bool running_ = false;
  std::optional<std::u16string> typed_[256];
};

}  // namespace platform::user
