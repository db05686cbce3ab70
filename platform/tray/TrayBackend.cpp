/*
 * Picks the process's tray backend once, from VESPER_TRAY and the kind of display, and turns icon
 * clicks into callback messages posted to their windows.
 */
#include "tray/TrayBackend.h"

#include "display/DisplaySelection.h"
#include "tray/NoTray.h"
#include "tray/headless/HeadlessTray.h"
#include "tray/statusnotifier/StatusNotifierTray.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform::tray {

const char* TrayBackend::kindFor(const char* value, const char* display) {
  // Unset or empty defers to the display: headless gets the headless tray, none gets none, and x11
  // or any other display gets statusnotifier.
  if (!value || !*value) {
    if (std::strcmp(display, "headless") == 0) return "headless";
    return std::strcmp(display, "none") == 0 ? "none" : "statusnotifier";
  }
  // The literal itself is returned, so callers compare with strcmp; an unknown value warns on
  // every call and gives none.
  for (const char* kind : {"headless", "statusnotifier", "none"})
    if (std::strcmp(value, kind) == 0) return kind;
  std::fprintf(stderr,
               "vesper: VESPER_TRAY has the unknown value \"%s\" (use headless, statusnotifier or none); no tray "
               "icon is shown\n",
               value);
  return "none";
}

TrayBackend& TrayBackend::current() {
  // Made once and never destroyed: icons may be removed by threads that end during process exit.
  static TrayBackend* backend = []() -> TrayBackend* {
    const char* display = display::DisplaySelection::headless() ? "headless"
                          : display::DisplaySelection::available() ? "x11"
                                                                   : "none";
    const char* kind = kindFor(std::getenv("VESPER_TRAY"), display);
    if (std::strcmp(kind, "headless") == 0) return &headless::HeadlessTray::instance();
    if (std::strcmp(kind, "statusnotifier") == 0) return new statusnotifier::StatusNotifierTray();
    return new NoTray();
  }();
  return *backend;
}

void reportClick(const TrayIcon& icon, UINT mouseMessage) {
  if (icon.callbackMessage == 0) return;
  // Posted rather than sent, so a backend's thread never waits on the window's thread; wParam is
  // the icon id and lParam the mouse message.
  PostMessageW(icon.window, icon.callbackMessage, icon.id, static_cast<LPARAM>(mouseMessage));
}

}  // namespace platform::tray
