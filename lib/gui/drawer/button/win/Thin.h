// The skins' button drawer: a shaded frame whose look follows the button's state (flat, raised under
// the mouse, sunken when pressed; a checked button the other way round), a filled face when checked,
// and the caption as a built-in glyph or as centred text in the state's font.
#pragma once

#include "gui/drawer/border/win/Thin.h"
#include "gui/drawer/button/IThin.h"
#include "gui/drawer/text/win/Basic.h"

namespace s::gui::drawer::button::win {

// The colours are stored as COLORREF and split back into channels by the getters, so each setter's
// values pass through the RGB macro's byte casts: setNormalLineColour(300, 0, 0) reads back from
// getNormalRed as 44.
class Thin : public s::gui::drawer::button::IThin {
  S_CLASS_NAME(u"s_gui_drawer_button_win_Thin")
  S_POOLED(Thin)

 public:
  // The constructor calls reset, so the zero initialisers below are replaced by reset's defaults
  // before the drawer is used.
  Thin() { reset(); }

  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t state,
             const char16_t* caption, bool drawerFlag, s::gui::IFont* font, bool enabled, bool checked,
             int32_t drawerStyle) override;
  // The focus colour and the showFocus switch are stored separately; setting a colour does not
  // turn focus drawing on.
  void setFocusColour(int32_t red, int32_t green, int32_t blue) override { focusColour = RGB(red, green, blue); }
  void setShowFocus(bool on) override { showFocus = on; }
  void setFlat(bool on) override { flat = on; }
  void setFrameStyle(int32_t style) override { frameStyle = style; }
  void setCaptionOffset(bool on) override { captionOffset = on; }
  int32_t getNormalRed() const override { return GetRValue(normalLineColour); }
  int32_t getNormalGreen() const override { return GetGValue(normalLineColour); }
  int32_t getNormalBlue() const override { return GetBValue(normalLineColour); }
  void setNormalLineColour(int32_t red, int32_t green, int32_t blue) override {
    normalLineColour = RGB(red, green, blue);
  }
  int32_t getDisabledRed() const override { return GetRValue(disabledLineColour); }
  int32_t getDisabledGreen() const override { return GetGValue(disabledLineColour); }
  int32_t getDisabledBlue() const override { return GetBValue(disabledLineColour); }
  void setDisabledLineColour(int32_t red, int32_t green, int32_t blue) override {
    disabledLineColour = RGB(red, green, blue);
  }
  void setCheckedLineColour(int32_t red, int32_t green, int32_t blue) override {
    checkedLineColour = RGB(red, green, blue);
  }
  void setFaceColour(int32_t red, int32_t green, int32_t blue) override { faceColour = RGB(red, green, blue); }
  int32_t getFaceRed() const override { return GetRValue(faceColour); }
  int32_t getFaceGreen() const override { return GetGValue(faceColour); }
  int32_t getFaceBlue() const override { return GetBValue(faceColour); }
  bool paintGlyph(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                  const char16_t* caption, int32_t red, int32_t green, int32_t blue) override;
  void styleFonts(s::gui::IFont* normal, s::gui::IFont* disabled) override;
  void styleFontSettings(s::gui::IFontSetting* normal, s::gui::IFontSetting* disabled) override;
  s::gui::IFontSetting* getCaptionNormalStyle() override;
  s::gui::IFontSetting* getCaptionDisabledStyle() override;
  void styleCheckedFont(s::gui::IFont* font) override;
  void styleCheckedFontSetting(s::gui::IFontSetting* setting) override;
  s::gui::IFontSetting* getCheckedStyle() override;
  void setBorderShading(bool on) override;

  // Grey lines and face, clipped frame, no caption offset; text drawers centred, border shaded.
  void reset() override;

  // Both getters return the address of a member, valid as long as this drawer. Changes made
  // through them act on this drawer's own text drawers, not on copies.
  s::gui::drawer::text::win::Basic* getCaptionText() { return &captionText; }
  s::gui::drawer::text::win::Basic* getCheckedText() { return &checkedText; }

 private:
  bool captionOffset = false;
  // setFrameStyle stores any value without checking; this field starts at 1.
  int32_t frameStyle = 1;
  // Line colours for each button condition: normal, disabled and checked.
  COLORREF normalLineColour = 0;
  COLORREF disabledLineColour = 0;
  COLORREF checkedLineColour = 0;
  COLORREF faceColour = 0;
  COLORREF focusColour = 0;
  bool showFocus = false;
  bool flat = false;
  // The border and both text drawers are held by value, so they are created and destroyed with
  // this drawer.
  s::gui::drawer::border::win::Thin border;
  s::gui::drawer::text::win::Basic captionText;
  s::gui::drawer::text::win::Basic checkedText;
};

}  // namespace s::gui::drawer::button::win
