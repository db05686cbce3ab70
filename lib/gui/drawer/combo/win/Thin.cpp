/*
 * Paints a drop-down box into a memory DC: first a frame whose thickness depends on the state,
 * then a four-row triangle in a strip kMarkWidth wide on the right, and last the caption through
 * the owned text drawer. Colours come from firstColour (mark) and secondColour (frame) unless the
 * box is disabled.
 */
#include "gui/drawer/combo/win/Thin.h"

#include "base/thread/EasyPooler.h"
#include "gui/IFontSetting.h"
#include "gui/drawer/text/win/Basic.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::combo::win {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

void Thin::reset() {
  text.reset();
  firstColour = RGB(0, 0, 0);
  secondColour = RGB(120, 120, 120);
}

s::gui::drawer::IText* Thin::getTextDrawer() { return &text; }

void Thin::setFirstColour(int32_t red, int32_t green, int32_t blue) { firstColour = RGB(red, green, blue); }

void Thin::setSecondColour(int32_t red, int32_t green, int32_t blue) { secondColour = RGB(red, green, blue); }

void Thin::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const char16_t* caption, s::gui::IFont* font, int32_t state, bool enabled) {
  if (!image || left >= right || top >= bottom) return;
  const int32_t w = right - left, h = bottom - top;
  // State 0 gets a one-pixel frame; every other state value, hot or pressed, gets a two-pixel one.
  const int32_t line = state == 0 ? 1 : 2;
  // A disabled box is drawn in the grey of the text drawer's disabled style.
  COLORREF frame = secondColour, mark = firstColour;
  if (!enabled) frame = mark = text.getStyle2()->getTextColour();
  image->FillSolidRect(left, top, w, line, frame);
  image->FillSolidRect(left, bottom - line, w, line, frame);
  image->FillSolidRect(left, top, line, h, frame);
  image->FillSolidRect(right - line, top, line, h, frame);
  // The mark: a triangle pointing down, centred in the space kept for it.
  const int32_t markLeft = right - kMarkWidth + 4, markTop = top + h / 2 - 2;
  for (int32_t i = 0; i < 4; ++i) image->FillSolidRect(markLeft + i, markTop + i, 7 - 2 * i, 1, mark);
  // The frame and mark are drawn even when there is no caption or font.
  if (!caption || !font) return;
  const int32_t shift = state == 2 ? 1 : 0;
  // The caption box ends before the mark's strip. When pressed (state 2), both edges move one
  // pixel right and down, so the box keeps its size.
  text.paint(image, left + 4 + shift, top + shift, right - kMarkWidth + shift, bottom + shift, caption, font);
}

}  // namespace s::gui::drawer::combo::win
