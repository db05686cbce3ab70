// WM_SETICON hands the window's icons to the display as their pictures.
#include "display/DisplaySelection.h"
#include "display/headless/HeadlessDisplay.h"
#include "platform/support/DibSection.h"

#include <win/gdi.h>
#include <win/icon.h>
#include <win/user.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Builds a colour-only icon, with no mask bitmap and hot spot at 0, 0, from a DIB section filled
// with one ARGB value; the bitmap is deleted once the icon has been made from it.
HICON makeIcon(int width, int height, uint32_t argb) {
  uint32_t* bits = nullptr;
  HBITMAP colour = testsupport::makeDibSection(nullptr, width, height, &bits);
  for (int i = 0; i < width * height; ++i) bits[i] = argb;
  ICONINFO info{TRUE, 0, 0, nullptr, colour};
  HICON icon = CreateIconIndirect(&info);
  DeleteObject(colour);
  return icon;
}

TEST(WindowIcons, WmSetIconReachesTheDisplayAsPictures) {
  // Set before the window is created, so that DisplaySelection::headless() below returns the
  // display this window lives on.
  setenv("VESPER_DISPLAY", "headless", 1);
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"IconTest";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, u"IconTest", u"icons", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(window);
  auto* display = platform::display::DisplaySelection::headless();
  ASSERT_TRUE(display);
  // The display keys its windows by the HWND's value.
  auto id = reinterpret_cast<uintptr_t>(window);
  HICON big = makeIcon(2, 1, 0x80445566u), small = makeIcon(1, 1, 0xFFFFFFFFu);
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  ASSERT_EQ(display->window(id)->icons.size(), 1u);
  EXPECT_EQ(display->window(id)->icons[0].width, 2);
  // Pixel 1 is the second pixel of the 2 x 1 big icon; its 0x80 alpha arrives unchanged.
  EXPECT_EQ(display->window(id)->icons[0].pixels[1], 0x80445566u);
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  // The big and the small icon give one picture each.
  EXPECT_EQ(display->window(id)->icons.size(), 2u);
  // A handle that is no live icon and a removed icon leave only what can be shown.
  DestroyIcon(big);
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(window, WM_SETICON, ICON_SMALL, 0);
  EXPECT_TRUE(display->window(id)->icons.empty());
  DestroyWindow(window);
  DestroyIcon(small);
}

}  // namespace
