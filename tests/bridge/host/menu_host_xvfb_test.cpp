// The menu host as its own process on a private X server with openbox: the menu opens at the pointer,
// an xdotool click on "System..." and then on "Reboot the System" writes Reboot to the power log; after
// "-uninstall" the host opens nothing and the file managers' entries are gone.
#include "HostWorld.h"

#include "support/XvfbServer.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <future>
#include <set>
#include <sstream>
#include <thread>

namespace {

// A visible top-level X window with its place on the screen.
struct XWindow {
  std::string id;
  int x = 0, y = 0, width = 0, height = 0;
};

// The visible top-level windows, as xdotool reports them.
std::vector<XWindow> visibleWindows(const XvfbServer& x) {
  std::vector<XWindow> windows;
  std::istringstream ids(x.run("xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null"));
  for (std::string id; std::getline(ids, id);) {
    std::string geometry = x.run("xdotool getwindowgeometry " + id);
    XWindow w{id};
    size_t position = geometry.find("Position: "), size = geometry.find("Geometry: ");
    if (position == std::string::npos || size == std::string::npos) continue;
    if (std::sscanf(geometry.c_str() + position, "Position: %d,%d", &w.x, &w.y) == 2 &&
        std::sscanf(geometry.c_str() + size, "Geometry: %dx%d", &w.width, &w.height) == 2)
      windows.push_back(w);
  }
  return windows;
}

// Waits for a visible window that `match` accepts.
std::optional<XWindow> waitForWindow(const XvfbServer& x, const std::function<bool(const XWindow&)>& match) {
  for (int i = 0; i < 100; ++i) {
    for (const XWindow& w : visibleWindows(x))
      if (match(w)) return w;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

class MenuHostXvfbTest : public hostworld::HostWorld {
 protected:
  void SetUp() override {
    HostWorld::SetUp();
    unsetenv("VESPER_DISPLAY");  // the host finds the X server through DISPLAY
  }

  // Runs the installed menu host in the background, as a file manager starts it.
  std::future<int> startHost() const {
    const std::string host = (programFolder() / "menuporter-host").string();
    return std::async(std::launch::async, [host] {
      int status = std::system(("env -u VESPER_DISPLAY timeout 60 '" + host + "' >/dev/null 2>&1").c_str());
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    });
  }
};

TEST_F(MenuHostXvfbTest, ClickOnRebootTheSystemReachesThePowerLogAndAfterUninstallNothingOpens) {
  XvfbServer x(XvfbServer::Openbox);
  ASSERT_TRUE(x.ready()) << x.problem();
  ASSERT_EQ(runProgram("-install"), 0);
  x.run("xdotool mousemove 300 200");
  auto host = startHost();

  auto root = waitForWindow(x, [](const XWindow& w) { return w.x == 300 && w.y == 200; });
  ASSERT_TRUE(root) << "no menu at the pointer";
  // Rows: 3 pixels of frame, then 22 per item and 7 per separator.
  x.run("xdotool mousemove " + std::to_string(root->x + 40) + " " + std::to_string(root->y + 14) + " click 1");
  auto folder = waitForWindow(x, [&](const XWindow& w) { return w.id != root->id && w.y == root->y && w.x > root->x; });
  ASSERT_TRUE(folder) << "\"System...\" did not open";
  // Vesper, Suspend, Hibernate, separator, Log Off, separator, Reboot.
  x.run("xdotool mousemove " + std::to_string(folder->x + 40) + " " + std::to_string(folder->y + 3 + 105 + 11) +
        " click 1");
  ASSERT_EQ(host.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(host.get(), 0);
  EXPECT_TRUE(powerLogShows("Reboot")) << hostworld::readFile(powerLog());
  bool menuGone = false;
  for (int i = 0; i < 100 && !menuGone; ++i, std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
    menuGone = true;
    for (const XWindow& w : visibleWindows(x))
      if (w.id == root->id || w.id == folder->id) menuGone = false;
  }
  EXPECT_TRUE(menuGone) << "the menu closed";

  ASSERT_EQ(runProgram("-uninstall"), 0);
  const size_t windowsBefore = visibleWindows(x).size();
  auto second = startHost();
  ASSERT_EQ(second.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  EXPECT_EQ(second.get(), 0);
  EXPECT_EQ(visibleWindows(x).size(), windowsBefore) << "nothing opened";
  EXPECT_FALSE(std::filesystem::exists(nemoEntry()));
  EXPECT_EQ(hostworld::readFile(powerLog()).find("Reboot", hostworld::readFile(powerLog()).find("Reboot") + 1),
            std::string::npos);
}

}  // namespace
