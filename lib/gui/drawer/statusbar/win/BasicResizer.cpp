/*
 * Draws the size grip as six two-pixel dots, each placed back from the rectangle's width and
 * height, with a shade dot drawn one pixel up and to the left of each white one.
 */
#include "gui/drawer/statusbar/win/BasicResizer.h"

#include "base/thread/EasyPooler.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::statusbar::win {

S_POOLED_IMPL(BasicResizer, s::thread::EasyPooler::kDefaultLimit)

void BasicResizer::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!image || left >= right || top >= bottom) return;
  const int32_t w = right - left, h = bottom - top;
  static constexpr int32_t kDots[6][2] = {{3, 11}, {3, 7}, {7, 7}, {3, 3}, {7, 3}, {11, 3}};
  for (const auto& dot : kDots) {
    // Offsets are taken from w and h, not from left and top, so the grip sits relative to the
    // image origin; the dot {3, 3} lands at (w - 3, h - 3).
    const int32_t x = w - dot[0], y = h - dot[1];
    image->FillSolidRect(x, y, 2, 2, RGB(255, 255, 255));
    // Drawn after the white dot, the shade covers its top-left pixel, leaving three white pixels
    // at its lower right.
    image->FillSolidRect(x - 1, y - 1, 2, 2, kShade);
  }
}

}  // namespace s::gui::drawer::statusbar::win
