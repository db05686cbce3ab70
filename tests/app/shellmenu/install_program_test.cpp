// "-install" and "-uninstall" of the real program, run on a copy of the build's bin folder with a
// fresh hive, system folder, power log and bridge call log, checked through the reg tool.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ShellMenuFixture.h"

namespace {

namespace fs = std::filesystem;

// The application's key in the bridge's hive tree; the tests read its Usable, WithLocalizer and
// SelectedLang values here.
constexpr char kApp[] = "Software\\MenuPorter110\\Apps\\Vesper";
// The background-menu folder entry whose sub-keys are the menu items; its last component,
// 199000000, is the folder's own id.
constexpr char kFolder[] = "Software\\MenuPorter110\\Apps\\Vesper\\menus_Background\\199000000";

// Copies the built program, the pristine bridge and the menu host into a scratch program folder,
// so installs that move or delete the bridge never touch the build output.
class InstallProgramTest : public testing_shellmenu::ShellMenuTest {
 protected:
  void SetUp() override {
    ShellMenuTest::SetUp();
    const std::string bin = testing_shellmenu::buildFolder() + "/bin";
    // GTEST_SKIP returns from SetUp, so no copy is attempted and the test body does not run.
    if (!fs::exists(bin + "/vesper")) GTEST_SKIP() << "the program is not built";
    programFolder = folder + "/program";
    fs::create_directories(programFolder);
    fs::copy_file(bin + "/vesper", program());
    // Taken from the pristine copy because -install moves the bridge out of the program folder, as
    // the first test checks.
    fs::copy_file(pristineBridge(), programFolder + "/MenuPorter118.dll");
    fs::copy_file(bin + "/menuporter-host", programFolder + "/menuporter-host");
  }

  void TearDown() override {
    std::error_code ignored;
    // Gives back the write access that installForEveryUser removed, so the base TearDown's
    // remove_all can empty the folder; the error is ignored for runs skipped before the folder
    // existed.
    fs::permissions(programFolder, fs::perms::owner_all, fs::perm_options::add, ignored);
    ShellMenuTest::TearDown();
  }

  std::string program() const { return programFolder + "/vesper"; }
  std::string destination() const { return sharedFolder() + "/MenuPorter118.dll"; }

  // Runs the copied program with the arguments; answers its exit status (-1 when it did not end).
  int run(const std::string& arguments, const std::string& language = "en_US.UTF-8") const {
    // LANG and LC_MESSAGES are dropped so that LC_ALL alone picks the language; the scratch paths
    // are named on the command line so they hold under the runAs prefix too, and timeout bounds a
    // hung run.
    std::string command = runAs + "env -u LANG -u LC_MESSAGES LC_ALL=" + language + " VESPER_REGISTRY='" + folder +
                          "/hive.db' VESPER_SYSTEM_DIR='" + systemDir + "' VESPER_POWER_LOG='" + folder +
                          "/power.log' VESPER_BRIDGE_LOG='" + bridgeLog() + "' timeout 60 '" + program() + "' " +
                          arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    // Answers -1 only when the shell did not exit normally, for example when a signal ended it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string powerLog() const { return testing_shellmenu::readFile(folder + "/power.log"); }

  // Makes the program folder one that the program's user cannot change, as an installation for every
  // user is: as root the program then runs as "nobody", otherwise the folder is made read-only.
  void installForEveryUser() {
    // Without root the folder's write bits are removed, so the program can neither move nor delete
    // the bridge beside it.
    if (geteuid() != 0) {
      fs::permissions(programFolder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
      return;
    }
    // The scratch folder (hive, system folder, logs) belongs to "nobody"; the program folder stays root's.
    ASSERT_EQ(chown(folder.c_str(), 65534, 65534), 0);
    // The owner, now the unprivileged user, keeps full access; others may only read and enter,
    // which keeps the root-owned program folder reachable.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    // The prefix is shared by run and holdLoaded; regRunAs also names the hive so the reg tool run
    // as that user reads the same file.
    runAs = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    regRunAs = runAs + "env VESPER_REGISTRY='" + folder + "/hive.db' ";
  }

  // Keeps `file` loaded by a process of the program's user until the answer is released.
  std::shared_ptr<FILE> holdLoaded(const std::string& file) {
    // Marker that the helper creates once its mapping exists; the loop below waits for it.
    const std::string ready = folder + "/holder-ready";
    // Mapped executable, as the loader maps a module (also when the bridge is built for a sanitizer
    // that the interpreter does not carry).
    std::string command = runAs + "/usr/bin/python3 -c 'import mmap, sys; f = open(sys.argv[1], \"rb\"); "
                          "m = mmap.mmap(f.fileno(), 0, mmap.MAP_PRIVATE, mmap.PROT_READ | mmap.PROT_EXEC); "
                          "open(sys.argv[2], \"w\"); sys.stdin.read()' '" + file + "' '" + ready + "'";
    // The deleter's pclose closes the helper's standard input, which ends sys.stdin.read() and so
    // releases the mapping.
    std::shared_ptr<FILE> holder(popen(command.c_str(), "w"), [](FILE* pipe) { if (pipe) pclose(pipe); });
    // Polls at most 500 times at 10 ms, about five seconds in all.
    for (int i = 0; i < 500 && !fs::exists(ready); ++i) usleep(10000);
    // On a timeout the local holder is dropped here, closing the pipe, and the caller gets
    // nullptr.
    return fs::exists(ready) ? holder : nullptr;
  }

  std::string programFolder;
  std::string runAs;
};

TEST_F(InstallProgramTest, InstallPlacesTheBridgeRemovesOldVersionsAndWritesTheTemplate) {
  fs::create_directories(sharedFolder());
  // Versions 110 to 117 stand as older bridges; each must be unregistered and removed, in
  // ascending order, before the new one is registered.
  for (int version = 110; version <= 117; ++version)
    fs::copy_file(pristineBridge(), sharedFolder() + "/MenuPorter" + std::to_string(version) + ".dll");
  EXPECT_NE(run("-install"), -1);

  std::vector<std::string> expectedCalls;
  for (int version = 110; version <= 117; ++version) {
    const std::string old = sharedFolder() + "/MenuPorter" + std::to_string(version) + ".dll";
    expectedCalls.push_back("unregister " + old);
    EXPECT_FALSE(fs::exists(old)) << old;
  }
  expectedCalls.push_back("register " + destination());
  // The call log is compared line by line, so the order of the calls counts.
  EXPECT_EQ(bridgeCalls(), expectedCalls);
  // With a writable program folder the bridge is moved, not copied.
  EXPECT_FALSE(fs::exists(programFolder + "/MenuPorter118.dll"));
  EXPECT_TRUE(fs::is_regular_file(destination()));

  auto tree = query("Software\\MenuPorter110");
  EXPECT_EQ(valueOf(tree, "Software\\MenuPorter110", "Path"), destination());
  EXPECT_EQ(subKeysOf(tree, std::string(kApp) + "\\menus_Background"),
            (std::vector<std::string>{"194000000", "199000000"}));
  EXPECT_EQ(subKeysOf(tree, kFolder), (std::vector<std::string>{"199800000", "199801000", "199802000", "199802500",
                                                                "199803000", "199803500", "199804000", "199805000"}));
  // ExePath is compared with the resolved path of the copied program.
  const std::string exe = fs::canonical(program()).string();
  const std::pair<const char*, const char*> actions[] = {{"199801000", "-suspend"}, {"199802000", "-hibernate"},
                                                         {"199803000", "-logoff"},  {"199804000", "-reboot"},
                                                         {"199805000", "-shutdown"}};
  for (const auto& [id, parameter] : actions) {
    const std::string key = std::string(kFolder) + "\\" + id;
    EXPECT_EQ(valueOf(tree, key, "ExePath"), exe) << id;
    EXPECT_EQ(valueOf(tree, key, "ExeParameter"), parameter) << id;
    // 0xbdc7fc0 is 199000000 in hex, the folder's id from kFolder, so each action hangs under that
    // folder.
    EXPECT_EQ(valueOf(tree, key, "ParentID"), "0xbdc7fc0") << id;
  }
  EXPECT_EQ(valueOf(tree, kFolder, "ParentID"), "0x0");
  EXPECT_EQ(valueOf(tree, kFolder, "IconPath"), destination() + ",29");
  EXPECT_EQ(valueOf(tree, kApp, "Usable"), "0x1");
  EXPECT_EQ(valueOf(tree, kApp, "WithLocalizer"), "0x1");
  EXPECT_EQ(valueOf(tree, kApp, "SelectedLang"), "English");
  // Installing must not start any power action.
  EXPECT_EQ(powerLog(), "");
  // The bridge put its entry into the file managers, starting the menu host shipped beside the program.
  const std::string nemo = testing_shellmenu::readFile(folder + "/home/.local/share/nemo/actions/menuporter-system.nemo_action");
  // The file manager entry starts the host from the program folder, not from the shared folder.
  EXPECT_NE(nemo.find("Exec='" + programFolder + "/menuporter-host'"), std::string::npos) << nemo;
  EXPECT_NE(testing_shellmenu::readFile(folder + "/home/.config/Thunar/uca.xml").find("menuporter-system"),
            std::string::npos);
}

TEST_F(InstallProgramTest, InstallationForEveryUserCopiesTheBridgeAndKeepsTheInstalledOne) {
  installForEveryUser();
  const std::string installed = programFolder + "/MenuPorter118.dll";
  // Read before installing, to prove afterwards that neither copy changed a byte.
  const std::string original = testing_shellmenu::readFile(installed);
  EXPECT_EQ(run("-install"), 0);
  // Compared with == inside EXPECT_TRUE, so a failure does not print the library's bytes.
  EXPECT_TRUE(testing_shellmenu::readFile(installed) == original);
  EXPECT_TRUE(testing_shellmenu::readFile(destination()) == original);
  // A single register call, since no older versions were placed.
  EXPECT_EQ(bridgeCalls(), (std::vector<std::string>{"register " + destination()}));
  auto tree = query("Software\\MenuPorter110");
  EXPECT_EQ(valueOf(tree, "Software\\MenuPorter110", "Path"), destination());
  EXPECT_EQ(valueOf(tree, kApp, "Usable"), "0x1");
  // Nothing half-written is left beside the placed bridge.
  std::vector<std::string> shared;
  for (const auto& item : fs::directory_iterator(sharedFolder())) shared.push_back(item.path().filename());
  EXPECT_EQ(shared, (std::vector<std::string>{"MenuPorter118.dll"}));
}

TEST_F(InstallProgramTest, InstallationForEveryUserKeepsABridgeInUse) {
  installForEveryUser();
  ASSERT_EQ(run("-install"), 0);
  // Appending makes the placed copy differ from the program folder's, so a replacement would show.
  std::ofstream(destination(), std::ios::app) << "in use";  // tells the placed copy apart
  const std::string placed = testing_shellmenu::readFile(destination());
  {
    // The mapping lasts until the end of this block, covering only the second install.
    auto inUse = holdLoaded(destination());
    ASSERT_TRUE(inUse);
    EXPECT_EQ(run("-install"), 0);
  }
  EXPECT_TRUE(testing_shellmenu::readFile(destination()) == placed) << "the bridge in use was replaced";
  // The program folder's bridge stays, since that folder is not writable for the program's user.
  EXPECT_TRUE(fs::exists(programFolder + "/MenuPorter118.dll"));
  // Only the first install's register call is logged.
  EXPECT_EQ(bridgeCalls().size(), 1u);
}

TEST_F(InstallProgramTest, InstallingTwiceChangesOnlyLastUpdate) {
  EXPECT_NE(run("-install"), -1);
  // LastUpdate is set to 7 so that the second install's rewrite of it can be seen.
  runReg("add 'HKCU\\Software\\MenuPorter110' /v LastUpdate /t REG_DWORD /d 7 /f");
  auto first = query("Software\\MenuPorter110");
  EXPECT_NE(run("-install"), -1);
  auto second = query("Software\\MenuPorter110");
  EXPECT_EQ(bridgeCalls().size(), 1u);  // the second run found no bridge to place
  EXPECT_NE(valueOf(second, "Software\\MenuPorter110", "LastUpdate"), "0x7");
  const std::string bridge = "HKEY_CURRENT_USER\\Software\\MenuPorter110";
  // Only the bridge key itself is removed, since its LastUpdate differs; every key below it must
  // still match exactly.
  first.erase(bridge);
  second.erase(bridge);
  EXPECT_EQ(first, second);
}

TEST_F(InstallProgramTest, UninstallClearsUsableKeepsTheTreesAndTouchesNoLibrary) {
  EXPECT_NE(run("-install"), -1);
  // The write time shows later whether -uninstall rewrote the library.
  const auto placedTime = fs::last_write_time(destination());
  const size_t calls = bridgeCalls().size();
  EXPECT_NE(run("-uninstall"), -1);
  auto tree = query("Software\\MenuPorter110");
  EXPECT_EQ(valueOf(tree, kApp, "Usable"), "0x0");
  EXPECT_EQ(subKeysOf(tree, kFolder).size(), 8u);
  EXPECT_EQ(valueOf(tree, "Software\\MenuPorter110", "Path"), destination());
  EXPECT_EQ(bridgeCalls().size(), calls);
  EXPECT_EQ(fs::last_write_time(destination()), placedTime);
  // The Lock key's default value must read 0 after uninstalling.
  EXPECT_EQ(valueOf(tree, "Software\\MenuPorter110\\Lock", "(Default)"), "0x0");
}

TEST_F(InstallProgramTest, InstallThenUninstallInOneRunLeavesNoUsableMenu) {
  // Both flags in one run; Usable ending at 0 shows the uninstall took effect after the install.
  EXPECT_NE(run("-install -uninstall"), -1);
  EXPECT_EQ(valueOf(query(kApp), kApp, "Usable"), "0x0");
  EXPECT_EQ(powerLog(), "");
}

TEST_F(InstallProgramTest, SelectedPackFollowsTheInterfaceLanguage) {
  // A Japanese locale must select the Japanese pack.
  EXPECT_NE(run("-install", "ja_JP.UTF-8"), -1);
  EXPECT_EQ(valueOf(query(kApp), kApp, "SelectedLang"), "Japanese");
}

}  // namespace
