// The per-user system folder: where it is, that it is made when missing, and the clear refusals.
#include <gtest/gtest.h>

#include <win/error.h>
#include <win/file.h>
#include <win/shlobj.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Keeps only the low byte of each code unit, which is enough for the ASCII paths these tests
// build.
std::string narrow(const WCHAR* text) {
  std::string out;
  for (; *text; ++text) out.push_back(static_cast<char>(*text));
  return out;
}

class SpecialFolderTest : public ::testing::Test {
 protected:
  // XDG_DATA_HOME points into the scratch folder so the default lands there, and VESPER_SYSTEM_DIR
  // is cleared so each test starts from the default.
  void SetUp() override {
    folder = testing_support::makeScratchFolder("folder-test");
    ASSERT_FALSE(folder.empty());
    setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
    unsetenv("VESPER_SYSTEM_DIR");
  }
  void TearDown() override {
    unsetenv("VESPER_SYSTEM_DIR");
    testing_support::removeScratchFolder(folder);
  }
  std::string folder;
};

TEST_F(SpecialFolderTest, SystemFolderComesFromTheEnvironmentAndIsMadeButAnUnusableOneIsNone) {
  struct Row {
    const char* setting;  // VESPER_SYSTEM_DIR, null when unset
    std::string expected;
  };
  const Row rows[] = {
      {nullptr, folder + "/data/vesper/system"},
      {"", ""},              // set but unusable: no folder, never the default
      {"relative/dir", ""},  // set but unusable
      {nullptr, ""},         // filled below: VESPER_SYSTEM_DIR itself
  };
  for (size_t i = 0; i < std::size(rows); ++i) {
    std::string expected = rows[i].expected;
    // Row 3 gives the setting with a trailing slash: "<folder>/own/system/" must come back as
    // "<folder>/own/system".
    if (i == 3) {
      expected = folder + "/own/system";
      setenv("VESPER_SYSTEM_DIR", (expected + "/").c_str(), 1);
    } else if (rows[i].setting) {
      setenv("VESPER_SYSTEM_DIR", rows[i].setting, 1);
    } else {
      unsetenv("VESPER_SYSTEM_DIR");
    }
    // The buffer starts with 'x', so a failure that leaves path[0] at 0 shows the call cleared it.
    WCHAR path[MAX_PATH] = {u'x'};
    if (expected.empty()) {
      // Failing rows ask for creation and still get nothing; succeeding rows pass FALSE, yet the
      // folder exists afterwards.
      EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_SYSTEM, TRUE)) << i;
      EXPECT_EQ(path[0], 0) << i;
      continue;
    }
    ASSERT_TRUE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_SYSTEM, FALSE)) << i;
    EXPECT_EQ(narrow(path), expected) << i;
    EXPECT_TRUE(fs::is_directory(expected)) << i;
  }
}

TEST_F(SpecialFolderTest, UnknownFoldersAndLongPathsAreRefused) {
  WCHAR path[MAX_PATH] = {u'x'};
  SetLastError(0);
  // An id other than CSIDL_SYSTEM is refused and the buffer is cleared.
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, 0x001a, FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(path[0], 0);
  // A 300-character component makes the path longer than MAX_PATH, so even CSIDL_FLAG_CREATE
  // cannot make it.
  setenv("VESPER_SYSTEM_DIR", (folder + "/" + std::string(300, 'd')).c_str(), 1);
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_SYSTEM | CSIDL_FLAG_CREATE, TRUE));
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, nullptr, CSIDL_SYSTEM, FALSE));
}

TEST_F(SpecialFolderTest, FolderThatIsAFileCannotBeTheSystemFolder) {
  std::ofstream(folder + "/file") << "x";
  // The setting names an existing regular file, which is refused as path not found.
  setenv("VESPER_SYSTEM_DIR", (folder + "/file").c_str(), 1);
  WCHAR path[MAX_PATH];
  SetLastError(0);
  EXPECT_FALSE(SHGetSpecialFolderPathW(nullptr, path, CSIDL_SYSTEM, FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

}  // namespace
