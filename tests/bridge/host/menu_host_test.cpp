// The menu host on the headless display: after "-install" it opens "System..." at the pointer, a click
// on "Reboot the System" starts the program with "-reboot" (seen in the power log); after
// "-uninstall" it opens nothing and takes away the file managers' stale entries.
#include "HostWorld.h"

#include "platform/support/UiSupport.h"

#include <win/menu.h>

#include <atomic>
#include <future>

#include "host/MenuHost.h"

namespace {

using namespace uisupport;
using menuporter::host::HostResult;
using menuporter::host::runMenuHost;

// Heights of the popup's rows as the platform draws them: items, separators, and the frame above.
constexpr int kItemHeight = 22;
constexpr int kSeparatorHeight = 7;
constexpr int kTopInset = 3;

// The screen centre of the row at `index`, with the separators at the given indices.
POINT rowCentre(HWND popup, int index, std::initializer_list<int> separators = {}) {
  RECT r;
  GetWindowRect(popup, &r);
  int y = r.top + kTopInset;
  for (int i = 0; i < index; ++i)
    y += std::find(separators.begin(), separators.end(), i) != separators.end() ? kSeparatorHeight : kItemHeight;
  return POINT{r.left + 40, y + kItemHeight / 2};
}

// Started where no display can be opened, the host says so and ends instead of waiting for a choice.
using MenuHostProcessTest = hostworld::HostWorld;

TEST_F(MenuHostProcessTest, WithoutADisplayTheHostEndsWithAMessage) {
  ASSERT_EQ(runProgram("-install"), 0);
  const std::string command = "env -u DISPLAY -u VESPER_DISPLAY -u WAYLAND_DISPLAY timeout 30 '" +
                              (programFolder() / "menuporter-host").string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  char buffer[512];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
  EXPECT_EQ(out, "menuporter-host: no display to show the menu on\n");
  EXPECT_TRUE(std::filesystem::exists(nemoEntry())) << "the template is usable: the entries stay";
}

void key(HeadlessDisplay* display, unsigned vk) {
  display->injectKey(vk, true);
  display->injectKey(vk, false);
}

class MenuHostTest : public hostworld::HostWorld {
 protected:
  void SetUp() override {
    HostWorld::SetUp();
    display = openHeadless();
  }

  // Runs the host on a thread of its own, as its process would; the answer arrives when it ends.
  std::future<HostResult> startHost() {
    opened = false;
    return std::async(std::launch::async, [this] { return runMenuHost([this] { opened = true; }); });
  }

  // The open popup windows, the first one opened first.
  static std::vector<HWND> popups(size_t count) {
    std::vector<HWND> found;
    waitFor([&] {
      found = visibleWindowsOfClass(POPUPMENU_CLASSW);
      return found.size() >= count;
    });
    std::reverse(found.begin(), found.end());
    return found;
  }

  HeadlessDisplay* display = nullptr;
  std::atomic<bool> opened{false};
};

TEST_F(MenuHostTest, ClickOnRebootTheSystemReachesThePowerLog) {
  ASSERT_EQ(runProgram("-install"), 0);
  ASSERT_TRUE(std::filesystem::exists(nemoEntry()));
  SetCursorPos(300, 200);  // where the pointer is when the file manager starts the host
  auto result = startHost();
  auto root = popups(1);
  ASSERT_EQ(root.size(), 1u) << "the menu did not open";
  RECT r;
  GetWindowRect(root[0], &r);
  EXPECT_EQ(r.left, 300) << "the menu opens at the pointer";
  EXPECT_EQ(r.top, 200);
  POINT system = rowCentre(root[0], 0);
  display->injectClick(MouseButton::left, system.x, system.y);
  auto both = popups(2);
  ASSERT_EQ(both.size(), 2u) << "\"System...\" did not open";
  if (const char* pictures = getenv("VESPER_SNAPSHOT_DIR")) display->writeScreenPng(std::string(pictures) + "/menu-host.png");
  // Vesper (title), Suspend, Hibernate, -, Log Off, -, Reboot, Shutdown.
  POINT reboot = rowCentre(both[1], 6, {3, 5});
  display->injectClick(MouseButton::left, reboot.x, reboot.y);
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(result.get(), HostResult::kChosen);
  EXPECT_TRUE(powerLogShows("Reboot")) << hostworld::readFile(powerLog());
  EXPECT_TRUE(visibleWindowsOfClass(POPUPMENU_CLASSW).empty());
}

TEST_F(MenuHostTest, DismissedMenuStartsNothing) {
  ASSERT_EQ(runProgram("-install"), 0);
  auto result = startHost();
  ASSERT_EQ(popups(1).size(), 1u);
  key(display, VK_ESCAPE);
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(result.get(), HostResult::kDismissed);
  usleep(200000);
  EXPECT_EQ(hostworld::readFile(powerLog()), "");
}

TEST_F(MenuHostTest, AfterUninstallNothingOpensAndTheEntriesAreGone) {
  ASSERT_EQ(runProgram("-install"), 0);
  ASSERT_EQ(runProgram("-uninstall"), 0);
  ASSERT_TRUE(std::filesystem::exists(nemoEntry())) << "withdrawing the template leaves the bridge registered";
  auto result = startHost();
  ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(result.get(), HostResult::kNoTemplate);
  EXPECT_FALSE(opened);
  EXPECT_TRUE(visibleWindowsOfClass(POPUPMENU_CLASSW).empty());
  EXPECT_FALSE(std::filesystem::exists(nemoEntry()));
}

}  // namespace

namespace {

// The chosen program gets its arguments as they are: no shell sees them.
TEST(StartProgramTest, ArgumentsReachTheProgramUntouched) {
  char pattern[] = "/tmp/vesper-start-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path folder = pattern;
  const std::string odd = (folder / "a b; touch $(echo c) `d`").string();
  ASSERT_TRUE(menuporter::host::startProgram("/usr/bin/touch", {odd}));
  EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(odd); }));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
  EXPECT_FALSE(menuporter::host::startProgram((folder / "missing").string(), {}));
  std::filesystem::remove_all(folder);
}

}  // namespace
