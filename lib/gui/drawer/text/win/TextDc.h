// A device context with a font selected for measuring text: the control's own memory context when
// there is one, else a context compatible with the screen made for the purpose. Both are put back as
// they were when the measure is done.
#pragma once

#include <win/gdi.h>
#include <win/text.h>

#include "gui/IFont.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::text::win {

class TextDc {
 public:
  TextDc(s::gui::win::MemDC* image, const s::gui::IFont* font) {
    dc = image ? image->GetSafeHdc() : nullptr;
    if (!dc) {
      dc = CreateCompatibleDC(nullptr);
      owned = true;
    }
    if (dc) previousFont = SelectObject(dc, font->getHandle());
  }
  ~TextDc() {
    if (dc && previousFont) SelectObject(dc, previousFont);
    if (owned && dc) DeleteDC(dc);
  }
  TextDc(const TextDc&) = delete;
  TextDc& operator=(const TextDc&) = delete;

  // The rectangle DrawTextW works out for the text in box with the given format.
  RECT calculate(const char16_t* text, RECT box, UINT format) const {
    if (dc) DrawTextW(dc, text, -1, &box, format | DT_CALCRECT);
    return box;
  }

 private:
  HDC dc = nullptr;
  bool owned = false;
  HGDIOBJ previousFont = nullptr;
};

}  // namespace s::gui::drawer::text::win
