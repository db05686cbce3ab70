/*
 * Paints a slider as a two-pixel track along the middle of the bar and a filled thumb whose place
 * along it is scaled from position over range. The first colour paints the track and the second
 * the thumb, while a disabled slider paints both in the third colour.
 */
#include "gui/drawer/slider/win/Thin.h"

#include <algorithm>

#include "base/thread/EasyPooler.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::slider::win {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

void Thin::reset() {
  firstColour = RGB(120, 120, 120);
  secondColour = RGB(80, 80, 80);
  thirdColour = RGB(170, 170, 170);
}

void Thin::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom, bool vertical,
                 int32_t position, int32_t range, bool enabled) {
  if (!image || left >= right || top >= bottom) return;
  const int32_t length = vertical ? bottom - top : right - left;
  const int32_t across = vertical ? right - left : bottom - top;
  // The thumb can travel the bar's length minus its own; a bar shorter than the thumb gives no
  // travel.
  const int32_t travel = std::max(0, length - kThumbLength);
  // The position is clamped to 0..range and scaled in 64 bits so the product cannot overflow; with
  // length 108 and range 50, position 25 gives travel 100 and at 50, and a range of zero or less
  // pins the thumb at the start.
  const int32_t at = range > 0 ? static_cast<int32_t>(static_cast<int64_t>(std::clamp(position, 0, range)) *
                                                      travel / range)
                               : 0;
  auto along = [&](int32_t from, int32_t size, int32_t acrossFrom, int32_t acrossSize) {
    return vertical ? RECT{left + acrossFrom, top + from, left + acrossFrom + acrossSize, top + from + size}
                    : RECT{left + from, top + acrossFrom, left + from + size, top + acrossFrom + acrossSize};
  };
  // Centred across the bar: with across 10 the track starts at 4 and covers pixels 4 and 5.
  const RECT track = along(0, length, across / 2 - 1, 2);
  // The thumb is inset one pixel on each side across the bar, and its length is capped at the
  // bar's length.
  const RECT thumb = along(at, std::min(kThumbLength, length), 1, std::max(0, across - 2));
  image->FillSolidRect(&track, enabled ? firstColour : thirdColour);
  image->FillSolidRect(&thumb, enabled ? secondColour : thirdColour);
}

}  // namespace s::gui::drawer::slider::win
