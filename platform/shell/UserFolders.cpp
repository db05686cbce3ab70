/*
 * Resolves base folders from environment variables with home-directory fallbacks, and creates a
 * folder chain one component at a time.
 */
#include "shell/UserFolders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform::shell {

std::string userFolder(const char* variable, const char* underHome) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') {
    const passwd* entry = getpwuid(geteuid());
    home = entry ? entry->pw_dir : nullptr;
  }
  return std::string(home ? home : "/tmp") + "/" + underHome;
}

bool makeFolders(const std::string& path) {
  // Checks each prefix that ends before a slash, skipping the leading one, and then the whole
  // path: "/a/b" checks "/a" then "/a/b". EEXIST covers a folder made in the meantime.
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    std::string part = slash == std::string::npos ? path : path.substr(0, slash);
    struct stat info;
    if (::stat(part.c_str(), &info) != 0) {
      if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    } else if (!S_ISDIR(info.st_mode)) {
      return false;
    }
    if (slash == std::string::npos) return true;
  }
}

}  // namespace platform::shell
