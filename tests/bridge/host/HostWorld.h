// A scratch world for the menu host: a hive, system folder, home and power log of its own, named in
// the environment before the first registry call, and a copy of the program folder (program, bridge,
// menu host) whose "-install" and "-uninstall" the tests run for real.
#pragma once

#include <gtest/gtest.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace hostworld {

namespace fs = std::filesystem;

inline std::string buildFolder() {
  char self[PATH_MAX] = {};
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  return fs::path(std::string(self, n > 0 ? static_cast<size_t>(n) : 0)).parent_path().parent_path();
}

inline std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class HostWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vesper-host-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    setenv("VESPER_REGISTRY", (folder / "hive.db").c_str(), 1);
    setenv("VESPER_SYSTEM_DIR", (folder / "system").c_str(), 1);
    setenv("VESPER_POWER_LOG", powerLog().c_str(), 1);
    setenv("HOME", (folder / "home").c_str(), 1);
    setenv("XDG_DATA_HOME", (folder / "home/.local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "home/.config").c_str(), 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    unsetenv("VESPER_BRIDGE_LOG");
    const std::string build = buildFolder();
    fs::create_directories(programFolder());
    fs::copy_file(build + "/bin/vesper", programFolder() / "vesper");
    fs::copy_file(build + "/bin/menuporter-host", programFolder() / "menuporter-host");
    fs::copy_file(build + "/pristine/MenuPorter118.dll", programFolder() / "MenuPorter118.dll");
  }

  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path programFolder() const { return folder / "program"; }
  std::string program() const { return (programFolder() / "vesper").string(); }
  std::string powerLog() const { return (folder / "power.log").string(); }
  fs::path nemoEntry() const { return folder / "home/.local/share/nemo/actions/menuporter-system.nemo_action"; }

  // Runs the copied program with the switches; answers its exit status.
  int runProgram(const std::string& switches) const {
    int status = std::system(("timeout 60 '" + program() + "' " + switches + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Waits up to five seconds for the power log to hold `text`.
  bool powerLogShows(const std::string& text) const {
    for (int i = 0; i < 500; ++i) {
      if (readFile(powerLog()).find(text) != std::string::npos) return true;
      usleep(10000);
    }
    return false;
  }

  fs::path folder;
};

}  // namespace hostworld
