// Tests that draw text include this: before any test runs, the font configuration beside this header
// replaces the machine's, so every test sees the same installed fonts and pictures stay the same.
#pragma once

#include <cstdlib>
#include <string>

#include "support/SourceTree.h"

namespace testsupport {

inline const bool fontsPinned = [] {
  std::string config = sourcePath("tests/support/fonts.conf");
  return setenv("FONTCONFIG_FILE", config.c_str(), 1) == 0;
}();

}  // namespace testsupport
