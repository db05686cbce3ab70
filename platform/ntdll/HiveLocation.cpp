// Resolution of the hive's file name from the environment.
#include "ntdll/HiveLocation.h"

#include "shell/UserFolders.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>

namespace platform::ntdll {

namespace {

std::string defaultPath() { return shell::userFolder("XDG_CONFIG_HOME", ".config") + "/vesper/registry.db"; }

// Each malformed value is reported once per process, not on every registry call.
void reportMalformed(const std::string& value) {
  static std::mutex lock;
  static std::set<std::string> reported;
  std::lock_guard<std::mutex> guard(lock);
  if (!reported.insert(value).second) return;
  std::fprintf(stderr, "vesper: VESPER_REGISTRY=\"%s\" does not name a file; the registry is not opened\n",
               value.c_str());
}

}  // namespace

const char* HiveLocation::setting() { return std::getenv("VESPER_REGISTRY"); }

std::string HiveLocation::resolve(const char* setting, bool& isDefault) {
  isDefault = true;
  if (!setting) return defaultPath();
  std::string value(setting);
  isDefault = false;
  // Set but unusable is never the user's real hive: the registry then stays closed.
  if (value.empty() || value.back() == '/') {
    reportMalformed(value);
    return std::string();
  }
  if (value[0] == '/') return value;
  // A relative name is fixed against the current folder now, so that a later chdir or a reopen in a
  // child process still finds the same file.
  char cwd[4096];
  if (!getcwd(cwd, sizeof cwd)) return value;
  return std::string(cwd) + "/" + value;
}

}  // namespace platform::ntdll
