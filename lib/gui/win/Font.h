// A realized font kept by labels, menu bars and drawers: a font description and the native font made
// from it. Every change of a logical-font attribute makes the native font again, so the handle always
// matches the description.
#pragma once

#include <framework/Font.h>

#include "gui/IFont.h"
#include "gui/win/FontDescription.h"

namespace s::gui::win {

// A pooled font that holds a description together with the native handle made from it. Each setter
// that can touch the logical font goes through remakeIf, so the handle follows the description.
class Font : public s::gui::IFont, public CFont {
  S_CLASS_NAME(u"s_gui_win_Font")
  S_POOLED(Font)

 public:
  // The description starts at its defaults, so a new font has a native handle at once.
  Font();

  int32_t getTextHeight() const override;
  // A size code can change both weight and height, unless the program has set them, so the handle
  // may be made again.
  void setSizeCode(int32_t code) override { remakeIf(description.setSizeCode(code)); }
  int32_t getSizeCode() const override { return description.sizeCode; }
  bool isAnySet() const override { return description.isAnySet(); }
  const char16_t* getFaceName() const override { return description.logFont.lfFaceName; }
  void setFaceName(const char16_t* name) override { remakeIf(description.setFaceName(name)); }
  uint32_t getTextColour() const override { return description.textColour; }
  void setTextColour(int32_t red, int32_t green, int32_t blue) override {
    // Colours are not part of the logical font, so setting one never makes the handle again.
    description.setTextColour(red, green, blue);
  }
  uint32_t getColour2() const override { return description.colour2; }
  void setColour2(int32_t red, int32_t green, int32_t blue) override { description.setColour2(red, green, blue); }
  uint32_t getColour3() const override { return description.colour3; }
  void setColour3(int32_t red, int32_t green, int32_t blue) override { description.setColour3(red, green, blue); }
  void setPointSize(int32_t points) override { remakeIf(description.setPointSize(points)); }
  int32_t getHeight() const override { return description.logFont.lfHeight; }
  void setHeight(int32_t h) override { remakeIf(description.setHeight(h)); }
  int32_t getWidth() const override { return description.logFont.lfWidth; }
  void setWidth(int32_t w) override { remakeIf(description.setWidth(w)); }
  bool isBold() const override { return description.isBold(); }
  void setBold(bool on) override { remakeIf(description.setBold(on)); }
  bool isItalic() const override { return description.logFont.lfItalic != 0; }
  void setItalic(bool on) override { remakeIf(description.setItalic(on)); }
  bool isUnderline() const override { return description.logFont.lfUnderline != 0; }
  void setUnderline(bool on) override { remakeIf(description.setUnderline(on)); }
  bool isStrikeOut() const override { return description.logFont.lfStrikeOut != 0; }
  void setStrikeOut(bool on) override { remakeIf(description.setStrikeOut(on)); }
  int32_t getWeight() const override { return description.logFont.lfWeight; }
  void setWeight(int32_t w) override { remakeIf(description.setWeight(w)); }
  bool isWordWrap() const override { return description.wordWrap; }
  // Word wrap, ellipsis and effect are kept for the drawers only and never touch the native font.
  void setWordWrap(bool on) override { description.wordWrap = on; }
  bool isEllipsis() const override { return description.ellipsis; }
  void setEllipsis(bool on) override { description.ellipsis = on; }
  int32_t getEffect() const override { return description.effect; }
  void setEffect(int32_t n) override { description.effect = n; }
  bool isSmooth() const override { return description.isSmooth(); }
  // Switching smoothing changes the logical font's quality, so a real change makes the handle
  // again.
  void setSmooth(bool on) override { remakeIf(description.setSmooth(on)); }
  void mergeFromSetting(const s::gui::IFontSetting* setting) override;
  void mergeFromFont(const s::gui::IFont* font) override;
  // Answers the handle made by the last remake. It is null when making the native font failed.
  HFONT getHandle() const override { return GetSafeHandle(); }

  // The defaults of a new description, with a native font made from them.
  void reset() override;

  // Gives a read-only view that FontSetting and mergeFromFont use to copy or merge the whole
  // description.
  const FontDescription& getDescription() const { return description; }
  // Takes the whole description, marks included, and makes the native font from it.
  void setDescription(const FontDescription& other);

 private:
  void remake();
  // Every setter of the description answers whether the logical font changed. This helper makes
  // the native font only then, so repeated equal settings cost nothing.
  void remakeIf(bool changed) {
    if (changed) remake();
  }

  FontDescription description;
};

}  // namespace s::gui::win
