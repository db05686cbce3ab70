// The thread of one top-level window: it prepares the thread for windows (common controls, OLE, COM
// security), waits for its window, creates the window's hidden owner and frame, runs their message
// loop with dialog navigation, and destroys what is left of them when the loop ends.
#pragma once

#include <framework/WinThread.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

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

  // The end of the thread's start, with the loop about to run (`ok`) or the thread about to end.
  void reportStart(bool ok);
  // Waits for that report, or for the thread to have ended without one; true when the loop runs.
  bool waitForStart();

 private:
  std::mutex startLock;
  std::condition_variable startReported;
  bool started = false;
};

}  // namespace s::gui::win
