// Small file services of the file-manager entries: where the user's data and configuration folders
// are, how a program path is quoted for each entry format, and writing a file atomically.
#pragma once

#include <string>

namespace menuporter::entries {

// $XDG_DATA_HOME and $XDG_CONFIG_HOME, or their defaults below the home folder; empty when no home is
// known. A relative value is ignored, as the base-directory rules say.
std::string dataHome();
std::string configHome();

// `path` as one argument of a command line that is split like a shell's (Nemo, Thunar).
std::string shellQuoted(const std::string& path);
// `path` as one argument of a desktop entry's Exec key, with the value's own escaping applied.
std::string desktopExecQuoted(const std::string& path);
// `text` with the five XML special characters written as entities.
std::string xmlEscaped(const std::string& text);

// Replaces `path` by `content` in one step: a new file beside it, flushed to disk, renamed over it.
// Creates the missing folders. An existing file keeps its permission bits, a new one gets `mode`; a
// symbolic link stays and its target is replaced (a link to nowhere answers false).
bool writeAtomically(const std::string& path, const std::string& content, unsigned mode = 0644);

// The whole file; false when it cannot be read (a missing file answers false with errno ENOENT).
bool readWhole(const std::string& path, std::string& content);

}  // namespace menuporter::entries
