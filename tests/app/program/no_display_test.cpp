// Window mode where no display can be opened: the window could be neither seen nor closed, so the
// start says why on standard error and ends with the start-failure code instead of waiting for ever.
#include "ProgramRun.h"

namespace {

using testing_program::Outcome;

const std::string kNoDisplay =
    "[vesper] Vesper cannot show its window: no display is open. Start it on the desktop, or use a switch: "
    "-suspend, -hibernate, -logoff, -reboot or -shutdown.\n";

class ProgramWithoutDisplayTest : public testing_program::ProgramTest {};

struct NoDisplayCase {
  const char* vesperDisplay;  // null: unset
  std::string firstLine;      // what the display selection says before the window's message
};

TEST_F(ProgramWithoutDisplayTest, AStartWithoutArgumentsEndsWithAMessageInsteadOfWaiting) {
  const NoDisplayCase cases[] = {
      // No DISPLAY: no display is asked for.
      {nullptr, ""},
      // The X display asked for outright, with nothing to name it.
      {"x11", "vesper: cannot open an X display: DISPLAY is not set; no display is opened\n"},
  };
  unsetVariables.push_back("DISPLAY");
  for (const NoDisplayCase& c : cases) {
    std::string name = c.vesperDisplay ? c.vesperDisplay : "unset";
    if (c.vesperDisplay)
      environment["VESPER_DISPLAY"] = c.vesperDisplay;
    else
      environment.erase("VESPER_DISPLAY");
    Outcome outcome = finish(start(program, {}), "run", 10);
    ASSERT_TRUE(outcome.exited) << name;
    ASSERT_TRUE(WIFEXITED(outcome.status)) << name;
    EXPECT_EQ(WEXITSTATUS(outcome.status), 2) << name;
    EXPECT_EQ(outcome.err, c.firstLine + kNoDisplay) << name;
    EXPECT_EQ(powerLog(), "") << name;
  }
}

}  // namespace
