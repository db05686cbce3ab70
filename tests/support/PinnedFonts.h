// Tests that draw text include this: before any test runs, the font configuration beside this header
// replaces the machine's, so every test sees the same installed fonts and pictures stay the same.
#pragma once

#include <cstdlib>
#include <string>

namespace testsupport {

inline const bool fontsPinned = [] {
  std::string config = std::string(VESPER_TESTS_DIR) + "/support/fonts.conf";
  return setenv("FONTCONFIG_FILE", config.c_str(), 1) == 0;
}();

}  // namespace testsupport
