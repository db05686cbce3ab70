// The clipboard-viewer chain of the process: only its head is kept here; each viewer remembers its
// own next viewer and passes the messages on, as the chain's protocol asks. A change of the clipboard
// (on X11 reported by XFixes once the first viewer joined; on the headless display by the tests)
// sends WM_DRAWCLIPBOARD to the head.
#pragma once

#include <win/user.h>

#include <mutex>

namespace platform::clipboard {

class ClipboardViewers {
 public:
  static ClipboardViewers& instance();

  HWND join(HWND window);
  bool leave(HWND leaving, HWND next);
  HWND head() const;
  // The clipboard changed: the head of the chain hears of it.
  void clipboardChanged();

 private:
  mutable std::mutex mutex_;
  HWND head_ = nullptr;
};

}  // namespace platform::clipboard
