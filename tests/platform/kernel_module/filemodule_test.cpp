// Library files loaded by absolute path: exports found by name, clean failures for files that are
// missing or not modules, and one shared record for a file loaded twice.
#include <gtest/gtest.h>

#include <win/error.h>
#include <win/module.h>
#include <win/user.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/kernel_module/ModuleFiles.h"

namespace {

using testing_module::wide;

// The fixture gives each test its own empty folder under /tmp and removes the folder and its
// contents afterwards. It also checks up front that the pristine module file exists, so a missing
// build output shows up in SetUp rather than as a load failure.
class FileModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name is a writable array because mkdtemp replaces the XXXXXX in place.
    char pattern[] = "/tmp/vesper-module-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    ASSERT_TRUE(std::filesystem::exists(testing_module::pristineModule()));
  }
  void TearDown() override {
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  std::string folder;
};

TEST_F(FileModuleTest, LoadsByAbsolutePathAndFindsExportsByName) {
  HMODULE module = LoadLibraryW(wide(testing_module::pristineModule()).c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddress(module, "DllRegisterServer"), nullptr);
  EXPECT_NE(GetProcAddress(module, "DllUnregisterServer"), nullptr);
  struct Row {
    LPCSTR name;
  };
  // Unknown names, the library's own hidden symbols and ordinals are not found.
  const Row missing[] = {{"DllCanUnloadNow"}, {"_ZN1s3reg3win6RegDir7acquireEv"}, {reinterpret_cast<LPCSTR>(1)},
                         {nullptr}};
  // Besides the unknown names, the number 1 is passed in the pointer as an ordinal, and nullptr is
  // passed as a null name. Every one of these must answer null with ERROR_PROC_NOT_FOUND.
  for (const Row& row : missing) {
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(module, row.name), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
  }
  EXPECT_TRUE(FreeLibrary(module));
}

// Two loads of one path give the same handle, and the module is counted. After the first free the
// export still resolves through the second reference, the second free releases it, and a third
// free fails with ERROR_INVALID_HANDLE.
TEST_F(FileModuleTest, SameFileLoadedTwiceSharesOneHandleUntilTheLastFree) {
  const std::u16string path = wide(testing_module::pristineModule());
  HMODULE first = LoadLibraryW(path.c_str());
  HMODULE second = LoadLibraryW(path.c_str());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(FreeLibrary(first));
  EXPECT_NE(GetProcAddress(second, "DllRegisterServer"), nullptr);
  EXPECT_TRUE(FreeLibrary(second));
  SetLastError(0);
  EXPECT_FALSE(FreeLibrary(second));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(FileModuleTest, FilesThatCannotBeLoadedFailCleanly) {
  // A file with the .dll suffix but text contents gives ERROR_BAD_EXE_FORMAT. A directory with
  // that suffix counts as not found, and so do the relative and bare names, which are not searched
  // for.
  std::ofstream(folder + "/text.dll") << "not a module";
  std::filesystem::create_directory(folder + "/folder.dll");
  struct Row {
    std::string name;
    DWORD error;
  };
  const Row rows[] = {
      {folder + "/missing.dll", ERROR_MOD_NOT_FOUND},
      {folder + "/text.dll", ERROR_BAD_EXE_FORMAT},
      {folder + "/folder.dll", ERROR_MOD_NOT_FOUND},
      {"relative/MenuPorter118.dll", ERROR_MOD_NOT_FOUND},
      {"MenuPorter118.dll", ERROR_MOD_NOT_FOUND},
  };
  for (const Row& row : rows) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(wide(row.name).c_str()), nullptr) << row.name;
    EXPECT_EQ(GetLastError(), row.error) << row.name;
  }
}

TEST_F(FileModuleTest, BackslashesInThePathAreSeparators) {
  std::string path = testing_module::pristineModule();
  // Each '/' is turned into '\\', so "/tmp/a/x.dll" becomes "\\tmp\\a\\x.dll", and the load must
  // still find the same file.
  for (char& c : path)
    if (c == '/') c = '\\';
  HMODULE module = LoadLibraryW(wide(path).c_str());
  ASSERT_NE(module, nullptr);
  EXPECT_NE(GetProcAddress(module, "DllRegisterServer"), nullptr);
  FreeLibrary(module);
}

// A loaded file and a built-in module get different handles, and lookups stay per module.
// NtOpenKey resolves in ntdll but not in the file.
TEST_F(FileModuleTest, BuiltInModulesStillAnswerBesideLoadedFiles) {
  HMODULE file = LoadLibraryW(wide(testing_module::pristineModule()).c_str());
  HMODULE ntdll = LoadLibraryW(u"ntdll.dll");
  ASSERT_NE(file, nullptr);
  ASSERT_NE(ntdll, nullptr);
  EXPECT_NE(file, ntdll);
  EXPECT_NE(GetProcAddress(ntdll, "NtOpenKey"), nullptr);
  EXPECT_EQ(GetProcAddress(file, "NtOpenKey"), nullptr);
  FreeLibrary(file);
  FreeLibrary(ntdll);
}

}  // namespace

namespace {

// "user32.dll" is built in: the layered-window function that programs look up at run time is there,
// and is the platform's own.
TEST(BuiltinUser32Test, TheLayeredWindowFunctionCanBeLookedUp) {
  // The name is in upper case, so finding the built-in module here means the name match ignores
  // case.
  HMODULE user32 = LoadLibraryW(u"USER32.DLL");
  ASSERT_NE(user32, nullptr);
  using SetLayered = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
  FARPROC found = GetProcAddress(user32, "SetLayeredWindowAttributes");
  ASSERT_NE(found, nullptr);
  // The export is cast through a plain function pointer to the right signature, then compared by
  // address with the platform's own SetLayeredWindowAttributes.
  EXPECT_EQ(reinterpret_cast<SetLayered>(reinterpret_cast<void (*)()>(found)), &SetLayeredWindowAttributes);
  EXPECT_EQ(GetProcAddress(user32, "NoSuchFunction"), nullptr);
  FreeLibrary(user32);
}

}  // namespace
