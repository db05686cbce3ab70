// The single-instance rule across real processes: a start without arguments while the same executable
// runs ends at once, before the system check and the after-installation page, and wakes the running
// window even from minimized; a copy of the executable in another folder is another program and goes on.
#include "ProgramRun.h"

#include <win/process.h>
#include <win/user.h>

namespace {

using testing_program::Outcome;

const std::string kProduct = "HKCU\\Software\\Tarn\\Tarn Vesper";

class ProgramSingleInstanceTest : public testing_program::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // A running copy: "-uninstall" keeps its process alive for two seconds after withdrawing the menu.
    first = start(program, {"-uninstall"}, "first");
    ASSERT_GT(first, 0);
    // It must have started running before the second start looks for it.
    for (int i = 0; i < 200 && !std::filesystem::exists("/proc/" + std::to_string(first) + "/exe"); ++i)
      usleep(5000);
    reg({"add", kProduct, "/v", "Silent", "/t", "REG_DWORD", "/d", "1", "/f"});
  }
  void TearDown() override {
    if (first > 0) finish(first, "first");
    ProgramTest::TearDown();
  }
  pid_t first = -1;
};

TEST_F(ProgramSingleInstanceTest, ASecondStartOfTheSameExecutableEndsWithoutDoingAnything) {
  // Refused by the system check if it got that far; it must not.
  environment["VESPER_WINVER"] = "6.1";
  Outcome second = vesper({});
  ASSERT_TRUE(second.exited);
  EXPECT_FALSE(second.windowShown);
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(regValue(kProduct, "Silent"), "0x1");
  EXPECT_EQ(openerLog(), "");
}

TEST_F(ProgramSingleInstanceTest, ACopyInAnotherFolderIsNotTheRunningInstance) {
  std::string copy = placeProgram("copy");
  ASSERT_FALSE(copy.empty());
  Outcome other = windowRun(copy);
  ASSERT_TRUE(other.exited);
  EXPECT_EQ(regValue(kProduct, "Silent"), "0x0");
  EXPECT_EQ(testing_program::lines(openerLog(1)).size(), 1u);
}

TEST_F(ProgramSingleInstanceTest, AnExecutablePathOfMoreThan260CharactersIsStillRecognised) {
  const std::string deep = std::string(100, 'a') + "/" + std::string(100, 'b') + "/" + std::string(80, 'c');
  std::string longProgram = placeProgram(deep);
  ASSERT_FALSE(longProgram.empty());
  ASSERT_GE(longProgram.size(), 300u);
  pid_t running = start(longProgram, {"-uninstall"}, "long");
  ASSERT_GT(running, 0);
  testing_support::waitFor([&] { return std::filesystem::exists("/proc/" + std::to_string(running) + "/exe"); }, 1);
  environment["VESPER_WINVER"] = "6.1";
  Outcome second = run(longProgram, {});
  finish(running, "long");
  ASSERT_TRUE(second.exited);
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(regValue(kProduct, "Silent"), "0x1");
  EXPECT_EQ(openerLog(), "");
}

// The first start's window, seen from this process among the windows of the test's session.
HWND windowOf(pid_t process) {
  struct Search {
    DWORD process;
    HWND found;
  } search{static_cast<DWORD>(process), nullptr};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        char16_t title[16] = {};
        if (owner != s->process || !IsWindowVisible(window) || GetWindowTextW(window, title, 16) <= 0) return TRUE;
        if (std::u16string(title) != u"Vesper") return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

class ProgramWakeUpTest : public testing_program::ProgramTest {
 protected:
  void TearDown() override {
    if (first > 0) {
      kill(first, SIGTERM);
      finish(first, "first", 10);
    }
    unsetenv("VESPER_RUNTIME_DIR");
    ProgramTest::TearDown();
  }
  pid_t first = -1;
};

TEST_F(ProgramWakeUpTest, ASecondStartRestoresTheMinimizedWindowOfTheFirst) {
  // This process looks into the program's session directory as a second start does.
  setenv("VESPER_RUNTIME_DIR", environment["VESPER_RUNTIME_DIR"].c_str(), 1);
  environment["VESPER_DISPLAY"] = "headless";
  first = start(program, {}, "first");
  ASSERT_GT(first, 0);
  HWND window = nullptr;
  testing_support::waitFor([&] { return (window = windowOf(first)) != nullptr; }, 10);
  ASSERT_NE(window, nullptr) << testing_program::readFile(folder + "/first.err");
  // Minimized once the first start waits for input, as a user would do it.
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, static_cast<DWORD>(first));
  ASSERT_NE(process, nullptr);
  EXPECT_EQ(WaitForInputIdle(process, 10000), 0u);
  CloseHandle(process);
  SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(testing_support::waitFor([&] { return IsIconic(window) != FALSE; }, 5))
      << IsWindowVisible(window) << " " << std::hex << GetWindowLongW(window, GWL_STYLE);

  Outcome second = finish(start(program, {}, "second"), "second", 10);
  ASSERT_TRUE(second.exited);
  EXPECT_TRUE(WIFEXITED(second.status) && WEXITSTATUS(second.status) == 0) << second.status;
  EXPECT_EQ(second.err, "");
  EXPECT_TRUE(testing_support::waitFor([&] { return !IsIconic(window); }, 5)) << "still minimized";
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(kill(first, 0), 0) << "the first start goes on";
  EXPECT_EQ(windowOf(first), window) << "and no second window appeared";
}

}  // namespace
