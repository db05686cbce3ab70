// WM_SETICON hands the window's icons to the display, read by the icon system's reader.
#include "display/DisplaySelection.h"
#include "display/headless/HeadlessDisplay.h"
#include "user/WindowIcons.h"

#include <win/user.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A stand-in for the icon system: handle 0x51 is a 2 x 1 picture, 0x52 a 1 x 1 one, others unknown.
bool readIcon(HICON icon, platform::display::IconImage* out) {
  auto value = reinterpret_cast<uintptr_t>(icon);
  if (value == 0x51) *out = {2, 1, {0xFF112233u, 0x80445566u}};
  else if (value == 0x52) *out = {1, 1, {0xFFFFFFFFu}};
  else return false;
  return true;
}

TEST(WindowIcons, WmSetIconReachesTheDisplayAsPictures) {
  setenv("VESPER_DISPLAY", "headless", 1);
  platform::user::WindowIcons::setReader(&readIcon);
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"IconTest";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, u"IconTest", u"icons", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  auto* display = platform::display::DisplaySelection::headless();
  ASSERT_TRUE(display);
  auto id = reinterpret_cast<uintptr_t>(window);
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(reinterpret_cast<HICON>(0x51)));
  ASSERT_EQ(display->window(id)->icons.size(), 1u);
  EXPECT_EQ(display->window(id)->icons[0].width, 2);
  EXPECT_EQ(display->window(id)->icons[0].pixels[1], 0x80445566u);
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(reinterpret_cast<HICON>(0x52)));
  EXPECT_EQ(display->window(id)->icons.size(), 2u);
  // An icon the reader does not know and a removed one leave only what can be shown.
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(reinterpret_cast<HICON>(0x99)));
  SendMessageW(window, WM_SETICON, ICON_SMALL, 0);
  EXPECT_TRUE(display->window(id)->icons.empty());
  DestroyWindow(window);
  platform::user::WindowIcons::setReader(nullptr);
}

}  // namespace
