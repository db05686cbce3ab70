// Where the tests find files of the source tree (language packs, pictures kept beside a test, helper
// scripts): the tree's root as the build recorded it, so the answer does not depend on how the
// compiler spells a file's own path.
#pragma once

#include <string>

namespace testsupport {

inline std::string sourceRoot() { return VESPER_SOURCE_DIR; }

// A path below the source tree's root, e.g. sourcePath("tests/platform/gdi/text/golden").
inline std::string sourcePath(const std::string& relative) { return sourceRoot() + "/" + relative; }

}  // namespace testsupport
