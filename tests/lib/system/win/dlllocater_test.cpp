// The module holder keeps a library file loaded exactly as long as it is held.
#include <gtest/gtest.h>

#include <win/file.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/kernel/module/ModuleFiles.h"
#include "system/win/DllLocater.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using s::system::win::DllLocater;
using testing_module::wide;

class DllLocaterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testing_support::makeScratchFolder("locater-test");
    ASSERT_FALSE(folder.empty());
    module = folder + "/module.dll";
    // Each test gets its own copy of the module, so deleting it leaves the pristine file
    // untouched.
    fs::copy_file(testing_module::pristineModule(), module);
  }
  void TearDown() override {
    testing_support::removeScratchFolder(folder);
  }
  std::string folder;
  std::string module;
};

TEST_F(DllLocaterTest, HeldModuleStaysLoadedUntilTheHolderGoesBack) {
  DllLocater* holder = DllLocater::acquireFile(wide(module).c_str());
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(holder->isLoaded());
  EXPECT_NE(holder->getProc("DllRegisterServer"), nullptr);
  EXPECT_EQ(holder->getProc("NoSuchEntry"), nullptr);
  // In use while held: the file cannot be deleted.
  EXPECT_FALSE(DeleteFileW(wide(module).c_str()));
  holder->release();
  EXPECT_TRUE(DeleteFileW(wide(module).c_str()));
}

TEST_F(DllLocaterTest, FailedLoadLeavesAnEmptyHolderAndFreesThePreviousModule) {
  // A file that exists but is not a module, the second failing case below.
  std::ofstream(folder + "/text.dll") << "not a module";
  DllLocater* holder = DllLocater::acquireFile(wide(module).c_str());
  ASSERT_TRUE(holder->isLoaded());
  const std::string failing[] = {folder + "/missing.dll", folder + "/text.dll"};
  for (const std::string& name : failing) {
    // A failed load leaves nothing loaded and getProc answering null, even after a good load.
    EXPECT_FALSE(holder->load(wide(name).c_str())) << name;
    EXPECT_FALSE(holder->isLoaded());
    EXPECT_EQ(holder->getProc("DllRegisterServer"), nullptr);
  }
  EXPECT_FALSE(holder->load(nullptr));
  // Succeeds before the holder is released, so the first failed load already freed the module
  // acquireFile had loaded.
  EXPECT_TRUE(DeleteFileW(wide(module).c_str()));
  holder->release();
}

}  // namespace
