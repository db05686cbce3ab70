#include "clipboard/ClipboardViewers.h"

#include "display/DisplaySelection.h"
#include "display/x11/X11ClipboardWatch.h"

#include <cstring>

namespace platform::clipboard {

ClipboardViewers& ClipboardViewers::instance() {
  static ClipboardViewers* viewers = new ClipboardViewers();
  return *viewers;
}

HWND ClipboardViewers::join(HWND window) {
  // The desktop's clipboard changes are heard from the first viewer on.
  if (std::strcmp(display::DisplaySelection::current().name(), "x11") == 0) display::x11::X11ClipboardWatch::start();
  HWND previous;
  {
    std::lock_guard lock(mutex_);
    previous = head_;
    head_ = window;
  }
  // The new viewer looks at the clipboard once at once, as after any change.
  SendMessageW(window, WM_DRAWCLIPBOARD, 0, 0);
  return previous;
}

bool ClipboardViewers::leave(HWND leaving, HWND next) {
  HWND first;
  {
    std::lock_guard lock(mutex_);
    if (!head_) return false;
    if (head_ == leaving) {
      head_ = next;
      return true;
    }
    first = head_;
  }
  // The chain passes the news on from its head until the window before the leaving one mends its link.
  SendMessageW(first, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(leaving), reinterpret_cast<LPARAM>(next));
  return true;
}

HWND ClipboardViewers::head() const {
  std::lock_guard lock(mutex_);
  return head_;
}

void ClipboardViewers::clipboardChanged() {
  HWND first = head();
  if (first) SendMessageW(first, WM_DRAWCLIPBOARD, 0, 0);
}

}  // namespace platform::clipboard
