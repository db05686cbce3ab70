// The single-instance rule across real processes. A private copy of this test program plays both
// parts, so that no other copy running beside the test counts as the running instance: one copy
// makes a window titled like the product, and a second start of the same copy finds that process and
// wakes its window (the wake-up message, then the extra one) on its own window thread.
#include "AppFixture.h"
#include "platform/session/WindowProcess.h"
#include "platform/session/WindowProcessRole.h"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

namespace {

// The second start: notifies the running instance and writes what it answered to the log.
class RunningInstanceRole : public testing_app::AppFixture {};

// "notify-early" begins the search before the object reads its settings, as a start without
// arguments does.
TEST_F(RunningInstanceRole, Notifies) {
  const char* role = std::getenv("VESPER_SESSION_TEST_ROLE");
  if (!role || (std::strcmp(role, "notify") != 0 && std::strcmp(role, "notify-early") != 0))
    GTEST_SKIP() << "only in the second start";
  s::app::win::AppBase* app = s::app::win::AppBase::acquire();
  if (std::strcmp(role, "notify-early") == 0) app->beginRunningInstanceSearch();
  ASSERT_TRUE(app->initialise(&testing_app::frameworkApp()));
  bool found = app->notifyRunningInstance(true, true, true);
  int fd = ::open(std::getenv("VESPER_SESSION_TEST_LOG"), O_WRONLY | O_APPEND | O_CLOEXEC);
  std::string line = found ? "found\n" : "none\n";
  ASSERT_EQ(::write(fd, line.data(), line.size()), static_cast<ssize_t>(line.size()));
  ::close(fd);
  std::exit(0);
}

class RunningInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vesper-instance-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    program = folder + "/copy";
    std::error_code failed;
    std::filesystem::copy_file(std::filesystem::read_symlink("/proc/self/exe"), program, failed);
    ASSERT_FALSE(failed) << failed.message();
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // Starts the copy again as the second start and answers its one line.
  std::string secondStart(const std::string& role = "notify") {
    sessiontest::WindowProcess second("", "", "headless", program, role);
    return second.waitForLine("");
  }

  std::string folder;
  std::string program;
};

TEST_F(RunningInstanceTest, AnotherCopyIsFoundAndItsWindowWokenByTheProductTitle) {
  sessiontest::WindowProcess first("VESPER", "", "headless", program);
  std::string ready = first.waitForLine("ready ");
  ASSERT_FALSE(ready.empty());
  std::string thread = ready.substr(ready.rfind(' ') + 1);
  EXPECT_EQ(secondStart(), "found");
  EXPECT_EQ(first.waitForLine("wake "), "wake " + thread);
  EXPECT_EQ(first.waitForLine("user7"), "user7 0 0");
}

TEST_F(RunningInstanceTest, ASearchBegunBeforeTheSettingsAreReadFindsTheCopyToo) {
  sessiontest::WindowProcess first("VESPER", "", "headless", program);
  ASSERT_FALSE(first.waitForLine("ready ").empty());
  EXPECT_EQ(secondStart("notify-early"), "found");
  EXPECT_FALSE(first.waitForLine("wake ").empty());
}

TEST_F(RunningInstanceTest, AWindowWhoseTitleIsNoPrefixOfTheProductTitleIsNotWoken) {
  sessiontest::WindowProcess first("Vesper and more", "", "headless", program);
  ASSERT_FALSE(first.waitForLine("ready ").empty());
  // The copy is found, so this start would end, but no window of it is the product's.
  EXPECT_EQ(secondStart(), "found");
  first.kill();
  EXPECT_EQ(first.log().find("wake"), std::string::npos);
}

TEST_F(RunningInstanceTest, WithoutAnotherCopyTheStartGoesOn) {
  EXPECT_EQ(secondStart(), "none");
  EXPECT_EQ(secondStart("notify-early"), "none");
}

}  // namespace
