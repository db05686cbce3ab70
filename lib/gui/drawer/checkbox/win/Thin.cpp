/*
 * Supplies the two drawing steps that the ToggleDrawer base leaves to its subclasses: paintBox
 * draws a square of kBoxSize pixels with a one-pixel outline and an optional inner fill, and
 * paintMark draws the "#Check" glyph inside that outline.
 */
#include "gui/drawer/checkbox/win/Thin.h"

#include "base/thread/EasyPooler.h"
#include "gui/drawer/Glyphs.h"

namespace s::gui::drawer::checkbox::win {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

void Thin::paintBox(s::gui::win::MemDC* image, int32_t x, int32_t y, COLORREF line, COLORREF fill) {
  // Passing CLR_INVALID as fill leaves the inside untouched. Otherwise the fill is inset by one
  // pixel on every side, so it covers only the area within the outline.
  if (fill != CLR_INVALID) image->FillSolidRect(x + 1, y + 1, kBoxSize - 2, kBoxSize - 2, fill);
  // The four edges are each one pixel thick: top, bottom, left, then right, with the bottom and
  // right edges at kBoxSize - 1.
  image->FillSolidRect(x, y, kBoxSize, 1, line);
  image->FillSolidRect(x, y + kBoxSize - 1, kBoxSize, 1, line);
  image->FillSolidRect(x, y, 1, kBoxSize, line);
  image->FillSolidRect(x + kBoxSize - 1, y, 1, kBoxSize, line);
}

void Thin::paintMark(s::gui::win::MemDC* image, int32_t x, int32_t y, COLORREF line) {
  // The glyph's box is the inside of the outline, from x + 1 to x + kBoxSize - 1, so the mark
  // never covers the frame.
  paintGlyph(image, x + 1, y + 1, x + kBoxSize - 1, y + kBoxSize - 1, u"#Check", line);
}

}  // namespace s::gui::drawer::checkbox::win
