// The single-instance rule across real processes: another process of the same executable (this test
// program started again, with a window titled like the product) is found, and its window receives the
// wake-up message, then the extra message, on its own window thread.
#include "AppFixture.h"
#include "platform/session/WindowProcess.h"
#include "platform/session/WindowProcessRole.h"

namespace {

class RunningInstanceTest : public testing_app::AppFixture {};

TEST_F(RunningInstanceTest, AnotherCopyIsFoundAndItsWindowWokenByTheProductTitle) {
  sessiontest::WindowProcess first("VESPER");
  std::string ready = first.waitForLine("ready ");
  ASSERT_FALSE(ready.empty());
  std::string thread = ready.substr(ready.rfind(' ') + 1);
  s::app::win::AppBase* application = initialised();
  EXPECT_TRUE(application->notifyRunningInstance(true, true, true));
  EXPECT_EQ(first.waitForLine("wake "), "wake " + thread);
  EXPECT_EQ(first.waitForLine("user7"), "user7 0 0");
}

TEST_F(RunningInstanceTest, AWindowWhoseTitleIsNoPrefixOfTheProductTitleIsNotWoken) {
  sessiontest::WindowProcess first("Vesper and more");
  ASSERT_FALSE(first.waitForLine("ready ").empty());
  s::app::win::AppBase* application = initialised();
  // The copy is found, so this start would end, but no window of it is the product's.
  EXPECT_TRUE(application->notifyRunningInstance(true, false, true));
  first.kill();
  EXPECT_EQ(first.log().find("wake"), std::string::npos);
}

}  // namespace
