/*
 * Draws thin buttons. paint picks a line colour from enabled and checked, frames the button
 * through the shaded border drawer, then draws the caption. It tries a built-in glyph first and
 * falls back to text through captionText. Fonts and settings are styled through captionText
 * (normal and disabled) and checkedText (checked). reset returns every colour to grey 120 and
 * centres both text drawers.
 */
#include "gui/drawer/button/win/Thin.h"

#include "base/thread/EasyPooler.h"
#include "gui/IFont.h"
#include "gui/drawer/Glyphs.h"
#include "gui/drawer/border/win/Thin.h"
#include "gui/drawer/text/win/Basic.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::button::win {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

void Thin::reset() {
  captionOffset = false;
  frameStyle = 1;
  normalLineColour = disabledLineColour = checkedLineColour = faceColour = RGB(120, 120, 120);
  focusColour = RGB(120, 120, 120);
  showFocus = flat = false;
  border.reset();
  captionText.reset();
  captionText.setCentred(true);
  checkedText.reset();
  checkedText.setCentred(true);
}

void Thin::setBorderShading(bool on) {
  border.setShading(on);
}

bool Thin::paintGlyph(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      const char16_t* caption, int32_t red, int32_t green, int32_t blue) {
  return s::gui::drawer::paintGlyph(image, left, top, right, bottom, caption, RGB(red, green, blue));
}

void Thin::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t state,
                 const char16_t* caption, bool drawerFlag, s::gui::IFont* font, bool enabled, bool checked,
                 int32_t drawerStyle) {
  if (!image || left >= right || top >= bottom) return;
  // A checked button looks pressed under the mouse and raised while pressed.
  if (checked && (state == 1 || state == 2)) state = 3 - state;
  const COLORREF line = !enabled ? disabledLineColour : checked ? checkedLineColour : normalLineColour;
  const int32_t r = GetRValue(line), g = GetGValue(line), b = GetBValue(line);
  bool framed = true;
  if (drawerFlag) {
    if (checked) image->FillSolidRect(left + 1, top + 1, right - left - 2, bottom - top - 2, faceColour);
    // State 1 gives type 0 (raised), state 2 gives type 2 (sunken), anything else gives type 1
    // (flat); frameStyle picks the corners.
    const int32_t type = state == 1 ? 0 : state == 2 ? 2 : 1;
    border.paint(image, left, top, right, bottom, type, frameStyle, r, g, b);
  } else if (!checked) {
    // Without drawerFlag an unchecked button has no frame when drawerStyle is 0; otherwise it gets
    // the frame that is open at the bottom.
    if (drawerStyle == 0)
      framed = false;
    else
      border.paint(image, left, top, right, bottom, 3, frameStyle, r, g, b);
  } else {
    // A nonzero drawerStyle leaves the top row unfilled; the face and its flat frame start one
    // pixel lower.
    const int32_t faceTop = drawerStyle != 0 ? top + 1 : top;
    image->FillSolidRect(left, faceTop, right - left, bottom - faceTop, faceColour);
    border.paint(image, left, faceTop, right, bottom, 1, frameStyle, r, g, b);
  }
  // The caption box is inset two pixels. For left 0 and right 80 it spans 2 to 78, becoming 1 to
  // 77 under the mouse and 3 to 79 while pressed when captionOffset is on.
  RECT box{left + 2, top + 2, right - 2, bottom - 2};
  if (captionOffset && state == 1) box = RECT{left + 1, top + 1, right - 3, bottom - 3};
  if (captionOffset && state == 2) box = RECT{left + 3, top + 3, right - 1, bottom - 1};
  // An empty or null caption leaves only the frame and face.
  if (!caption || !caption[0]) return;
  if (!checked) {
    // An unchecked glyph takes the line colour. A drawn glyph or a missing font ends here, so text
    // needs a font.
    if (paintGlyph(image, box.left, box.top, box.right, box.bottom, caption, r, g, b) || !font) return;
    // With no frame, the text box grows one pixel on each side.
    if (!framed) InflateRect(&box, 1, 1);
  } else {
    // A checked glyph takes the font's text colour when there is a font, otherwise the line
    // colour.
    const COLORREF text = font ? font->getTextColour() : line;
    if (paintGlyph(image, box.left, box.top, box.right, box.bottom, caption, GetRValue(text), GetGValue(text),
                   GetBValue(text)) ||
        !font)
      return;
  }
  captionText.paint(image, box.left, box.top, box.right, box.bottom, caption, font);
}

void Thin::styleFonts(s::gui::IFont* normal, s::gui::IFont* disabled) {
  // Only the first two styles of the caption text drawer are used, as normal and disabled.
  captionText.applyStyles(normal, disabled, nullptr, nullptr, nullptr);
}

void Thin::styleFontSettings(s::gui::IFontSetting* normal, s::gui::IFontSetting* disabled) {
  captionText.applyStyleSettings(normal, disabled, nullptr, nullptr, nullptr);
}

s::gui::IFontSetting* Thin::getCaptionNormalStyle() { return captionText.getStyle1(); }
s::gui::IFontSetting* Thin::getCaptionDisabledStyle() { return captionText.getStyle2(); }

void Thin::styleCheckedFont(s::gui::IFont* font) {
  checkedText.applyStyles(font, nullptr, nullptr, nullptr, nullptr);
}

void Thin::styleCheckedFontSetting(s::gui::IFontSetting* setting) {
  checkedText.applyStyleSettings(setting, nullptr, nullptr, nullptr, nullptr);
}

// Themes colour this style with C10.
s::gui::IFontSetting* Thin::getCheckedStyle() { return checkedText.getStyle1(); }

}  // namespace s::gui::drawer::button::win
