// What tests share around the file system: a private scratch folder below /tmp made for one test and
// removed with everything in it afterwards, and a wait for a condition with a time limit.
#pragma once

#include "support/Waiting.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace testing_support {

// A new, empty folder "/tmp/vesper-<tag>-XXXXXX"; the empty text when it could not be made.
inline std::string makeScratchFolder(const std::string& tag) {
  std::string pattern = "/tmp/vesper-" + tag + "-XXXXXX";
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Removes the folder and everything below it; a folder already gone is no failure.
inline void removeScratchFolder(const std::string& folder) {
  if (folder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// Checks `ready` every 10 ms for up to `seconds`; answers whether it came true.
template <class Condition>
bool waitFor(Condition ready, double seconds) {
  return testsupport::waitFor(ready, static_cast<int>(seconds * 1000));
}

}  // namespace testing_support
