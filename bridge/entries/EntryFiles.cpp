/*
 * Implements the entry file helpers on POSIX calls. Folder lookups read the environment and fall
 * back to the password database. The quoting functions rewrite a path for a shell-split command
 * line, a desktop entry's Exec value or XML text. writeAtomically replaces a file through a
 * temporary sibling and a rename, and readWhole reads a file into a string; none of them share
 * state.
 */
#include "entries/EntryFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace menuporter::entries {

namespace {

// $HOME counts only when it is absolute; otherwise the effective user's password entry is used,
// and a non-absolute or missing entry gives an empty string.
std::string home() {
  const char* value = std::getenv("HOME");
  if (value && value[0] == '/') return value;
  const passwd* entry = getpwuid(geteuid());
  return entry && entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

std::string baseFolder(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  std::string base = home();
  // With no known home the empty string is returned as it is, never a relative "/.local/share".
  return base.empty() ? base : base + "/" + fallback;
}

bool writeAll(int fd, const std::string& content) {
  size_t done = 0;
  while (done < content.size()) {
    // A short write just advances `done`, and EINTR retries; a write of zero bytes counts as
    // failure so the loop cannot spin.
    ssize_t put = ::write(fd, content.data() + done, content.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

}  // namespace

std::string dataHome() { return baseFolder("XDG_DATA_HOME", ".local/share"); }
std::string configHome() { return baseFolder("XDG_CONFIG_HOME", ".config"); }

std::string shellQuoted(const std::string& path) {
  std::string out = "'";
  // Each single quote closes the quoting, adds an escaped quote and reopens it: it's becomes
  // 'it'\''s'.
  for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string desktopExecQuoted(const std::string& path) {
  // Inside double quotes ", `, $ and \ take a backslash; the value's escaping then doubles each one.
  std::string quoted = "\"";
  for (char c : path) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  std::string value;
  // Example: a"b becomes "a\"b" after the first pass, and doubling each backslash gives "a\\"b" as
  // the stored value.
  for (char c : quoted) value += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return value;
}

std::string xmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default: out += c;
    }
  }
  return out;
}

bool writeAtomically(const std::string& file, const std::string& content, unsigned mode) {
  std::error_code error;
  // A link (a user's configuration kept elsewhere) stays a link: its target is what gets replaced.
  std::string path = file;
  if (std::filesystem::is_symlink(file, error)) {
    std::filesystem::path resolved = std::filesystem::canonical(file, error);
    if (error) return false;
    path = resolved.string();
  }
  const std::filesystem::path target(path);
  std::filesystem::create_directories(target.parent_path(), error);
  struct stat existing;
  // An existing file's permission bits override `mode`, read from the resolved path.
  if (::stat(path.c_str(), &existing) == 0) mode = existing.st_mode & 07777;
  std::string temporary = path + ".new-XXXXXX";
  // mkostemp fills in the XXXXXX in place, so `temporary` then holds the real name that rename and
  // unlink use.
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, content) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  // Syncing the folder makes the rename itself durable; a failure here is ignored because the file
  // is already replaced.
  int folder = ::open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return true;
}

bool readWhole(const std::string& path, std::string& content) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  content.clear();
  char buffer[16384];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // errno is saved across close so the caller sees the read's error.
      int saved = errno;
      ::close(fd);
      errno = saved;
      return false;
    }
    if (got == 0) break;
    content.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return true;
}

}  // namespace menuporter::entries
