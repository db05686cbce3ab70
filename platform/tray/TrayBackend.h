// Where notification-area icons are shown: one backend per kind of tray. The choice is made once per
// process: VESPER_TRAY names it ("headless", "statusnotifier" or "none"); unset, the headless display
// has the headless tray, a real display the StatusNotifierItem, and no display no tray. A value that names no backend gets
// one line on standard error and no tray at all, never another one.
#pragma once

#include <win/user.h>

#include <memory>
#include <string>

namespace platform::tray {

// One icon as the program describes it.
struct TrayIcon {
  HWND window = nullptr;
  UINT id = 0;
  UINT callbackMessage = 0;  // 0: clicks are not reported
  HICON icon = nullptr;
  std::u16string tip;
};

class TrayBackend {
 public:
  virtual ~TrayBackend() = default;
  // False when the icon cannot be shown (no tray there).
  virtual bool add(const TrayIcon& icon) = 0;
  virtual bool modify(const TrayIcon& icon) = 0;
  virtual void remove(HWND window, UINT id) = 0;

  // The backend of this process.
  static TrayBackend& current();
  // Exposed for the tests: the backend kind a VESPER_TRAY value and the display ("headless", "x11",
  // "none") choose.
  static const char* kindFor(const char* value, const char* display);
};

// Reports a click on an icon to its window: the callback message with the icon's identifier and the
// mouse message. Backends call it from any thread.
void reportClick(const TrayIcon& icon, UINT mouseMessage);

}  // namespace platform::tray
