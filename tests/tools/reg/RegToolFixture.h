// The reg tool run as a separate process on a temporary hive, with a look at the hive's rows to show
// what changed.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <limits.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include "support/ScratchFolder.h"

namespace reg_testing {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

inline std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<size_t>(n));
  return text;
}

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class RegToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::makeScratchFolder("reg-tool");
    ASSERT_FALSE(folder_.empty());
    hive_ = folder_ + "/registry.db";
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = 0;
    std::string dir(self);
    tool_ = dir.substr(0, dir.rfind('/')) + "/../bin/reg";
    ASSERT_EQ(access(tool_.c_str(), X_OK), 0) << tool_;
  }
  void TearDown() override {
    testing_support::removeScratchFolder(folder_);
  }

  // Runs the tool with the arguments, the given standard input and VESPER_REGISTRY set to the test's hive.
  ToolRun reg(const std::vector<std::string>& args, const std::string& input = "") {
    int in[2], out[2], err[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    pid_t pid = fork();
    if (pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      dup2(err[1], 2);
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
      setenv("VESPER_REGISTRY", hive_.c_str(), 1);
      execTool(args);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (!input.empty() && write(in[1], input.data(), input.size()) < 0) ADD_FAILURE();
    close(in[1]);
    ToolRun run;
    run.out = readAll(out[0]);
    run.err = readAll(err[0]);
    close(out[0]);
    close(err[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
  }

  // Starts the tool on the test's hive with its output thrown away; answers its pid.
  pid_t start(const std::vector<std::string>& args) {
    pid_t pid = fork();
    if (pid == 0) {
      int null = open("/dev/null", O_RDWR);
      for (int fd : {0, 1, 2}) dup2(null, fd);
      setenv("VESPER_REGISTRY", hive_.c_str(), 1);
      execTool(args);
    }
    return pid;
  }

  // In the child: runs the tool (through runAs_, when set, e.g. to drop to another user).
  [[noreturn]] void execTool(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : runAs_) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(const_cast<char*>(runAs_.empty() ? "reg" : tool_.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (runAs_.empty())
      execv(tool_.c_str(), argv.data());
    else
      execv(runAs_[0].c_str(), argv.data());
    _exit(127);
  }

  void ok(const std::vector<std::string>& args) {
    ToolRun r = reg(args);
    ASSERT_EQ(r.status, 0) << r.err;
  }

  // Every key and value of the hive as one text, to show that nothing changed.
  std::string dump() {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(hive_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return "unreadable";
    for (const char* sql : {"SELECT id, parent, name, class FROM keys ORDER BY id",
                            "SELECT key_id, name, type, hex(data) FROM vals ORDER BY id"}) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
      while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(statement); ++c) {
          const unsigned char* v = sqlite3_column_text(statement, c);
          text += v ? reinterpret_cast<const char*>(v) : "NULL";
          text += "|";
        }
        text += "\n";
      }
      sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return text;
  }

  std::string folder_, hive_, tool_;
  std::vector<std::string> runAs_;
};

}  // namespace reg_testing
