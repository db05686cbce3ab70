/*
 * Asks the system its major version once per process and caches whether it is 6 or later.
 */
#include "gui/win/VisualStyles.h"

#include <win/version.h>

namespace s::gui::win {

bool hasVisualStyles() {
  static const bool vistaOrLater = [] {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    // A failed query counts as below version 6.
    return GetVersionExW(&version) && version.dwMajorVersion >= 6;
  }();
  return vistaOrLater;
}

}  // namespace s::gui::win
