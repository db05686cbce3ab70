// Switch mode of the real program against the power log: which requests each command line makes,
// in which order, and that anything on the command line keeps the window away.
#include "ProgramRun.h"

namespace {

using testing_program::firstWords;
using testing_program::lines;
using testing_program::Outcome;

class ProgramSwitchModeTest : public testing_program::ProgramTest {};

struct SwitchCase {
  std::vector<std::string> arguments;
  std::vector<std::string> requests;
};

// Matching is case-insensitive and takes one leading "-" or "/" before the exact name:
// "--shutdown", "-shut", "-shutdownx", bare "shutdown", "" and "-" request nothing. An unknown
// argument is skipped without stopping the later switches, and a repeated switch runs again.
TEST_F(ProgramSwitchModeTest, EachArgumentRunsItsSwitchInOrder) {
  const SwitchCase cases[] = {
      {{"-logoff", "-reboot"}, {"TerminateSession", "Reboot"}},
      {{"-reboot", "-logoff"}, {"Reboot", "TerminateSession"}},
      {{"/SHUTDOWN"}, {"PowerOff"}},
      {{"-shutdown"}, {"PowerOff"}},
      {{"-Suspend"}, {"Suspend"}},
      {{"/hibernate"}, {"Hibernate"}},
      {{"--shutdown"}, {}},
      {{"shutdown"}, {}},
      {{"-shut"}, {}},
      {{"-shutdownx"}, {}},
      {{""}, {}},
      {{"-"}, {}},
      {{"-unknown", "-reboot", "reboot"}, {"Reboot"}},
      {{"-shutdown", "-SHUTDOWN"}, {"PowerOff", "PowerOff"}},
  };
  for (const SwitchCase& c : cases) {
    std::string name = ::testing::PrintToString(c.arguments);
    // Removing the log first means the comparison sees only this case's requests, not those left
    // by earlier cases.
    std::remove(powerLogPath().c_str());
    Outcome outcome = vesper(c.arguments);
    ASSERT_TRUE(outcome.exited) << name;
    EXPECT_TRUE(WIFEXITED(outcome.status)) << name;
    EXPECT_EQ(firstWords(powerLog()), c.requests) << name;
    EXPECT_EQ(outcome.err, "") << name;
  }
}

TEST_F(ProgramSwitchModeTest, AllRequestsOfOneStartComeFromOneProcess) {
  vesper({"-logoff", "-reboot", "-shutdown"});
  std::vector<std::string> logged = lines(powerLog());
  ASSERT_EQ(logged.size(), 3u);
  // Each logged line ends in " pid=" and a number; the suffix taken from the first line's last "
  // pid=" must match every other line's suffix.
  std::string pid = logged[0].substr(logged[0].rfind(" pid="));
  for (const std::string& line : logged) EXPECT_EQ(line.substr(line.rfind(" pid=")), pid) << line;
}

TEST_F(ProgramSwitchModeTest, AnyArgumentKeepsTheWindowAndItsChecksAway) {
  // A system the window refuses: window mode would say so; switch mode runs on every system.
  environment["VESPER_WINVER"] = "6.1";
  // "nothing" is not a switch, yet it still keeps window mode and its 6.1 refusal off standard
  // error.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"nothing"}, {"-shut"}, {"-reboot"}}) {
    Outcome outcome = vesper(arguments);
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(outcome.err, "") << ::testing::PrintToString(arguments);
  }
}

TEST_F(ProgramSwitchModeTest, AFailedHibernationIsReportedOnceAndTheNextSwitchStillRuns) {
  const std::string message =
      "[vesper] Not Enough virtual Memory (Paging File)\r\n"
      "Solution 1: Close some of applications (which is using lots of memory) and try again.\r\n"
      "Solution 2: Increase minimum virtual memory (Paging File) size and reboot the system once.\n";
  // A power log that cannot be written makes every request fail, and nothing reaches the system.
  environment["VESPER_POWER_LOG"] = folder + "/missing/power.log";
  Outcome once = vesper({"-hibernate"});
  ASSERT_TRUE(once.exited);
  EXPECT_EQ(once.err, message);
  // No deduplication across switches: each failing hibernation prints its own full message, so two
  // give the message twice.
  Outcome twice = vesper({"-hibernate", "-hibernate"});
  EXPECT_EQ(twice.err, message + message);
  // The other actions fail silently.
  Outcome others = vesper({"-suspend", "-logoff", "-reboot", "-shutdown"});
  ASSERT_TRUE(others.exited);
  // Standard error stays empty even though all four of these requests fail against the unwritable
  // log.
  EXPECT_EQ(others.err, "");
}

}  // namespace

namespace {

struct ExitCase {
  std::vector<std::string> arguments;
  // False points the power log into a folder that does not exist, so that every request made in
  // that case fails.
  bool logWritable;
  int code;
};

TEST_F(ProgramSwitchModeTest, TheExitCodeSaysWhetherEveryRequestedActionWasDone) {
  // Code 0 when no requested action failed, which includes a line holding only unknown arguments;
  // 1 once any fails. For example, "-unknown", "-shutdown" with the unwritable log gives 1.
  const ExitCase cases[] = {
      {{"-suspend"}, true, 0},
      {{"-unknown"}, true, 0},
      {{"-reboot", "-logoff"}, true, 0},
      {{"-suspend"}, false, 1},
      {{"-hibernate", "-unknown"}, false, 1},
      {{"-unknown", "-shutdown"}, false, 1},
  };
  for (const ExitCase& c : cases) {
    // The variable is set on every pass because the environment map keeps values from the previous
    // case.
    environment["VESPER_POWER_LOG"] = c.logWritable ? powerLogPath() : folder + "/missing/power.log";
    Outcome outcome = vesper(c.arguments);
    ASSERT_TRUE(outcome.exited);
    ASSERT_TRUE(WIFEXITED(outcome.status));
    EXPECT_EQ(WEXITSTATUS(outcome.status), c.code) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
