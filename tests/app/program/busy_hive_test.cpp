// The real program while another process holds the hive's write lock: the settings written at start
// give up quickly, so that what the command line asks for is done at once.
#include <chrono>

#include "ProgramRun.h"

namespace {

using testing_program::Outcome;

class ProgramBusyHiveTest : public testing_program::ProgramTest {
 protected:
  // Starts a second process that takes the hive's write lock and keeps it until it is killed; answers
  // once it holds the lock.
  void holdHive() {
    const std::string ready = folder + "/holder.ready";
    const std::string script =
        "import sqlite3, sys, time\n"
        "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
        "c.execute('BEGIN IMMEDIATE')\n"
        "open(sys.argv[2], 'w').close()\n"
        "time.sleep(120)\n";
    holder = start("/usr/bin/python3", {"-c", script, environment["VESPER_REGISTRY"], ready}, "holder");
    ASSERT_GT(holder, 0);
    ASSERT_TRUE(testing_support::waitFor([&] { return access(ready.c_str(), F_OK) == 0; }, 10))
        << testing_program::readFile(folder + "/holder.err");
  }

  void TearDown() override {
    if (holder > 0) {
      kill(holder, SIGKILL);
      waitpid(holder, nullptr, 0);
    }
    ProgramTest::TearDown();
  }

  pid_t holder = -1;
};

TEST_F(ProgramBusyHiveTest, APowerSwitchIsMadeAtOnceWhileAnotherProcessHoldsTheHive) {
  ASSERT_TRUE(vesper({"-unknown"}).exited);  // the hive exists and has its settings
  holdHive();
  auto begun = std::chrono::steady_clock::now();
  Outcome outcome = vesper({"-suspend"});
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(WEXITSTATUS(outcome.status), 0);
  EXPECT_EQ(testing_program::firstWords(powerLog()), std::vector<std::string>{"Suspend"});
  // Before, each of the start's settings writes waited ten seconds for the lock.
  EXPECT_LT(seconds, 3.0);
}

TEST_F(ProgramBusyHiveTest, AFreshHiveHeldByAnotherProcessStillLetsThePowerSwitchThrough) {
  holdHive();  // the holder made the file: the program finds an empty database it cannot set up
  Outcome outcome = vesper({"-reboot"});
  ASSERT_TRUE(outcome.exited);
  EXPECT_EQ(testing_program::firstWords(powerLog()), std::vector<std::string>{"Reboot"});
}

}  // namespace
