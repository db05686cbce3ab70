// The text drawer every control uses to paint and measure its captions, and the built-in drawer of
// labels. It reads the text colour, the two outline colours, the layout flags and the effect from the
// realized font it is handed; its five styles fill in what the program left unset on a control's fonts.
#pragma once

#include "gui/drawer/text/IBasic.h"
#include "gui/win/FontSetting.h"

namespace s::gui::drawer::text::win {

class Basic : public s::gui::drawer::text::IBasic {
  S_CLASS_NAME(u"s_gui_drawer_text_win_Basic")
  S_POOLED(Basic)

 public:
  Basic();

  // Text effects: 0 plain, 1 and 7 outlined in colour2 or colour3, 2 shadow, 3 to 6 engraved and
  // embossed in black and white.
  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
             const char16_t* text, s::gui::IFont* font) override;
  void measureIn(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                 const char16_t* text, s::gui::IFont* font, int32_t* width, int32_t* height) override;
  void applyStyles(s::gui::IFont* font1, s::gui::IFont* font2, s::gui::IFont* font3, s::gui::IFont* font4,
                   s::gui::IFont* font5) override;
  void applyStyleSettings(s::gui::IFontSetting* setting1, s::gui::IFontSetting* setting2,
                          s::gui::IFontSetting* setting3, s::gui::IFontSetting* setting4,
                          s::gui::IFontSetting* setting5) override;
  void measure(s::gui::win::MemDC* image, const char16_t* text, s::gui::IFont* font, int32_t* minWidth,
               int32_t* minHeight, int32_t* preferredWidth, int32_t* preferredHeight) override;
  s::gui::IFontSetting* getStyle1() override;
  s::gui::IFontSetting* getStyle2() override;
  s::gui::IFontSetting* getStyle3() override;
  s::gui::IFontSetting* getStyle4() override;
  s::gui::IFontSetting* getStyle5() override;
  void setCentred(bool on) override { centred = on; }
  bool isCentred() const { return centred; }

  // Styles back to their colours (normal black, disabled grey, links green and olive, underlined);
  // not centred.
  void reset() override;

  // The DrawTextW format for a font: centred, word-wrapped, ellipsized or one plain line.
  uint32_t formatFor(const s::gui::IFont* font) const;

 private:
  // Owned by the drawer for its whole life, so they are members rather than pooled objects.
  s::gui::win::FontSetting styles[5];
  bool centred = false;
};

}  // namespace s::gui::drawer::text::win
