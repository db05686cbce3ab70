// The hot keys of the process. Each combination of modifiers and key is also claimed for the whole
// session with a lock file in the session directory, so a second program asking for a combination
// that one already holds is refused, and a process that ends gives its combinations back with its
// locks. Key presses from the display are offered here first; a hot key's press is posted to its
// window as WM_HOTKEY and goes nowhere else.
#pragma once

#include <win/user.h>

#include <mutex>
#include <vector>

namespace platform::hotkey {

class HotKeyTable {
 public:
  static HotKeyTable& instance();

  // ERROR_SUCCESS or the error RegisterHotKey reports.
  DWORD add(HWND window, DWORD threadId, int id, UINT modifiers, UINT virtualKey);
  DWORD remove(HWND window, DWORD threadId, int id);
  // A key went down with these modifiers (MOD_* flags); true when it was a hot key, now posted.
  bool press(UINT virtualKey, UINT modifiers, bool repeat);

 private:
  struct HotKey {
    HWND window;
    DWORD threadId;  // of the registering thread; the receiver when there is no window
    int id;
    UINT modifiers;
    UINT virtualKey;
    int claim;  // the session-wide lock, or -1 where there is no session directory
  };

  std::mutex mutex_;
  std::vector<HotKey> keys_;
};

}  // namespace platform::hotkey
