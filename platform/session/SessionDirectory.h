// The per-user directory in which every process of the session that owns top-level windows listens
// on one Unix socket named after its process id. It is VESPER_RUNTIME_DIR, else
// $XDG_RUNTIME_DIR/vesper; it is made with mode 0700 and used only while it belongs to this user and
// nobody else can enter it. Without a usable directory the process sees only its own windows.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace platform::session {

class SessionDirectory {
 public:
  // The directory, made on first use; empty when there is none. Decided once per process.
  static const std::string& path();
  // Where the process `pid` listens.
  static std::string socketOf(pid_t pid);
  // The processes that have a socket in the directory, this one excluded, in the order they first
  // owned a window.
  static std::vector<pid_t> peers();

  // Exposed for the tests: the directory a value of VESPER_RUNTIME_DIR and XDG_RUNTIME_DIR name, or
  // nothing with the reason on standard error.
  static std::optional<std::string> chooseFrom(const char* runtimeDir, const char* xdgRuntimeDir);
  // Makes the directory (mode 0700) or checks the one that exists: owned by this user, a real
  // directory, no access for group or others. False with the reason on standard error.
  static bool prepare(const std::string& directory);
};

}  // namespace platform::session
