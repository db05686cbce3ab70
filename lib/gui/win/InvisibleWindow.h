// The hidden owner of a top-level window's frame: a popup tool window that never shows and never
// gets a task-bar button, so that the frame itself decides whether it has one.
#pragma once

#include <framework/Wnd.h>

namespace s::gui::win {

class InvisibleWindow final : public CWnd {
 public:
  // Creates the hidden owner on the calling thread; false when the system refuses.
  bool create();
};

}  // namespace s::gui::win
