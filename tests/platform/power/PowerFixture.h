// Shared parts of the power tests: switching the shutdown privilege, and a scratch folder with the
// environment variables of the power functions saved before and put back after each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <win/windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>
#include "support/ScratchFolder.h"

// Turns the shutdown privilege on or off in this process's token; a failed ASSERT returns from
// this helper only, and the calling test goes on.
inline void setShutdownPrivilege(bool enabled) {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token));
  TOKEN_PRIVILEGES list{};
  list.PrivilegeCount = 1;
  ASSERT_TRUE(LookupPrivilegeValueW(nullptr, SE_SHUTDOWN_NAME, &list.Privileges[0].Luid));
  // An attribute of zero disables the privilege, leaving it present in the token.
  list.Privileges[0].Attributes = enabled ? SE_PRIVILEGE_ENABLED : 0;
  ASSERT_TRUE(AdjustTokenPrivileges(token, FALSE, &list, 0, nullptr, nullptr));
  CloseHandle(token);
}

inline std::vector<std::string> fileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  // Lines lose their newline; a last line without one is still read, and a missing file gives no
  // lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// With no space, find answers npos and substr takes the whole line.
inline std::string firstWord(const std::string& line) { return line.substr(0, line.find(' ')); }

class PowerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before any change, so TearDown puts back exactly what the test program started with.
    for (const char* name : {"VESPER_POWER_LOG", "XDG_SESSION_ID", "DBUS_SYSTEM_BUS_ADDRESS"}) {
      const char* value = getenv(name);
      // nullopt records an unset variable, so TearDown unsets it instead of setting it to an empty
      // value.
      saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    folder_ = testing_support::makeScratchFolder("power-test");
    ASSERT_FALSE(folder_.empty());
    log_ = folder_ + "/requests.log";
    setenv("VESPER_POWER_LOG", log_.c_str(), 1);
    // Unset so requests begin without a session id of their own; a test can set it to see the
    // effect.
    unsetenv("XDG_SESSION_ID");
    setShutdownPrivilege(true);
  }

  void TearDown() override {
    // Variables are restored first, then the scratch folder with the log file is removed.
    for (const auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    testing_support::removeScratchFolder(folder_);
  }

  std::vector<std::string> logged() const { return fileLines(log_); }

  std::string folder_;
  std::string log_;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
