// fontconfig's answers kept on disk between starts. Reading fontconfig's configuration and font cache
// costs a start several milliseconds of processor time before its first text, and sorting the
// installed faces for a logical font about another one; both answers stay the same until the fonts or
// their configuration change. The file keeps each sorted list of faces together with a fingerprint of
// everything fontconfig read to make it: its configuration files and their folders, the font and
// cache folders, the environment variables it looks at and the library's own file. A start whose
// fingerprint still holds takes the lists from the file and never loads fontconfig; one whose
// fingerprint differs asks fontconfig and writes the file anew.
//
// The file is $XDG_CACHE_HOME/vesper/font-matches (else ~/.cache/vesper/font-matches). It is written
// to a temporary file and renamed, so a reader sees a whole file of one writer; a damaged or foreign
// file reads as empty and is replaced.
#pragma once

#include "gdi/text/FaceMatcher.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace platform::gdi::text {

class FaceMatchCache {
 public:
  // A request: fontconfig family, weight (1-1000) and italic.
  using Key = std::tuple<std::string, int, bool>;
  using Matches = std::map<Key, std::vector<FaceFile>>;

  static std::string defaultPath();

  // The matches in the file when its fingerprint still holds; empty when it does not, or when the file
  // is missing or damaged.
  static Matches load(const std::string& path);
  // Writes the matches with the fingerprint of fontconfig's current configuration (fontconfig must be
  // loaded and initialised). False when the file cannot be written; the program goes on without it.
  static bool save(const std::string& path, const Matches& matches);

  // What the fingerprint checks: "file:<path>" (kind, size, modification time and inode, or its
  // absence; the library's own file among them) and "env:<name>" (the value, or its absence). Exposed
  // for the tests.
  static std::vector<std::string> subjectsOfConfiguration();
  static std::string stateOf(const std::string& subject);
};

}  // namespace platform::gdi::text
