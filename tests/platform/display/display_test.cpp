// The choice of display backend from VESPER_DISPLAY and the headless display's own bookkeeping:
// presenting changed rectangles, stacking bands, opacity and shapes in the composed screen.
#include "display/DisplaySelection.h"
#include "display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

using platform::display::DisplaySelection;
using platform::display::Rect;
using platform::display::SurfaceView;
using platform::display::headless::HeadlessDisplay;

namespace {

// Each case gives the VESPER_DISPLAY value, the DISPLAY value (nullptr meaning unset), the backend
// name expected and whether a one-line complaint on standard error is expected.
TEST(DisplaySelection, XDisplayIsTheDefaultWhereThereIsOneAndBadValuesSayWhyInOneLine) {
  struct Case {
    const char* value;
    const char* xDisplay;
    const char* backend;
    bool complains;
  };
  // An unset or empty VESPER_DISPLAY falls back to x11 only when DISPLAY is non-empty, so
  // {nullptr, ":7"} gives x11 but {"", ""} gives none; matching is exact, so "HEADLESS " with
  // capitals and a trailing space is refused like "wayland".
  const Case cases[] = {{nullptr, nullptr, "none", false},    {"", nullptr, "none", false},
                        {nullptr, ":7", "x11", false},        {"", "", "none", false},
                        {"headless", ":7", "headless", false}, {"headless", nullptr, "headless", false},
                        {"x11", nullptr, "x11", false},       {"x11", ":7", "x11", false},
                        {"wayland", ":7", "none", true},      {"HEADLESS ", nullptr, "none", true}};
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    // The value, or "(unset)", is streamed only to label a failing case.
    EXPECT_STREQ(c.backend, DisplaySelection::backendFor(c.value, c.xDisplay)) << (c.value ? c.value : "(unset)");
    std::string said = ::testing::internal::GetCapturedStderr();
    // opensDisplay must agree with backendFor: true for every backend except "none".
    EXPECT_EQ(std::string(c.backend) != "none", DisplaySelection::opensDisplay(c.value, c.xDisplay));
    if (!c.complains) {
      EXPECT_EQ("", said) << (c.value ? c.value : "(unset)");
    } else {
      // A complaint is exactly one newline-terminated line that names the variable, so a wrong
      // value can be traced to its source.
      EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << c.value;
      EXPECT_NE(std::string::npos, said.find("VESPER_DISPLAY")) << c.value;
    }
    // The same question asked of the process's environment before anything is opened: silent.
    if (c.value) setenv("VESPER_DISPLAY", c.value, 1);
    else unsetenv("VESPER_DISPLAY");
    // asksForX11 takes no arguments and reads the process environment, so both variables are set
    // or unset to mirror the case first.
    if (c.xDisplay) setenv("DISPLAY", c.xDisplay, 1);
    else unsetenv("DISPLAY");
    ::testing::internal::CaptureStderr();
    // It is true only where the case's backend is x11, for example an unset VESPER_DISPLAY with
    // DISPLAY ":7".
    EXPECT_EQ(std::string(c.backend) == "x11", DisplaySelection::asksForX11()) << (c.value ? c.value : "(unset)");
    EXPECT_EQ("", ::testing::internal::GetCapturedStderr());
  }
  // With both variables cleared the backend would be "none", yet current() still answers with the
  // headless display while available() reports false.
  unsetenv("VESPER_DISPLAY");
  unsetenv("DISPLAY");
  EXPECT_STREQ("headless", DisplaySelection::current().name()) << "off screen";
  EXPECT_FALSE(DisplaySelection::available());
}

// A present copies only the listed rectangles into the window's stored pixels; the rest keep what
// the previous present left.
TEST(HeadlessDisplay, KeepsOnlyTheChangedRectanglesOfAPresent) {
  HeadlessDisplay display;
  display.createWindow(1, Rect{0, 0, 4, 2}, false);
  std::vector<uint32_t> pixels(8, 0x111111);
  // The stride is 16 bytes, four 32-bit pixels, so pixel 5 is row 1, column 1.
  display.present(1, SurfaceView{pixels.data(), 4, 2, 16}, {Rect{0, 0, 4, 2}});
  std::fill(pixels.begin(), pixels.end(), 0x222222);
  display.present(1, SurfaceView{pixels.data(), 4, 2, 16}, {Rect{1, 0, 2, 1}});
  auto state = display.window(1);
  ASSERT_TRUE(state.has_value());
  EXPECT_EQ(0x111111u, state->pixels[0]);
  EXPECT_EQ(0x222222u, state->pixels[1]);
  // Pixel 5 lies outside the second present's rectangle and so keeps the first colour; presents
  // counts both calls.
  EXPECT_EQ(0x111111u, state->pixels[5]);
  EXPECT_EQ(2, state->presents);
}

// composeScreen lays the visible windows over a screen the size of the one monitor, 4 x 1, in
// stacking order, honouring shapes and opacity.
TEST(HeadlessDisplay, ComposesVisibleWindowsInStackingOrder) {
  HeadlessDisplay display;
  platform::display::ScreenInfo screen;
  screen.monitors.push_back({Rect{0, 0, 4, 1}, Rect{0, 0, 4, 1}, true});
  display.setScreen(screen);
  std::vector<uint32_t> a(4, 0x0000FF), b(4, 0xFF0000);
  display.createWindow(1, Rect{0, 0, 4, 1}, false);
  display.createWindow(2, Rect{0, 0, 4, 1}, false);
  display.present(1, SurfaceView{a.data(), 4, 1, 16}, {Rect{0, 0, 4, 1}});
  display.present(2, SurfaceView{b.data(), 4, 1, 16}, {Rect{0, 0, 4, 1}});
  display.setVisible(1, true);
  display.setVisible(2, true);
  // Window 2 keeps only its two right pixels, 2 and 3.
  display.setShape(2, {Rect{2, 0, 4, 1}});
  display.setStacking(1, 0, true);  // topmost band, above window 2
  int width = 0, height = 0;
  auto pixels = display.composeScreen(&width, &height);
  ASSERT_EQ(4, width);
  // Pixel 3 lies inside window 2's shape, yet window 1 wins because it sits in the topmost band.
  EXPECT_EQ(0x0000FFu, pixels[3]);
  display.setStacking(1, 0, false);  // back to the bottom of the normal band
  pixels = display.composeScreen(&width, &height);
  EXPECT_EQ(0x0000FFu, pixels[0]) << "outside window 2's shape";
  EXPECT_EQ(0xFF0000u, pixels[3]);
  display.setOpacity(2, 0);
  pixels = display.composeScreen(&width, &height);
  EXPECT_EQ(0x0000FFu, pixels[3]) << "a fully transparent window shows what is beneath";
  display.setVisible(1, false);
  pixels = display.composeScreen(&width, &height);
  // With window 1 hidden, pixel 0 lies outside window 2's shape, so no window covers it and the
  // composed value is 0.
  EXPECT_EQ(0u, pixels[0]);
}

}  // namespace
