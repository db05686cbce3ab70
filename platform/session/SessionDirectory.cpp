/*
 * Finds the per-user directory that holds the session sockets and lists the peers that listen
 * there. path picks the directory once per process through chooseFrom and prepare and keeps an
 * empty string when neither succeeds. socketOf and peers build on that result; both give nothing
 * usable while the path is empty.
 */
#include "session/SessionDirectory.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace platform::session {

std::optional<std::string> SessionDirectory::chooseFrom(const char* runtimeDir, const char* xdgRuntimeDir) {
  // A non-empty VESPER_RUNTIME_DIR wins; a relative value is refused outright rather than falling
  // back to XDG_RUNTIME_DIR.
  if (runtimeDir && *runtimeDir) {
    if (runtimeDir[0] != '/') {
      std::fprintf(stderr,
                   "vesper: VESPER_RUNTIME_DIR must be an absolute path, not \"%s\"; other processes' windows "
                   "are not reached\n",
                   runtimeDir);
      return std::nullopt;
    }
    return std::string(runtimeDir);
  }
  // Without a runtime directory there is no private place for the sockets: the process stays alone.
  if (!xdgRuntimeDir || xdgRuntimeDir[0] != '/') return std::nullopt;
  // With XDG_RUNTIME_DIR set to /run/user/1000, the result is that directory plus a fixed
  // subdirectory.
  return std::string(xdgRuntimeDir) + "/vesper";
}

bool SessionDirectory::prepare(const std::string& directory) {
  // EEXIST is accepted because an existing directory is checked below instead.
  if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST) {
    std::fprintf(stderr, "vesper: the session directory %s cannot be made: %s\n", directory.c_str(),
                 std::strerror(errno));
    return false;
  }
  struct stat info {};
  // lstat does not follow a symbolic link, so a link at this path fails the directory test.
  if (::lstat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    std::fprintf(stderr, "vesper: the session directory %s is not a directory\n", directory.c_str());
    return false;
  }
  // Any group or other permission bit fails: mode 0750 is refused, 0700 passes.
  if (info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
    std::fprintf(stderr,
                 "vesper: the session directory %s belongs to another user or is open to others; other "
                 "processes' windows are not reached\n",
                 directory.c_str());
    return false;
  }
  return true;
}

const std::string& SessionDirectory::path() {
  // A function-local static is initialised once, even across threads, so a failure is kept as the
  // empty string and never retried.
  static const std::string chosen = [] {
    std::optional<std::string> d = chooseFrom(std::getenv("VESPER_RUNTIME_DIR"), std::getenv("XDG_RUNTIME_DIR"));
    return d && prepare(*d) ? *d : std::string();
  }();
  return chosen;
}

// For pid 4242 this is the directory followed by /4242.sock; callers check path() for emptiness
// first.
std::string SessionDirectory::socketOf(pid_t pid) { return path() + "/" + std::to_string(pid) + ".sock"; }

std::vector<pid_t> SessionDirectory::peers() {
  std::vector<std::pair<struct timespec, pid_t>> found;
  if (path().empty()) return {};
  DIR* dir = ::opendir(path().c_str());
  if (!dir) return {};
  pid_t self = ::getpid();
  while (dirent* entry = ::readdir(dir)) {
    char* end = nullptr;
    long pid = std::strtol(entry->d_name, &end, 10);
    // end must point at exactly .sock, so names such as 12.sock.old are skipped, and a name
    // without leading digits parses as 0 and is skipped too.
    if (pid <= 0 || !end || std::strcmp(end, ".sock") != 0 || pid == self) continue;
    struct stat info {};
    // Symbolic links and non-socket files with a matching name are skipped.
    if (::fstatat(::dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISSOCK(info.st_mode)) continue;
    found.emplace_back(info.st_mtim, static_cast<pid_t>(pid));
  }
  ::closedir(dir);
  // Oldest socket modification time first, nanoseconds breaking ties of seconds and the pid
  // breaking full ties, so the order is the same on every call.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.first.tv_sec != b.first.tv_sec) return a.first.tv_sec < b.first.tv_sec;
    if (a.first.tv_nsec != b.first.tv_nsec) return a.first.tv_nsec < b.first.tv_nsec;
    return a.second < b.second;
  });
  std::vector<pid_t> out;
  for (const auto& f : found) out.push_back(f.second);
  return out;
}

}  // namespace platform::session
