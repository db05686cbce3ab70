/*
 * Fills the whole rectangle with firstColour as a plate, then draws the digits in secondColour,
 * centred both ways on one line, using GDI directly on the memory DC's handle.
 */
#include "gui/drawer/counter/win/Basic.h"

#include <win/text.h>

#include "base/thread/EasyPooler.h"
#include "gui/IFont.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::counter::win {

S_POOLED_IMPL(Basic, s::thread::EasyPooler::kDefaultLimit)

void Basic::reset() {
  firstColour = RGB(213, 235, 107);
  secondColour = RGB(255, 165, 0);
}

void Basic::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  const char16_t* digits, s::gui::IFont* font) {
  if (!image || left >= right || top >= bottom) return;
  // The plate is filled even when there are no digits or no font.
  image->FillSolidRect(left, top, right - left, bottom - top, firstColour);
  if (!digits || !font) return;
  HDC dc = image->GetSafeHdc();
  // The font, background mode and text colour are each replaced and then restored afterwards, so
  // the DC comes back in the state the caller left it.
  HGDIOBJ previousFont = SelectObject(dc, font->getHandle());
  int previousMode = SetBkMode(dc, TRANSPARENT);
  COLORREF previousColour = SetTextColor(dc, secondColour);
  RECT box{left, top, right, bottom};
  // A length of -1 means the string is null-terminated. DT_NOPREFIX draws '&' literally.
  DrawTextW(dc, digits, -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(dc, previousColour);
  SetBkMode(dc, previousMode);
  if (previousFont) SelectObject(dc, previousFont);
}

}  // namespace s::gui::drawer::counter::win
