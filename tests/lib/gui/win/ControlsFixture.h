// The fixture of the control tests: a window on the headless display, shown at a known place with a
// known client size, a localizer with two languages (the second one right-to-left), and helpers that
// press, move and release the mouse at a component's points in screen coordinates.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "gui/win/Window.h"
#include "lang/Localizer.h"
#include "lib/gui/GuiTestSupport.h"
#include "platform/support/UiSupport.h"
#include "support/PinnedFonts.h"

namespace guitest {

// Texts 1 to 6 in English and Hebrew.
inline constexpr const char16_t* kTwoLanguages =
    u"<lang><languages>"
    u"<entry tagName=\"eng\" engName=\"English\" trueName=\"English\"/>"
    u"<entry tagName=\"heb\" engName=\"Hebrew\" trueName=\"\u05e2\u05d1\u05e8\u05d9\u05ea\"/>"
    u"</languages><entries>"
    u"<entry id=\"1\"><eng>Shutdown</eng><heb>\u05db\u05d9\u05d1\u05d5\u05d9</heb></entry>"
    u"<entry id=\"2\"><eng>View</eng><heb>\u05ea\u05e6\u05d5\u05d2\u05d4</heb></entry>"
    u"<entry id=\"3\"><eng>Keep on Top</eng><heb>\u05ea\u05de\u05d9\u05d3 \u05dc\u05de\u05e2\u05dc\u05d4</heb></entry>"
    u"<entry id=\"4\"><eng>Easy Drag</eng><heb>\u05d2\u05e8\u05d9\u05e8\u05d4 \u05e7\u05dc\u05d4</heb></entry>"
    u"<entry id=\"5\"><eng>Language</eng><heb>\u05e9\u05e4\u05d4</heb></entry>"
    u"<entry id=\"6\"><eng>About</eng><heb>\u05d0\u05d5\u05d3\u05d5\u05ea</heb></entry>"
    u"</entries></lang>";

class ControlsTest : public ::testing::Test {
 protected:
  static constexpr int kLeft = 100;
  static constexpr int kTop = 100;

  void SetUp() override {
    display = uisupport::openHeadless();
    window = s::gui::win::Window::acquire();
    window->setBounds(kLeft, kTop, 320, 240);
  }
  void TearDown() override {
    window->release();
    if (localizer) localizer->release();
  }
  s::lang::Localizer* useLocalizer() {
    localizer = s::lang::Localizer::acquire()->loadFromText(kTwoLanguages);
    localizer->selectByIndex(0);
    window->setLocalizer(localizer);
    return localizer;
  }
  void show() {
    window->show(true, true);
    uisupport::waitFor([&] { return IsWindowVisible(window->m_hWnd) != 0; });
  }
  // A point of a component in screen coordinates, from its client area's top-left corner.
  static POINT at(s::gui::IComponent* c, int dx, int dy) { return POINT{c->getScreenX() + dx, c->getScreenY() + dy}; }
  void move(POINT p) { display->injectMouseMove(p.x, p.y); }
  void down(POINT p) { display->injectMouseButton(uisupport::MouseButton::left, true, p.x, p.y); }
  void up(POINT p) { display->injectMouseButton(uisupport::MouseButton::left, false, p.x, p.y); }
  void click(POINT p) {
    move(p);
    down(p);
    up(p);
  }
  // Gives the window's thread time to handle injected input that should change nothing.
  static void settle() { std::this_thread::sleep_for(std::chrono::milliseconds(150)); }

  // The presented pixels (0x00RRGGBB) of a component's native window, read from its top-level window.
  std::vector<uint32_t> picture(s::gui::IComponent* c, int* width, int* height) {
    RECT frame, r;
    GetWindowRect(window->m_hWnd, &frame);
    GetWindowRect(s::gui::win::handleOf(c), &r);
    *width = r.right - r.left;
    *height = r.bottom - r.top;
    std::vector<uint32_t> out;
    auto state = display->window(reinterpret_cast<uintptr_t>(window->m_hWnd));
    if (!state) return out;
    for (int y = r.top - frame.top; y < r.bottom - frame.top; ++y)
      for (int x = r.left - frame.left; x < r.right - frame.left; ++x)
        out.push_back(state->pixels[static_cast<size_t>(y) * state->width + x] & 0xFFFFFF);
    return out;
  }

  uisupport::HeadlessDisplay* display = nullptr;
  s::gui::win::Window* window = nullptr;
  s::lang::Localizer* localizer = nullptr;
};

}  // namespace guitest
