// ShellExecuteExW "open": xdg-open from PATH gets the address as its one argument, never a shell.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <win/windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Each test gets a fresh folder under /tmp holding bin/, with a fake xdg-open placed first on
// PATH, and empty/, which holds no opener; TearDown puts the saved PATH back and removes the
// folder.
class ShellExecuteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* path = getenv("PATH");
    savedPath_ = path ? path : "";
    char pattern[] = "/tmp/vesper-shell-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    record_ = folder_ + "/record";
    std::filesystem::create_directory(folder_ + "/bin");
    std::filesystem::create_directory(folder_ + "/empty");
    // The fake opener records how many arguments it got, each of them, and its working folder.
    std::ofstream fake(folder_ + "/bin/xdg-open");
    // The script writes record.tmp and then renames it, so waitForRecord only ever sees a whole
    // record. An opener given one argument "u" in folder /f records "1\nu\n/f\n".
    fake << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; pwd; } > '" << record_
         << ".tmp'\nmv '" << record_ << ".tmp' '" << record_ << "'\n";
    fake.close();
    chmod((folder_ + "/bin/xdg-open").c_str(), 0755);
    // Putting bin/ first makes the lookup find the fake before any real xdg-open further along
    // PATH.
    usePath(folder_ + "/bin:" + savedPath_);
  }

  void TearDown() override {
    setenv("PATH", savedPath_.c_str(), 1);
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  static void usePath(const std::string& path) { setenv("PATH", path.c_str(), 1); }

  // Waits until the fake opener has written its record.
  std::string waitForRecord() {
    // 500 tries of 10 ms allow about five seconds; "(no record)" matches no expected record, so a
    // late or missing opener fails the test with readable output.
    for (int i = 0; i < 500; ++i) {
      std::ifstream in(record_);
      if (in) {
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "(no record)";
  }

  // All other fields stay zero: no mask, so no process handle comes back, and no lpDirectory.
  static SHELLEXECUTEINFOW openInfo(LPCWSTR file, LPCWSTR verb = u"open") {
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof info;
    info.lpVerb = verb;
    info.lpFile = file;
    info.nShow = SW_SHOW;
    return info;
  }

  std::string folder_;
  std::string record_;
  std::string savedPath_;
};

}  // namespace

TEST_F(ShellExecuteTest, TheAddressIsTheOneArgumentEvenWithShellCharacters) {
  // The address holds spaces, command substitution, backquotes, quotes and a glob; had a shell
  // read it, the touch would create the file checked at the end.
  const char16_t* address = u"https://example.com/a b?x=1&y=$(touch /tmp/vesper-pwned);`id` 'q' \"d\" *";
  SHELLEXECUTEINFOW info = openInfo(address);
  ASSERT_TRUE(ShellExecuteExW(&info));
  // A hInstApp above 32 marks success; hProcess stays null because SEE_MASK_NOCLOSEPROCESS was not
  // asked for.
  EXPECT_GT(reinterpret_cast<INT_PTR>(info.hInstApp), 32);
  EXPECT_EQ(info.hProcess, nullptr);
  EXPECT_EQ(waitForRecord(),
            "1\nhttps://example.com/a b?x=1&y=$(touch /tmp/vesper-pwned);`id` 'q' \"d\" *\n" +
                std::filesystem::current_path().string() + "\n");
  EXPECT_FALSE(std::filesystem::exists("/tmp/vesper-pwned"));
}

TEST_F(ShellExecuteTest, OpenIsTheOnlyVerb) {
  struct Case {
    const char16_t* verb;
    BOOL ok;
  } cases[] = {{nullptr, TRUE}, {u"", TRUE}, {u"open", TRUE}, {u"OPEN", TRUE}, {u"edit", FALSE},
               {u"print", FALSE}, {u"opens", FALSE}, {u"ope", FALSE}};
  // A null or empty verb counts as open, and case is ignored, but a verb that merely begins with
  // or is a prefix of "open" is refused.
  for (const auto& c : cases) {
    SHELLEXECUTEINFOW info = openInfo(u"https://example.com/", c.verb);
    // The handle lets each accepted case wait for its opener before the next one starts.
    info.fMask = SEE_MASK_NOCLOSEPROCESS;
    EXPECT_EQ(ShellExecuteExW(&info), c.ok);
    if (c.ok) {
      ASSERT_NE(info.hProcess, nullptr);
      EXPECT_EQ(WaitForSingleObject(info.hProcess, 5000), WAIT_OBJECT_0);
      CloseHandle(info.hProcess);
    } else {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_ASSOCIATION));
      EXPECT_EQ(reinterpret_cast<INT_PTR>(info.hInstApp), SE_ERR_NOASSOC);
    }
  }
}

TEST_F(ShellExecuteTest, BadRecordsAndMissingAddressesFail) {
  EXPECT_FALSE(ShellExecuteExW(nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  SHELLEXECUTEINFOW info = openInfo(u"https://example.com/");
  // A record 8 bytes short is refused before the file is even looked at.
  info.cbSize = sizeof info - 8;
  EXPECT_FALSE(ShellExecuteExW(&info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  for (LPCWSTR file : {static_cast<LPCWSTR>(nullptr), u""}) {
    info = openInfo(file);
    EXPECT_FALSE(ShellExecuteExW(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(reinterpret_cast<INT_PTR>(info.hInstApp), SE_ERR_FNF);
  }
  // None of these refusals started the opener.
  EXPECT_FALSE(std::filesystem::exists(record_));
}

TEST_F(ShellExecuteTest, AnOpenerThatCannotStartFailsTheCall) {
  // empty/ has no xdg-open, so the lookup fails with file not found and hInstApp carries an error
  // value of at most 32.
  usePath(folder_ + "/empty");
  SHELLEXECUTEINFOW info = openInfo(u"https://example.com/");
  EXPECT_FALSE(ShellExecuteExW(&info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_LE(reinterpret_cast<INT_PTR>(info.hInstApp), 32);

  // An opener that is there but may not be run.
  usePath(folder_ + "/bin");
  // The opener exists but lacks the execute bit; only some error is required here, not a
  // particular code.
  chmod((folder_ + "/bin/xdg-open").c_str(), 0644);
  info = openInfo(u"https://example.com/");
  EXPECT_FALSE(ShellExecuteExW(&info));
  EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS));
}

TEST_F(ShellExecuteTest, TheOpenerRunsInTheGivenFolderAndIsReaped) {
  SHELLEXECUTEINFOW info = openInfo(u"file:///tmp/x");
  std::u16string folder(folder_.begin(), folder_.end());
  info.lpDirectory = folder.c_str();
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  ASSERT_TRUE(ShellExecuteExW(&info));
  ASSERT_NE(info.hProcess, nullptr);
  // The id is read while the handle is still open, for the /proc check after it is closed.
  DWORD pid = GetProcessId(info.hProcess);
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 5000), WAIT_OBJECT_0);
  EXPECT_EQ(waitForRecord(), "1\nfile:///tmp/x\n" + folder_ + "\n");
  CloseHandle(info.hProcess);
  // The platform reaps the opener, so no zombie stays in the process table.
  bool gone = false;
  // 300 polls of 10 ms give about three seconds for the /proc entry to vanish, which happens only
  // once the opener has been reaped.
  for (int i = 0; i < 300 && !gone; ++i) {
    gone = !std::filesystem::exists("/proc/" + std::to_string(pid));
    if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(gone);
}

TEST_F(ShellExecuteTest, TheOpenerStartsWithSignalsAtTheirDefaultsWhateverTheCallerIgnores) {
  // The X display ignores SIGPIPE for its own sake; the opener's scripts must not inherit that.
  std::ofstream fake(folder_ + "/bin/xdg-open");
  // The record is the opener's own SigIgn line: a hexadecimal mask of the signals it ignores.
  fake << "#!/bin/sh\ngrep SigIgn /proc/$$/status > '" << record_ << ".tmp'\nmv '" << record_ << ".tmp' '" << record_
       << "'\n";
  fake.close();
  struct sigaction old {};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  // SIGPIPE is ignored only around the call and restored at once, so later tests keep the earlier
  // disposition.
  sigaction(SIGPIPE, &ignore, &old);
  SHELLEXECUTEINFOW info = openInfo(u"https://example.com/");
  bool opened = ShellExecuteExW(&info);
  sigaction(SIGPIPE, &old, nullptr);
  ASSERT_TRUE(opened);
  std::string record = waitForRecord();
  ASSERT_EQ(record.rfind("SigIgn:", 0), 0u) << record;
  // After the 7 characters of "SigIgn:", the mask is read in base 16; signal n is bit n-1, so
  // SIGPIPE (13 on Linux) is 0x1000.
  unsigned long long ignored = std::stoull(record.substr(7), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << record;
}
