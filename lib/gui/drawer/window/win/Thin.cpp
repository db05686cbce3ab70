/*
 * Paints a flat background with a one-pixel outline and builds the window region that rounds the
 * corners; both follow the corner styles set on the object. Style 1 is a small rounding and style
 * 2 a larger one; paint draws no corner pixels for any other value.
 */
#include "gui/drawer/window/win/Thin.h"

#include <win/user.h>

#include "base/thread/EasyPooler.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::window::win {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

void Thin::reset() {
  topCornerStyle = bottomCornerStyle = 0;
  transparent = false;
  backgroundColour = GetSysColor(COLOR_BTNFACE);
  frameColour = RGB(120, 120, 120);
}

void Thin::setBackgroundColour(int32_t red, int32_t green, int32_t blue) {
  backgroundColour = RGB(red, green, blue);
  // Choosing a colour turns transparency off, so the new colour is painted.
  transparent = false;
}

void Thin::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!image || left >= right || top >= bottom) return;
  const int32_t w = right - left, h = bottom - top;
  if (!transparent) image->FillSolidRect(left, top, w, h, backgroundColour);
  // The strips run top, right, bottom, left; the left one stops at h - 1 because the bottom strip
  // already covers that pixel.
  image->FillSolidRect(0, 0, w, 1, frameColour);
  image->FillSolidRect(w - 1, 0, 1, h, frameColour);
  image->FillSolidRect(0, h - 1, w, 1, frameColour);
  image->FillSolidRect(0, 0, 1, h - 1, frameColour);
  paintCorners(image, w, h, topCornerStyle, true);
  paintCorners(image, w, h, bottomCornerStyle, false);
}

// A rounded region cuts the outline's corner pixels away; these pixels close the frame along the
// curve, one step inside it.
void Thin::paintCorners(s::gui::win::MemDC* image, int32_t w, int32_t h, int32_t style, bool top) {
  static constexpr int32_t kSmall[][2] = {{1, 1}};
  static constexpr int32_t kLarge[][2] = {{2, 2}, {1, 3}, {3, 1}, {1, 4}, {4, 1}};
  const int32_t(*pixels)[2] = nullptr;
  int count = 0;
  if (style == 1) {
    pixels = kSmall;
    count = 1;
  } else if (style == 2) {
    pixels = kLarge;
    count = 5;
  }
  for (int i = 0; i < count; ++i) {
    // Bottom offsets count up from the last row, so with h = 20 the style-1 pixel lands on row 18;
    // each pixel is mirrored to w - 1 - x.
    const int32_t x = pixels[i][0], y = top ? pixels[i][1] : h - 1 - pixels[i][1];
    image->SetPixel(x, y, frameColour);
    image->SetPixel(w - 1 - x, y, frameColour);
  }
}

HRGN Thin::createRegion(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // The + 1 takes in the right and bottom edges, which GDI regions otherwise leave out.
  if (topCornerStyle == 0 && bottomCornerStyle == 0) return CreateRectRgn(left, top, right + 1, bottom + 1);
  int32_t ellipse = 0, square = 0;
  if (topCornerStyle == 1 || bottomCornerStyle == 1) {
    ellipse = 5;
    square = 4;
  } else if (topCornerStyle == 2 || bottomCornerStyle == 2) {
    ellipse = 11;
    square = 6;
  } else {
    return nullptr;
  }
  const int32_t rounded = ellipse == 5 ? 1 : 2;
  HRGN region = CreateRoundRectRgn(left, top, right + 1, bottom + 1, ellipse, ellipse);
  if (!region) return nullptr;
  HRGN corners = nullptr;
  // The edge whose style is not the ellipse's gets square rows ORed over its curve: top 2, bottom
  // 0 gives ellipse 11, square 6, and rows bottom - 5 to bottom filled back; with top 1, bottom 2
  // the bottom is squared.
  if (topCornerStyle != rounded)
    corners = CreateRectRgn(left, top, right + 1, top + square);
  else if (bottomCornerStyle != rounded)
    corners = CreateRectRgn(left, bottom - square + 1, right + 1, bottom + 1);
  if (corners) {
    CombineRgn(region, region, corners, RGN_OR);
    DeleteObject(corners);
  }
  return region;
}

}  // namespace s::gui::drawer::window::win
