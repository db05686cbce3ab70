// The reg tool and the hive file itself: a hive another process holds busy, a hive the user may only
// read, and an import that is killed half way.
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "RegToolFixture.h"

namespace {

using reg_testing::RegToolTest;
using reg_testing::ToolRun;

class RegHiveTest : public RegToolTest {
 protected:
  void TearDown() override {
    if (holder_ > 0) {
      kill(holder_, SIGKILL);
      waitpid(holder_, nullptr, 0);
    }
    RegToolTest::TearDown();
  }

  // A second process that takes the hive's write lock and keeps it until it is killed.
  void holdHive() {
    const std::string ready = folder_ + "/holder.ready";
    holder_ = fork();
    if (holder_ == 0) {
      execl("/usr/bin/python3", "python3", "-c",
            "import sqlite3, sys, time\n"
            "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
            "c.execute('BEGIN IMMEDIATE')\n"
            "open(sys.argv[2], 'w').close()\n"
            "time.sleep(120)\n",
            hive_.c_str(), ready.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    ASSERT_TRUE(testing_support::waitFor([&] { return access(ready.c_str(), F_OK) == 0; }, 10));
  }

  // A registration script of `keys` keys with `values` values each below HKCU\Software\Import.
  std::string writeScript(const std::string& name, int keys, int values) {
    std::string path = folder_ + "/" + name;
    std::ofstream out(path);
    out << "Windows Registry Editor Version 5.00\n\n";
    for (int k = 0; k < keys; ++k) {
      out << "[HKEY_CURRENT_USER\\Software\\Import\\K" << k << "]\n";
      for (int v = 0; v < values; ++v) out << "\"v" << v << "\"=dword:" << std::hex << v << std::dec << "\n";
      out << "\n";
    }
    return path;
  }

  pid_t holder_ = -1;
};

TEST_F(RegHiveTest, ABusyHiveIsNamedInPlainWords) {
  ok({"add", "HKCU\\Software\\Busy", "/v", "before", "/d", "1", "/f"});
  holdHive();
  ToolRun add = reg({"add", "HKCU\\Software\\Busy", "/v", "after", "/d", "2", "/f"});
  EXPECT_NE(add.status, 0);
  EXPECT_NE(add.err.find("Another process is using the registry hive " + hive_), std::string::npos) << add.err;
  EXPECT_EQ(add.err.find("Device Timeout"), std::string::npos) << add.err;
  // Reading needs no lock.
  ToolRun query = reg({"query", "HKCU\\Software\\Busy", "/v", "before"});
  EXPECT_EQ(query.status, 0) << query.err;
}

TEST_F(RegHiveTest, AHiveTheUserMayOnlyReadCanBeQueried) {
  ok({"add", "HKLM\\Software\\Shared", "/v", "name", "/d", "read me", "/f"});
  const std::string before = dump();
  if (geteuid() == 0) {
    // Root may write to any file: the tool runs as nobody, in a folder nobody may not write to.
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    ASSERT_EQ(chmod(hive_.c_str(), 0644), 0);
    for (const char* tail : {"-wal", "-shm"}) chmod((hive_ + tail).c_str(), 0644);
    runAs_ = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
  } else {
    ASSERT_EQ(chmod(hive_.c_str(), 0444), 0);
  }
  ToolRun query = reg({"query", "HKLM\\Software\\Shared", "/v", "name"});
  EXPECT_EQ(query.status, 0) << query.err;
  EXPECT_NE(query.out.find("    name    REG_SZ    read me"), std::string::npos) << query.out;
  ToolRun add = reg({"add", "HKLM\\Software\\Shared", "/v", "other", "/d", "x", "/f"});
  EXPECT_NE(add.status, 0);
  EXPECT_NE(add.err.find("Access Denied"), std::string::npos) << add.err;
  runAs_.clear();
  EXPECT_EQ(dump(), before);
}

TEST_F(RegHiveTest, AnImportKilledHalfWayLeavesTheHiveAsItWas) {
  // Long enough to be caught in the middle: the time of a whole import on a scratch hive, halved. A
  // kill that comes just after the commit finds the whole import in place, which is no fault either:
  // the next, bigger file tries again. A part of an import is never found.
  for (int keys = 50; keys <= 1600; keys *= 2) {
    std::string script = writeScript("import" + std::to_string(keys) + ".reg", keys, 400);
    hive_ = folder_ + "/scratch" + std::to_string(keys) + ".db";
    auto begun = std::chrono::steady_clock::now();
    ok({"import", script});
    auto whole = std::chrono::steady_clock::now() - begun;

    hive_ = folder_ + "/hive" + std::to_string(keys) + ".db";
    ok({"add", "HKCU\\Software\\Import\\K0", "/v", "v0", "/t", "REG_DWORD", "/d", "99", "/f"});
    const std::string before = dump();
    pid_t importer = start({"import", script});
    ASSERT_GT(importer, 0);
    usleep(static_cast<useconds_t>(std::chrono::duration_cast<std::chrono::microseconds>(whole).count() / 2));
    kill(importer, SIGKILL);
    int status = 0;
    waitpid(importer, &status, 0);
    const std::string after = dump();
    if (WIFSIGNALED(status) && after == before) {
      ToolRun query = reg({"query", "HKCU\\Software\\Import\\K0", "/v", "v0"});
      EXPECT_NE(query.out.find("REG_DWORD    0x63"), std::string::npos) << query.out;
      return;
    }
    // Not caught half way: then all of it is there.
    ToolRun last = reg({"query", "HKCU\\Software\\Import\\K" + std::to_string(keys - 1), "/v", "v399"});
    ASSERT_EQ(last.status, 0) << "a part of the import was found";
    ToolRun first = reg({"query", "HKCU\\Software\\Import\\K0", "/v", "v0"});
    ASSERT_NE(first.out.find("REG_DWORD    0x0"), std::string::npos) << first.out;
  }
  ADD_FAILURE() << "every import finished before it could be killed";
}

TEST_F(RegHiveTest, AnImportThatFailsPartWayChangesNothing) {
  ok({"add", "HKCU\\Software\\Import", "/v", "kept", "/d", "yes", "/f"});
  const std::string before = dump();
  std::string path = folder_ + "/partly.reg";
  std::ofstream(path) << "Windows Registry Editor Version 5.00\n\n"
                         "[HKEY_CURRENT_USER\\Software\\Import\\New]\n\"a\"=\"1\"\n\n"
                         "[HKEY_CURRENT_USER\\Software\\Import]\n\"kept\"=-\n\n"
                         "[HKEY_CURRENT_USER\\Software\\Import\\" + std::string(300, 'x') + "]\n\"b\"=\"2\"\n";
  ToolRun import = reg({"import", path});
  EXPECT_NE(import.status, 0);
  EXPECT_EQ(dump(), before);
}

}  // namespace

namespace reg_testing {

// A process that wrote settings folds the write-ahead log back into the hive file as it ends, so the
// next start finds no log to read through again; the values are all in the file.
TEST_F(RegToolTest, APassingWriterLeavesNoLogBehind) {
  for (int i = 0; i < 5; ++i) {
    ok({"add", "HKCU\\Software\\Log", "/v", "v" + std::to_string(i), "/d", std::string(2000, 'x'), "/f"});
    struct stat log {};
    bool present = stat((hive_ + "-wal").c_str(), &log) == 0;
    EXPECT_TRUE(!present || log.st_size == 0) << "after write " << i << ": " << log.st_size << " bytes of log";
  }
  ToolRun query = reg({"query", "HKCU\\Software\\Log"});
  ASSERT_EQ(query.status, 0) << query.err;
  for (int i = 0; i < 5; ++i) EXPECT_NE(query.out.find("v" + std::to_string(i)), std::string::npos) << query.out;
}

}  // namespace reg_testing
