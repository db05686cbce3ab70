// A font description kept by controls and drawers: no native font, only what one would be made from.
// Drawers' text styles are descriptions; createFont realizes one.
#pragma once

#include "gui/IFontSetting.h"
#include "gui/win/FontDescription.h"

namespace s::gui::win {

// A pooled holder of one font description, with no native font. Setters only change the
// description, so nothing is made until createFont.
class FontSetting : public s::gui::IFontSetting {
  S_CLASS_NAME(u"s_gui_win_FontSetting")
  S_POOLED(FontSetting)

 public:
  // Unlike Font, the change answers from the description are dropped here, since no handle has to
  // follow them.
  void setSizeCode(int32_t code) override { description.setSizeCode(code); }
  int32_t getSizeCode() const override { return description.sizeCode; }
  bool isAnySet() const override { return description.isAnySet(); }
  const char16_t* getFaceName() const override { return description.logFont.lfFaceName; }
  void setFaceName(const char16_t* name) override { description.setFaceName(name); }
  uint32_t getTextColour() const override { return description.textColour; }
  // The channels are read back from the packed colour. After setTextColour(10, 20, 30) the value
  // is 30 << 16 | 20 << 8 | 10, so the red, green and blue getters give 10, 20 and 30.
  int32_t getTextRed() const override { return description.textColour & 0xFF; }
  int32_t getTextGreen() const override { return (description.textColour >> 8) & 0xFF; }
  int32_t getTextBlue() const override { return (description.textColour >> 16) & 0xFF; }
  void setTextColour(int32_t red, int32_t green, int32_t blue) override {
    description.setTextColour(red, green, blue);
  }
  uint32_t getColour2() const override { return description.colour2; }
  void setColour2(int32_t red, int32_t green, int32_t blue) override { description.setColour2(red, green, blue); }
  uint32_t getColour3() const override { return description.colour3; }
  void setColour3(int32_t red, int32_t green, int32_t blue) override { description.setColour3(red, green, blue); }
  // Marks the size as set and converts the points to a pixel height through a probe font.
  void setPointSize(int32_t points) override { description.setPointSize(points); }
  int32_t getHeight() const override { return description.logFont.lfHeight; }
  void setHeight(int32_t h) override { description.setHeight(h); }
  int32_t getWidth() const override { return description.logFont.lfWidth; }
  void setWidth(int32_t w) override { description.setWidth(w); }
  bool isBold() const override { return description.isBold(); }
  // setBold marks only boldness. setWeight is the way to store a weight other than the two
  // standard ones.
  void setBold(bool on) override { description.setBold(on); }
  bool isItalic() const override { return description.logFont.lfItalic != 0; }
  void setItalic(bool on) override { description.setItalic(on); }
  bool isUnderline() const override { return description.logFont.lfUnderline != 0; }
  void setUnderline(bool on) override { description.setUnderline(on); }
  bool isStrikeOut() const override { return description.logFont.lfStrikeOut != 0; }
  void setStrikeOut(bool on) override { description.setStrikeOut(on); }
  int32_t getWeight() const override { return description.logFont.lfWeight; }
  void setWeight(int32_t w) override { description.setWeight(w); }
  bool isWordWrap() const override { return description.wordWrap; }
  // Word wrap, ellipsis and effect are plain fields. They carry no mark, so merging never touches
  // them.
  void setWordWrap(bool on) override { description.wordWrap = on; }
  bool isEllipsis() const override { return description.ellipsis; }
  void setEllipsis(bool on) override { description.ellipsis = on; }
  int32_t getEffect() const override { return description.effect; }
  void setEffect(int32_t n) override { description.effect = n; }
  bool isSmooth() const override { return description.isSmooth(); }
  void setSmooth(bool on) override { description.setSmooth(on); }
  // Takes every attribute this description has not marked. A setting of any other class is
  // ignored.
  void mergeFrom(const s::gui::IFontSetting* other) override;
  // The pointer stays valid only while this setting lives and sees each later change.
  const LOGFONTW* getLogFont() const override { return &description.logFont; }
  // The returned font is a new pooled object with its own copy of the description, and it may be
  // null.
  s::gui::IFont* createFont() const override;

  // The defaults of a new description.
  void reset() override { description.setDefaults(); }

  // Font::mergeFromSetting reads the description through this to merge it into a realized font.
  const FontDescription& getDescription() const { return description; }

 private:
  FontDescription description;
};

}  // namespace s::gui::win
