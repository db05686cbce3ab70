/*
 * Paints one list or tree row: the row's face, a separator line along its bottom pixel row, an
 * optional expand glyph indented by level, and the text drawn with GDI. The colours are taken from
 * the five-slot table, chosen by whether the row is selected.
 */
#include "gui/drawer/listbox/win/Thin.h"

#include <win/text.h>

#include "base/thread/EasyPooler.h"
#include "gui/IFont.h"
#include "gui/drawer/Glyphs.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::listbox::win {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

void Thin::reset() {
  colours[0] = RGB(255, 255, 255);
  colours[1] = RGB(0, 0, 0);
  colours[2] = RGB(120, 120, 120);
  colours[3] = RGB(255, 255, 255);
  colours[4] = RGB(238, 238, 238);
}

void Thin::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const char16_t* text, s::gui::IFont* font, bool selected, int32_t level, bool expandable,
                 bool expanded) {
  if (!image || left >= right || top >= bottom) return;
  // A selected row swaps in the selection face and the selected-text ink; the ink is used for both
  // the glyph and the text.
  const COLORREF face = selected ? colours[2] : colours[0], ink = selected ? colours[3] : colours[1];
  image->FillSolidRect(left, top, right - left, bottom - top, face);
  // The separator takes the row's last pixel row, inside the rectangle.
  image->FillSolidRect(left, bottom - 1, right - left, 1, colours[4]);
  // The indent is level × kIndent, and negative levels count as 0. For example, level 2 starts at
  // left + 2 + 32.
  int32_t x = left + 2 + (level > 0 ? level : 0) * kIndent;
  if (expandable) {
    // The 11-pixel glyph is centred vertically and painted in a box one pixel larger on each side.
    // The text then starts 15 pixels further right.
    const int32_t size = 11, y = top + (bottom - top - size) / 2;
    paintGlyph(image, x - 1, y - 1, x + size + 1, y + size + 1, expanded ? u"#TreeOpen" : u"#TreeClosed", ink);
    x += size + 4;
  }
  if (!text || !font) return;
  HDC dc = image->GetSafeHdc();
  HGDIOBJ previousFont = SelectObject(dc, font->getHandle());
  int previousMode = SetBkMode(dc, TRANSPARENT);
  COLORREF previousColour = SetTextColor(dc, ink);
  // The text box keeps 2 pixels from the right and stops above the separator line. DT_END_ELLIPSIS
  // shortens text that is too long with an ellipsis.
  RECT box{x, top, right - 2, bottom - 1};
  DrawTextW(dc, text, -1, &box, DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  // The DC's text colour, background mode and font are put back in reverse order of setting.
  SetTextColor(dc, previousColour);
  SetBkMode(dc, previousMode);
  if (previousFont) SelectObject(dc, previousFont);
}

}  // namespace s::gui::drawer::listbox::win
