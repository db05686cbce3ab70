/*
 * Paints one list-header cell: a face in secondColour, a bottom line and an optional right
 * separator in firstColour, then the caption through the owned text drawer.
 */
#include "gui/drawer/listheader/win/Thin.h"

#include "base/thread/EasyPooler.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::listheader::win {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

void Thin::reset() {
  separator = false;
  firstColour = RGB(120, 120, 120);
  secondColour = RGB(230, 230, 230);
  text.reset();
}

void Thin::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const char16_t* caption, s::gui::IFont* font, int32_t state) {
  if (!image || left >= right || top >= bottom) return;
  image->FillSolidRect(left, top, right - left, bottom - top, secondColour);
  image->FillSolidRect(left, bottom - 1, right - left, 1, firstColour);
  // The separator uses the cell's last pixel column, so neighbouring cells each draw only their
  // own right edge.
  if (separator) image->FillSolidRect(right - 1, top, 1, bottom - top, firstColour);
  const int32_t shift = state == 2 ? 1 : 0;
  // Only the caption's left and top edges move when pressed (state 2). The right (-4) and bottom
  // (-1, above the line) stay fixed, so a pressed caption box is one pixel narrower and shorter.
  if (caption && font) text.paint(image, left + 4 + shift, top + shift, right - 4, bottom - 1, caption, font);
}

}  // namespace s::gui::drawer::listheader::win
