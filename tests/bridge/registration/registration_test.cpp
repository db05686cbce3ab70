// The real bridge module's registration on a scratch home: "System..." reaches every file manager's
// place for it, starting the menu host found beside the bridge, and unregistration takes away exactly
// that, leaving the user's own Thunar actions as they were.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using KeyFile = std::map<std::string, std::map<std::string, std::string>>;

// A missing file gives an empty string, because nothing is copied from a stream that never opened.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Groups and keys of a desktop-entry style file; a line that is neither fails the test.
KeyFile parseKeyFile(const fs::path& path) {
  // A missing group or key is later read through operator[], so it compares as an empty string
  // instead of failing by itself.
  KeyFile groups;
  std::istringstream in(readFile(path));
  std::string group;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      group = line.substr(1, line.size() - 2);
      // A repeated header fails the test, but parsing goes on and merges the keys into the first
      // group.
      EXPECT_FALSE(groups.count(group)) << path << ": group " << group << " twice";
      // Records the group even when it has no keys, so a second header with the same name is still
      // caught.
      groups[group];
      continue;
    }
    size_t equals = line.find('=');
    // A key line before any header, or a line with no '=', fails the test. The second kind is
    // skipped.
    EXPECT_TRUE(equals != std::string::npos && !group.empty()) << path << ": " << line;
    // Only the first '=' splits the line, so values that contain '=' stay whole.
    if (equals != std::string::npos) groups[group][line.substr(0, equals)] = line.substr(equals + 1);
  }
  return groups;
}

// /proc/self/exe names the test binary. Two parent_path steps give the folder above it, where
// SetUp looks for pristine/MenuPorter118.dll. readlink does not terminate the text, so n sets the
// length, and a failure (n of -1) gives an empty path.
std::string buildFolder() {
  char self[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  return fs::path(std::string(self, n > 0 ? static_cast<size_t>(n) : 0)).parent_path().parent_path();
}

// The user's own two Thunar actions. After unregistration, uca.xml must equal this text byte for
// byte.
constexpr char kUserActions[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n"
    "<action>\n\t<name>One</name>\n\t<unique-id>1-1</unique-id>\n\t<command>one %f</command>\n\t<patterns>*</patterns>\n\t<directories/>\n</action>\n"
    "<action>\n\t<name>Two</name>\n\t<unique-id>1-2</unique-id>\n\t<command>two %f</command>\n\t<patterns>*</patterns>\n\t<directories/>\n</action>\n"
    "</actions>\n";

using EntryPoint = long (*)();

class RegistrationTest : public ::testing::Test {
 protected:
  // Each test gets a fresh folder. HOME, the two XDG folders and VESPER_REGISTRY all point inside
  // it before the bridge is loaded, so registration writes only there. The host is a bare script
  // made executable by owner_all, because without it registration fails
  // (WithoutAHostNoEntryIsWritten).
  void SetUp() override {
    char pattern[] = "/tmp/vesper-registration-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    // A blank and a quote in the bridge's folder: every format has to quote the host's path.
    shared = folder / "sys tem's/MenuPorter";
    fs::create_directories(shared);
    fs::copy_file(buildFolder() + "/pristine/MenuPorter118.dll", shared / "MenuPorter118.dll");
    std::ofstream(shared / "menuporter-host") << "#!/bin/sh\n";
    fs::permissions(shared / "menuporter-host", fs::perms::owner_all);
    setenv("HOME", (folder / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
    setenv("VESPER_REGISTRY", (folder / "hive.db").c_str(), 1);
    fs::create_directories(folder / "config/Thunar");
    std::ofstream(folder / "config/Thunar/uca.xml") << kUserActions;
  }

  void TearDown() override {
    if (module) dlclose(module);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  // Loads the bridge on the first call only; later calls reuse module whatever path they pass.
  // RTLD_NOW makes an unresolved symbol fail at dlopen. Any failure answers -1, so the caller's
  // comparison with 0 fails.
  long call(const fs::path& bridge, const char* entry) {
    // Kept loaded to the end: the bridge's own copy of the library keeps process-lifetime state.
    if (!module) module = dlopen(bridge.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    EXPECT_NE(module, nullptr) << dlerror();
    if (!module) return -1;
    auto function = reinterpret_cast<EntryPoint>(dlsym(module, entry));
    EXPECT_NE(function, nullptr) << entry;
    return function ? function() : -1;
  }

  fs::path nemo() const { return folder / "data/nemo/actions/menuporter-system.nemo_action"; }
  fs::path actions() const { return folder / "data/file-manager/actions/menuporter-system.desktop"; }
  fs::path kde() const { return folder / "data/kio/servicemenus/menuporter-system.desktop"; }
  fs::path uca() const { return folder / "config/Thunar/uca.xml"; }

  fs::path folder;
  fs::path shared;
  void* module = nullptr;
};

TEST_F(RegistrationTest, RegistrationReachesEveryFileManagerAndUnregistrationTakesExactlyThatAway) {
  ASSERT_EQ(call(shared / "MenuPorter118.dll", "DllRegisterServer"), 0);
  const std::string host = (shared / "menuporter-host").string();
  const std::string desktopExec = "\"" + host + "\"";  // nothing in it needs a backslash

  KeyFile nemoFile = parseKeyFile(nemo());
  EXPECT_EQ(nemoFile["Nemo Action"]["Name"], "System...");
  // Shell quoting inside single quotes: the ' in "sys tem's" becomes '\'' so the blank and the
  // quote reach the host's path intact.
  EXPECT_EQ(nemoFile["Nemo Action"]["Exec"], "'" + folder.string() + "/sys tem'\\''s/MenuPorter/menuporter-host'");
  EXPECT_EQ(nemoFile["Nemo Action"]["Selection"], "None");

  KeyFile actionFile = parseKeyFile(actions());
  EXPECT_EQ(actionFile["Desktop Entry"]["Type"], "Action");
  EXPECT_EQ(actionFile["Desktop Entry"]["Name"], "System...");
  EXPECT_EQ(actionFile["Desktop Entry"]["TargetLocation"], "true");
  EXPECT_EQ(actionFile["Desktop Entry"]["Profiles"], "menuporter;");
  EXPECT_EQ(actionFile["X-Action-Profile menuporter"]["Exec"], desktopExec);

  KeyFile kdeFile = parseKeyFile(kde());
  EXPECT_EQ(kdeFile["Desktop Entry"]["MimeType"], "inode/directory;");
  EXPECT_EQ(kdeFile["Desktop Entry"]["Actions"], "menuporterSystem;");
  EXPECT_EQ(kdeFile["Desktop Action menuporterSystem"]["Name"], "System...");
  EXPECT_EQ(kdeFile["Desktop Action menuporterSystem"]["Exec"], desktopExec);
  EXPECT_EQ(access(kde().c_str(), X_OK), 0) << "service menus in a home only count when executable";

  const std::string thunar = readFile(uca());
  EXPECT_NE(thunar.find("<name>One</name>"), std::string::npos);
  EXPECT_NE(thunar.find("<name>Two</name>"), std::string::npos);
  EXPECT_NE(thunar.find("<unique-id>menuporter-system</unique-id>"), std::string::npos);
  // xmllint --noout exits 0 only when the rewritten uca.xml is well-formed XML.
  EXPECT_EQ(system(("xmllint --noout '" + uca().string() + "'").c_str()), 0);

  ASSERT_EQ(call(shared / "MenuPorter118.dll", "DllUnregisterServer"), 0);
  EXPECT_FALSE(fs::exists(nemo()));
  EXPECT_FALSE(fs::exists(actions()));
  EXPECT_FALSE(fs::exists(kde()));
  EXPECT_EQ(readFile(uca()), kUserActions);
}

TEST_F(RegistrationTest, AStaleCopyLeavesTheRegisteredBridgesEntries) {
  ASSERT_EQ(call(shared / "MenuPorter118.dll", "DllRegisterServer"), 0);
  // Closing and clearing module makes the next call load the stale copy instead of reusing the
  // registered bridge.
  dlclose(module);
  module = nullptr;
  fs::path stale = folder / "old/MenuPorter117.dll";
  fs::create_directories(stale.parent_path());
  fs::copy_file(shared / "MenuPorter118.dll", stale);
  // The stale copy's result is ignored; only the registered bridge's entries surviving is checked.
  call(stale, "DllUnregisterServer");
  EXPECT_TRUE(fs::exists(nemo()));
  EXPECT_TRUE(fs::exists(kde()));
  EXPECT_NE(readFile(uca()).find("menuporter-system"), std::string::npos);
}

TEST_F(RegistrationTest, WithoutAHostNoEntryIsWritten) {
  fs::remove(shared / "menuporter-host");
  // With the host gone, registration must fail, and neither the Nemo file nor any change to
  // uca.xml may appear.
  EXPECT_NE(call(shared / "MenuPorter118.dll", "DllRegisterServer"), 0);
  EXPECT_FALSE(fs::exists(nemo()));
  EXPECT_EQ(readFile(uca()), kUserActions);
}

}  // namespace
