// The user's base folders as the XDG base-directory rules name them: a variable holding an absolute
// path, else a folder below the home directory. Settings, the system folder and caches all live in
// such a folder; this is the one place that resolves them.
#pragma once

#include <string>

namespace platform::shell {

// `variable` when it holds an absolute path, else `underHome` below $HOME (or the password
// database's home when HOME is not absolute, or /tmp when there is none), e.g.
// userFolder("XDG_CACHE_HOME", ".cache").
std::string userFolder(const char* variable, const char* underHome);

// Makes the folder and each missing folder above it, new ones private to the user. False when a part
// is not a folder or cannot be made.
bool makeFolders(const std::string& path);

}  // namespace platform::shell
