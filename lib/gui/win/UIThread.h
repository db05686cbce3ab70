// The thread of one top-level window: it prepares the thread for windows (common controls, OLE, COM
// security), waits for its window, creates the window's hidden owner and frame, runs their message
// loop with dialog navigation, and destroys what is left of them when the loop ends.
#pragma once

#include <framework/WinThread.h>

#include <atomic>

namespace s::gui::win {

class Window;

class UIThread final : public CWinThread {
 public:
  UIThread();

  BOOL InitInstance() override;
  int Run() override;

  // Given by the window once the thread started; the thread waits for it.
  std::atomic<Window*> window{nullptr};
  // Set once the window's native windows exist and the loop is about to run; cleared when it ends.
  std::atomic<bool> running{false};
};

}  // namespace s::gui::win
