/*
 * Picks the process's display backend once, from VESPER_DISPLAY and DISPLAY, the first time
 * current, available, headless or openInBackground needs it. select turns the environment into a
 * backend name through backendFor. When that name is x11 it opens the X display, and when the name
 * is anything else, or the X display fails to open, it makes an in-memory headless display
 * instead. selected keeps that result in a function-local static, so the chosen display and its
 * open flag stay fixed for the life of the process. asksForX11 and opensDisplay make the same
 * decision without writing to stderr.
 */
#include "display/DisplaySelection.h"

#include "display/headless/HeadlessDisplay.h"
#include "display/x11/X11Display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

namespace platform::display {

namespace {

// open is true only when X opened or VESPER_DISPLAY named headless; a headless display made as a
// fallback has it false.
struct Selected {
  Display* display = nullptr;
  bool open = false;
};

Selected select() {
  const char* xDisplay = std::getenv("DISPLAY");
  const char* backend = DisplaySelection::backendFor(std::getenv("VESPER_DISPLAY"), xDisplay);
  if (std::strcmp(backend, "x11") == 0) {
    std::string problem;
    if (auto x = x11::X11Display::open(nullptr, &problem)) return Selected{x.release(), true};
    std::fprintf(stderr, "vesper: %s; no display is opened\n", problem.c_str());
    return Selected{new headless::HeadlessDisplay(), false};
  }
  // "none" still gets a headless display, so current() always has a target to paint to, but only
  // "headless" counts as open.
  return Selected{new headless::HeadlessDisplay(), std::strcmp(backend, "headless") == 0};
}

const Selected& selected() {
  // Created once and never destroyed: windows of threads that outlive main may still present.
  static const Selected chosen = select();
  return chosen;
}

}  // namespace

const char* DisplaySelection::backendFor(const char* value, const char* xDisplay) {
  // An empty VESPER_DISPLAY counts as unset: with DISPLAY=":0" the result is "x11", and with
  // DISPLAY unset or empty it is "none".
  if (!value || !*value) return xDisplay && *xDisplay ? "x11" : "none";
  if (std::strcmp(value, "headless") == 0) return "headless";
  if (std::strcmp(value, "x11") == 0) return "x11";
  std::fprintf(stderr,
               "vesper: VESPER_DISPLAY has the unknown value \"%s\" (use headless or x11); no display is opened\n",
               value);
  return "none";
}

bool DisplaySelection::asksForX11() {
  const char* value = std::getenv("VESPER_DISPLAY");
  const char* xDisplay = std::getenv("DISPLAY");
  if (!value || !*value) return xDisplay && *xDisplay;
  return std::strcmp(value, "x11") == 0;
}

bool DisplaySelection::opensDisplay(const char* value, const char* xDisplay) {
  if (!value || !*value) return xDisplay && *xDisplay;
  return std::strcmp(value, "headless") == 0 || std::strcmp(value, "x11") == 0;
}

bool DisplaySelection::available() {
  // Asked once. The in-memory display also counts as open when VESPER_DISPLAY names it by the time
  // of the first question, even if windows were made before (tests open it that way).
  static const bool open = selected().open || (headless() && std::getenv("VESPER_DISPLAY") &&
                                               std::strcmp(std::getenv("VESPER_DISPLAY"), "headless") == 0);
  return open;
}

Display& DisplaySelection::current() { return *selected().display; }

void DisplaySelection::openInBackground() {
  static std::once_flag started;
  // call_once keeps a second call from starting another thread. The thread only runs the static
  // initialisation inside selected, which the language runs once, so a caller arriving meanwhile
  // waits for it to finish.
  std::call_once(started, [] { std::thread([] { selected(); }).detach(); });
}

headless::HeadlessDisplay* DisplaySelection::headless() {
  // Null whenever the X display was chosen.
  return dynamic_cast<headless::HeadlessDisplay*>(&current());
}

}  // namespace platform::display
