/*
 * Draws a one-pixel frame with the optional title set into its top edge. paint measures the title,
 * places the frame's top line at half the title's height, leaves a gap for the title and then
 * draws the title. paintFrame is virtual, so a subclass can change how the frame is drawn while
 * reusing this layout.
 */
#include "gui/drawer/groupbox/win/Thin.h"

#include "base/thread/EasyPooler.h"
#include "gui/IFont.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::groupbox::win {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

void Thin::reset() {
  colour = RGB(120, 120, 120);
  text.reset();
}

void Thin::paintFrame(s::gui::win::MemDC* image, int32_t left, int32_t y, int32_t right, int32_t bottom,
                      int32_t gapFrom, int32_t gapTo) {
  // The top edge is drawn in two pieces, left..gapFrom and gapTo..right. With no gap, both bounds
  // equal left, so the first piece has zero width.
  image->FillSolidRect(left, y, gapFrom - left, 1, colour);
  image->FillSolidRect(gapTo, y, right - gapTo, 1, colour);
  image->FillSolidRect(left, y, 1, bottom - y, colour);
  image->FillSolidRect(right - 1, y, 1, bottom - y, colour);
  image->FillSolidRect(left, bottom - 1, right - left, 1, colour);
}

void Thin::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const char16_t* title, s::gui::IFont* font, bool) {
  if (!image || left >= right || top >= bottom) return;
  int32_t titleW = 0, titleH = 0;
  // The title is measured only when it is non-empty and a font is given. Otherwise titleW and
  // titleH stay 0, the frame sits at top and there is no gap.
  if (title && title[0] && font) text.measureIn(image, 0, 0, right - left, bottom - top, title, font, &titleW, &titleH);
  // The frame runs through the middle of the title line.
  const int32_t y = top + titleH / 2;
  // Example with left = 0 and titleW = 40: the gap runs from 6 to 50 and the title is painted from
  // 8, leaving 2 pixels of space on each side.
  const int32_t gapFrom = titleW ? left + 6 : left, gapTo = titleW ? left + 10 + titleW : left;
  // gapTo is clamped to right, so a title wider than the box cannot push the right piece of the
  // top edge past the frame.
  paintFrame(image, left, y, right, bottom, gapFrom, gapTo < right ? gapTo : right);
  if (titleW) text.paint(image, left + 8, top, right - 2, top + titleH, title, font);
}

}  // namespace s::gui::drawer::groupbox::win
