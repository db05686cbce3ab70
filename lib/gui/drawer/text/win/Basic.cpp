/*
 * Paints and measures control text through GDI. paint sets the device context up from the font,
 * draws the text once or several times at small offsets according to the font's effect, and then
 * restores the context. measureIn and measure size the text with TextDc, using the same format
 * rules from formatFor, and add the room the effect's extra copies take. The five styles are reset
 * to their default colours, handed out by the getStyle methods, and merged into fonts or settings
 * by applyStyles and applyStyleSettings.
 */
#include "gui/drawer/text/win/Basic.h"

#include "base/thread/EasyPooler.h"
#include "gui/drawer/text/win/TextDc.h"
#include "gui/win/FontSetting.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::text::win {

S_POOLED_IMPL(Basic, s::thread::EasyPooler::kDefaultLimit)

Basic::Basic() { reset(); }

void Basic::reset() {
  // Style 0 (normal) keeps its reset values, 1 (disabled) turns grey, 2 (link) green and
  // underlined, and 3 and 4 olive and underlined.
  for (auto& style : styles) style.reset();
  styles[1].setTextColour(161, 161, 146);
  styles[2].setTextColour(0, 170, 0);
  styles[2].setUnderline(true);
  for (int i = 3; i < 5; ++i) {
    styles[i].setTextColour(170, 170, 0);
    styles[i].setUnderline(true);
  }
  centred = false;
}

s::gui::IFontSetting* Basic::getStyle1() { return &styles[0]; }
s::gui::IFontSetting* Basic::getStyle2() { return &styles[1]; }
s::gui::IFontSetting* Basic::getStyle3() { return &styles[2]; }
s::gui::IFontSetting* Basic::getStyle4() { return &styles[3]; }
s::gui::IFontSetting* Basic::getStyle5() { return &styles[4]; }

uint32_t Basic::formatFor(const s::gui::IFont* font) const {
  // Centring overrides the font's word-wrap and ellipsis flags.
  if (centred) return DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  // Word wrap is checked before ellipsis, so a font with both flags wraps.
  if (font && font->isWordWrap()) return DT_NOPREFIX | DT_WORDBREAK;
  if (font && font->isEllipsis()) return DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  return DT_SINGLELINE | DT_NOPREFIX;
}

void Basic::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  const char16_t* text, s::gui::IFont* font) {
  // Nothing is drawn for an empty rectangle or a null image, font or text.
  if (left >= right || top >= bottom || !image || !font || !text) return;
  HDC dc = image->GetSafeHdc();
  // The previous background mode, font and colour are kept and put back at the end, so the shared
  // image's device context is left as it was found.
  int previousMode = SetBkMode(dc, TRANSPARENT);
  HGDIOBJ previousFont = SelectObject(dc, font->getHandle());
  const COLORREF textColour = font->getTextColour();
  COLORREF previousColour = SetTextColor(dc, textColour);
  const UINT format = formatFor(font);
  // Each copy sets its colour, then draws the null-terminated text into the whole rectangle
  // shifted by the offset.
  auto draw = [&](int dx, int dy, COLORREF colour) {
    SetTextColor(dc, colour);
    RECT box{left + dx, top + dy, right + dx, bottom + dy};
    DrawTextW(dc, text, -1, &box, format);
  };
  const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255);
  switch (font->getEffect()) {
    case 1:
    case 7: {
      // Eight outline copies around the point (1, 0), spanning x 0 to 2 and y -1 to 1; the text
      // itself is drawn last at (1, 0), on top of them.
      static constexpr int kOutline[8][2] = {{0, -1}, {1, -1}, {2, -1}, {2, 0}, {2, 1}, {1, 1}, {0, 1}, {0, 0}};
      COLORREF outline = font->getEffect() == 1 ? font->getColour2() : font->getColour3();
      for (const auto& offset : kOutline) draw(offset[0], offset[1], outline);
      draw(1, 0, textColour);
      break;
    }
    case 2:
      // A shadow one pixel down and right: light grey under black text, dark grey under any other
      // colour.
      draw(1, 1, textColour == black ? RGB(238, 238, 238) : RGB(119, 119, 119));
      draw(0, 0, textColour);
      break;
    case 3:
      // Later copies cover earlier ones, so the order sets the look: black two pixels down-right,
      // white at the origin, and the text between them at (1, 1).
      draw(2, 2, black);
      draw(0, 0, white);
      draw(1, 1, textColour);
      break;
    // White above and black below, with the text on the middle row.
    case 4:
      draw(0, 0, white);
      draw(0, 2, black);
      draw(0, 1, textColour);
      break;
    case 5:
      draw(2, 2, white);
      draw(0, 0, black);
      draw(1, 1, textColour);
      break;
    case 6:
      draw(0, 0, black);
      draw(0, 2, white);
      draw(0, 1, textColour);
      break;
    default:
      draw(0, 0, textColour);
      break;
  }
  SetTextColor(dc, previousColour);
  if (previousFont) SelectObject(dc, previousFont);
  SetBkMode(dc, previousMode);
}

namespace {

// How much room an effect's extra copies of the text take beyond the text itself.
void widenForEffect(int32_t effect, int32_t* width, int32_t* height) {
  // For example, text that measures 40 by 12 with effect 3 reports 42 by 13.
  switch (effect) {
    case 2:
      *width += 1;
      *height += 1;
      break;
    case 1:
    case 3:
    case 5:
    case 7:
      *width += 2;
      *height += 1;
      break;
    case 4:
    case 6:
      *height += 1;
      break;
    default:
      break;
  }
}

}  // namespace

void Basic::measureIn(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                      const char16_t* text, s::gui::IFont* font, int32_t* width, int32_t* height) {
  int32_t w = 0, h = 0;
  if (font && text) {
    TextDc dc(image, font);
    // Measured inside the given rectangle with the same format paint uses, so wrapping and
    // ellipsis match what is drawn.
    RECT box = dc.calculate(text, RECT{left, top, right, bottom}, formatFor(font));
    w = box.right - box.left;
    h = box.bottom - box.top;
    widenForEffect(font->getEffect(), &w, &h);
  }
  if (width) *width = w;
  if (height) *height = h;
}

void Basic::measure(s::gui::win::MemDC* image, const char16_t* text, s::gui::IFont* font, int32_t* minWidth,
                    int32_t* minHeight, int32_t* preferredWidth, int32_t* preferredHeight) {
  int32_t minW = 0, minH = 0, prefW = 0, prefH = 0;
  if (font && text) {
    TextDc dc(image, font);
    // The whole text laid out on a single line.
    RECT line = dc.calculate(text, RECT{0, 0, 0, 0}, DT_SINGLELINE | DT_NOPREFIX);
    if (font->isWordWrap()) {
      // Every word on a line of its own gives the narrowest the text can be.
      RECT words = dc.calculate(text, RECT{0, 0, 0, 0}, DT_WORDBREAK | DT_NOPREFIX);
      minW = words.right - words.left;
      minH = line.bottom - line.top;
      prefW = line.right - line.left;
    } else {
      minW = prefW = line.right - line.left;
      minH = prefH = line.bottom - line.top;
      // Ellipsized text can be cut down to almost nothing, so its minimum width is one pixel.
      if (font->isEllipsis()) minW = 1;
    }
    int32_t effect = font->getEffect();
    // Any nonzero effect adds a pixel of height here, while measureIn adds height only for effects
    // 1 to 7.
    if (effect != 0) {
      minH += 1;
      prefH += 1;
    }
    // The same extra width that widenForEffect adds.
    int32_t extra = effect == 2 ? 1 : (effect == 1 || effect == 3 || effect == 5 || effect == 7) ? 2 : 0;
    minW += extra;
    prefW += extra;
  }
  if (minWidth) *minWidth = minW;
  if (minHeight) *minHeight = minH;
  if (preferredWidth) *preferredWidth = prefW;
  if (preferredHeight) *preferredHeight = prefH;
}

void Basic::applyStyles(s::gui::IFont* font1, s::gui::IFont* font2, s::gui::IFont* font3, s::gui::IFont* font4,
                        s::gui::IFont* font5) {
  s::gui::IFont* fonts[5] = {font1, font2, font3, font4, font5};
  for (int i = 0; i < 5; ++i) {
    // Null entries are skipped, and their styles are left as they are.
    if (!fonts[i]) continue;
    // The style first takes the font's size code, and then the font fills its unset fields from
    // the style.
    styles[i].setSizeCode(fonts[i]->getSizeCode());
    fonts[i]->mergeFromSetting(&styles[i]);
  }
}

void Basic::applyStyleSettings(s::gui::IFontSetting* setting1, s::gui::IFontSetting* setting2,
                               s::gui::IFontSetting* setting3, s::gui::IFontSetting* setting4,
                               s::gui::IFontSetting* setting5) {
  s::gui::IFontSetting* settings[5] = {setting1, setting2, setting3, setting4, setting5};
  for (int i = 0; i < 5; ++i) {
    if (!settings[i]) continue;
    // As in applyStyles, but the style is merged into a setting rather than a realized font.
    styles[i].setSizeCode(settings[i]->getSizeCode());
    settings[i]->mergeFrom(&styles[i]);
  }
}

}  // namespace s::gui::drawer::text::win
