// How fast a platform window reaches the screen of an X server, against programs made for X:
//
//   bench_x11_window_bench [RUNS]
//
// Under one private Xvfb (no window manager) it starts, RUNS times each (default 10) and taking turns:
// the gallery, a minimal platform window (this program with --window), xmessage and zenity --info. For
// each start it measures the time from exec to the top-level window being mapped, and to its first
// complete frame (the first moment the window shows the picture it still shows a second later), and
// prints the medians and their ratio to xmessage's. Then it measures presenting a full 230 x 230
// surface through the X11 display (shared memory and plain image requests) and the whole repaint of a
// 230 x 230 platform window, against the same present on the in-memory display.
#include "display/DisplaySelection.h"
#include "display/headless/HeadlessDisplay.h"
#include "display/x11/X11Display.h"
#include "support/XvfbServer.h"

#include <win/gdi.h>
#include <win/user.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// ---- the minimal platform window -----------------------------------------------------------------

LRESULT CALLBACK paintProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      RECT client;
      GetClientRect(window, &client);
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      FrameRect(dc, &client, GetSysColorBrush(COLOR_BTNSHADOW));
      EndPaint(window, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

HWND makeWindow(DWORD style) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = paintProcedure;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
  wc.lpszClassName = u"X11Bench";
  RegisterClassW(&wc);
  return CreateWindowExW(0, u"X11Bench", u"bench", style, 20, 20, 230, 230, nullptr, nullptr, nullptr, nullptr);
}

int runWindow() {
  HWND window = makeWindow(WS_OVERLAPPEDWINDOW);
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
  return 0;
}

// ---- start-up of a program ----------------------------------------------------------------------

struct Start {
  double mapped = 0;
  double firstFrame = 0;
};

// The picture of a window as the server holds it, hashed.
uint64_t pictureOf(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  if (!g) return 0;
  xcb_get_image_reply_t* image = xcb_get_image_reply(
      c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0, g->width, g->height, ~0u), nullptr);
  free(g);
  if (!image) return 0;
  // Hashed in the library's word-wide way: a byte-by-byte hash would make each look at a bigger
  // window slower than one at a smaller window, and time the looking.
  auto* data = reinterpret_cast<const char*>(xcb_get_image_data(image));
  uint64_t hash = std::hash<std::string_view>{}(std::string_view(data, static_cast<size_t>(xcb_get_image_data_length(image))));
  free(image);
  return hash;
}

Start measureStart(xcb_connection_t* c, const std::string& display, std::vector<std::string> args) {
  Start result;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env = {"DISPLAY=" + display, "VESPER_DISPLAY=x11", "NO_AT_BRIDGE=1",
                                  "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin")};
  if (const char* home = std::getenv("HOME")) env.push_back(std::string("HOME=") + home);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  auto start = Clock::now();
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return result;
  }
  posix_spawn_file_actions_destroy(&actions);
  // The first top-level window mapped is the program's.
  xcb_window_t window = 0;
  while (!window && msSince(start) < 20000) {
    xcb_generic_event_t* e = xcb_poll_for_event(c);
    if (!e) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      continue;
    }
    if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
      auto* map = reinterpret_cast<xcb_map_notify_event_t*>(e);
      if (!map->override_redirect) window = map->window;
    }
    free(e);
  }
  result.mapped = msSince(start);
  // Every picture it shows, until it has shown the same one for a second.
  std::vector<std::pair<double, uint64_t>> pictures;
  double lastChange = result.mapped;
  while (window && msSince(start) - lastChange < 1000 && msSince(start) < 30000) {
    // The picture is the one the server held when it was asked for, so it counts from the asking.
    double asked = msSince(start);
    uint64_t picture = pictureOf(c, window);
    if (pictures.empty() || pictures.back().second != picture) {
      pictures.push_back({asked, picture});
      lastChange = pictures.back().first;
    }
    // Looking without a pause would keep this program and the server busy on both of a small
    // machine's cores, and time the looking rather than the program looked at.
    std::this_thread::sleep_for(std::chrono::microseconds(250));
  }
  if (!pictures.empty()) {
    uint64_t settled = pictures.back().second;
    for (const auto& [when, picture] : pictures)
      if (picture == settled) {
        result.firstFrame = when;
        break;
      }
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  while (xcb_generic_event_t* e = xcb_poll_for_event(c)) free(e);
  return result;
}

// ---- presenting ---------------------------------------------------------------------------------

double presentCost(platform::display::Display& display, const std::function<void()>& sync, int rounds) {
  using namespace platform::display;
  std::vector<uint32_t> pixels(230 * 230);
  display.createWindow(1, Rect{40, 40, 270, 270}, false);
  display.setVisible(1, true);
  auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    std::fill(pixels.begin(), pixels.end(), 0x00101010u * static_cast<uint32_t>(i % 16));
    display.present(1, SurfaceView{pixels.data(), 230, 230, 230 * 4}, {Rect{0, 0, 230, 230}});
  }
  sync();
  double perPresent = msSince(start) * 1000.0 / rounds;
  display.destroyWindow(1);
  return perPresent;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--window") == 0) return runWindow();
  setvbuf(stdout, nullptr, _IOLBF, 0);
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  unsetenv("VESPER_DISPLAY");
  XvfbServer x(XvfbServer::NoWindowManager, "1280x900x24");
  if (!x.ready()) {
    std::fprintf(stderr, "bench_x11_window_bench: %s\n", x.problem().c_str());
    return 1;
  }
  xcb_connection_t* c = xcb_connect(x.display().c_str(), nullptr);
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(c);

  std::string self = "/proc/self/exe";
  char path[4096] = {};
  ssize_t n = readlink(self.c_str(), path, sizeof path - 1);
  std::string me = n > 0 ? std::string(path, static_cast<size_t>(n)) : argv[0];
  std::string gallery = me.substr(0, me.rfind('/')) + "/../bin/vesper-gallery";
  struct Program {
    std::string name;
    std::vector<std::string> args;
  };
  std::vector<Program> programs = {
      {"vesper-gallery", {gallery}},
      {"platform window 230x230", {me, "--window"}},
      {"xmessage", {"xmessage", "Vesper"}},
      {"zenity --info", {"zenity", "--info", "--text=Vesper"}},
  };
  std::printf("Start-up under Xvfb without a window manager, median of %d runs (ms):\n", runs);
  std::printf("  %-26s %10s %12s %16s\n", "program", "mapped", "first frame", "vs xmessage");
  // The programs take turns, run after run, so that a machine busy with other work for a while
  // slows them alike rather than the one whose runs fell in that while.
  for (const Program& p : programs) measureStart(c, x.display(), p.args);  // warm-up: page cache, font caches
  std::vector<std::vector<double>> mapped(programs.size()), frame(programs.size());
  for (int i = 0; i < runs; ++i)
    for (size_t k = 0; k < programs.size(); ++k) {
      Start s = measureStart(c, x.display(), programs[k].args);
      mapped[k].push_back(s.mapped);
      frame[k].push_back(s.firstFrame);
    }
  std::vector<std::pair<double, double>> medians;
  for (size_t k = 0; k < programs.size(); ++k) medians.push_back({median(mapped[k]), median(frame[k])});
  double reference = medians[2].second;
  for (size_t i = 0; i < programs.size(); ++i)
    std::printf("  %-26s %10.1f %12.1f %15.2fx\n", programs[i].name.c_str(), medians[i].first, medians[i].second,
                reference > 0 ? medians[i].second / reference : 0.0);
  xcb_disconnect(c);

  // Presenting a full 230 x 230 surface.
  std::printf("Presenting a full 230x230 surface (us per present, server round trip included):\n");
  const int rounds = 2000;
  setenv("DISPLAY", x.display().c_str(), 1);
  std::string problem;
  double shm = 0, plain = 0;
  if (auto display = platform::display::x11::X11Display::open(nullptr, &problem)) {
    shm = presentCost(*display, [&] { display->sync(); }, rounds);
    std::printf("  %-26s %10.1f   (%s)\n", "X11, MIT-SHM", shm, display->usesSharedMemory() ? "shared memory" : "no MIT-SHM");
  }
  setenv("VESPER_X11_NO_SHM", "1", 1);
  if (auto display = platform::display::x11::X11Display::open(nullptr, &problem)) {
    plain = presentCost(*display, [&] { display->sync(); }, rounds);
    std::printf("  %-26s %10.1f\n", "X11, image requests", plain);
  }
  unsetenv("VESPER_X11_NO_SHM");
  platform::display::headless::HeadlessDisplay memory;
  double headless = presentCost(memory, [] {}, rounds);
  std::printf("  %-26s %10.1f   (MIT-SHM %.1fx, image requests %.1fx of it)\n", "in-memory display", headless,
              headless > 0 ? shm / headless : 0.0, headless > 0 ? plain / headless : 0.0);

  // The whole repaint of a platform window on X11: invalidate, paint, present.
  setenv("VESPER_DISPLAY", "x11", 1);
  HWND window = makeWindow(WS_POPUP | WS_VISIBLE);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) {
    InvalidateRect(window, nullptr, TRUE);
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  if (auto* display = dynamic_cast<platform::display::x11::X11Display*>(
          &platform::display::DisplaySelection::current()))
    display->sync();
  std::printf("Full repaint of a 230x230 platform window on X11: %.1f us\n", msSince(start) * 1000.0 / rounds);
  DestroyWindow(window);
  // Ends here, with the server still up: the process's display is not to report the server's end.
  // The server goes with the program (the fixture's helpers die with their parent).
  std::fflush(stdout);
  std::_Exit(0);
}
