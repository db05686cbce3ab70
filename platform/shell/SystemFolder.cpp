/*
 * Finds the per-user system folder from the environment: an absolute VESPER_SYSTEM_DIR wins, an
 * unset one falls back to the data-home folder, and any other value yields empty text after a
 * single warning.
 */
#include "shell/SystemFolder.h"

#include "shell/UserFolders.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace platform::shell {

namespace {

std::string defaultFolder() { return userFolder("XDG_DATA_HOME", ".local/share") + "/vesper/system"; }

void reportMalformed(const char* value) {
  static std::once_flag once;
  std::call_once(once, [value] {
    std::fprintf(stderr, "vesper: VESPER_SYSTEM_DIR=\"%s\" is not an absolute path; no system folder is used\n",
                 value);
  });
}

}  // namespace

std::string systemFolder() {
  const char* setting = std::getenv("VESPER_SYSTEM_DIR");
  if (!setting) return defaultFolder();
  std::string value(setting);
  // Set but unusable is never the real system folder.
  if (value.empty() || value[0] != '/') {
    reportMalformed(setting);
    return std::string();
  }
  while (value.size() > 1 && value.back() == '/') value.pop_back();
  return value;
}

}  // namespace platform::shell
