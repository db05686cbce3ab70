// Before any test draws, the font configuration beside the tests replaces the machine's, so every
// test sees the same installed fonts.
#include <cstdlib>
#include <string>
#include "support/SourceTree.h"

namespace {

const bool configured = [] {
  std::string config = testsupport::sourcePath("tests/platform/text/fonts.conf");
  return setenv("FONTCONFIG_FILE", config.c_str(), 1) == 0;
}();

}  // namespace
