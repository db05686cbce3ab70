// What a font description and a realized font share: a logical font, three colours, two layout flags,
// an effect number, the last size code, and for each attribute a mark saying that the program set it.
// Marked attributes are never overwritten by merging, so what the program sets wins over a drawer's
// styles. This is a plain value; FontSetting and Font keep one each.
#pragma once

#include <cstdint>

#include <win/text.h>

namespace s::gui::win {

class FontDescription {
 public:
  FontDescription() { setDefaults(); }

  // The defaults: -13 high, normal weight, smoothed, the default face name, black text, grey outlines.
  void setDefaults();

  // Answer true when the logical font changed, so that a realized font knows to make its native font
  // again.
  bool setSizeCode(int32_t code);
  bool setFaceName(const char16_t* name);
  void setTextColour(int32_t red, int32_t green, int32_t blue);
  void setColour2(int32_t red, int32_t green, int32_t blue);
  void setColour3(int32_t red, int32_t green, int32_t blue);
  bool setPointSize(int32_t points);
  bool setHeight(int32_t h);
  bool setWidth(int32_t w);
  bool setBold(bool on);
  bool setItalic(bool on);
  bool setUnderline(bool on);
  bool setStrikeOut(bool on);
  bool setWeight(int32_t w);
  bool setSmooth(bool on);
  // Takes from other every attribute not marked here; answers whether the logical font changed.
  bool mergeFrom(const FontDescription& other);

  bool isAnySet() const;
  bool isBold() const { return logFont.lfWeight >= 500; }
  bool isSmooth() const { return logFont.lfQuality == CLEARTYPE_QUALITY; }

  LOGFONTW logFont{};
  uint32_t textColour = 0;
  uint32_t colour2 = 0;
  uint32_t colour3 = 0;
  bool wordWrap = false;
  bool ellipsis = false;
  int32_t sizeCode = 0;
  bool faceSet = false;
  bool textColourSet = false;
  bool colour2Set = false;
  bool colour3Set = false;
  bool sizeSet = false;
  bool boldSet = false;
  bool italicSet = false;
  bool underlineSet = false;
  bool strikeOutSet = false;
  bool weightSet = false;
  bool smoothingSet = false;
  int32_t effect = 0;

 private:
  // Height and width of a screen font of the given points in the current face, no mark set.
  bool applyPointSize(int32_t points);
};

// The face name every new description starts with: the visual style's caption font on systems that
// have one, else "MS Shell Dlg 2". Worked out once per process.
const char16_t* defaultFaceName();

}  // namespace s::gui::win
