/*
 * Keeps a logical font together with colours, layout flags and one mark per attribute. Each public
 * setter records its mark and, through assign, reports whether the logical font really changed.
 * setSizeCode and mergeFrom alter only attributes left unmarked, so values set by the program
 * survive later codes and merges. Point sizes become pixel heights by making a probe font and
 * reading back its logical font.
 */
#include "gui/win/FontDescription.h"

#include <framework/Font.h>

#include <cstdlib>
#include <cstring>

namespace s::gui::win {

namespace {

// Packs red into the low byte, green into the next and blue into the third, the layout of a GDI
// colour. Values above 255 keep only their low eight bits, so (256, 0, 0) packs to 0.
uint32_t colourOf(int32_t red, int32_t green, int32_t blue) {
  return static_cast<uint32_t>(red & 0xFF) | (static_cast<uint32_t>(green & 0xFF) << 8) |
         (static_cast<uint32_t>(blue & 0xFF) << 16);
}

// Writes the value only when it differs and answers whether it did. The setters OR these answers
// together to report a change of the logical font.
template <class T>
bool assign(T& field, T value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace

void FontDescription::setDefaults() {
  logFont = LOGFONTW{};
  logFont.lfHeight = -13;
  logFont.lfWeight = FW_NORMAL;
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfOutPrecision = OUT_STRING_PRECIS;
  logFont.lfClipPrecision = CLIP_STROKE_PRECIS;
  logFont.lfQuality = CLEARTYPE_QUALITY;
  logFont.lfPitchAndFamily = VARIABLE_PITCH;
  const char16_t* face = defaultFaceName();
  // The face is copied up to one character short of the array. logFont was zeroed just above, so
  // the name stays terminated even when the default face is long.
  for (int i = 0; i + 1 < LF_FACESIZE && face[i]; ++i) logFont.lfFaceName[i] = face[i];
  textColour = 0;
  colour2 = colour3 = 0xEEEEEE;
  wordWrap = ellipsis = false;
  sizeCode = 0;
  faceSet = textColourSet = colour2Set = colour3Set = sizeSet = boldSet = false;
  italicSet = underlineSet = strikeOutSet = weightSet = smoothingSet = false;
  effect = 0;
}

bool FontDescription::isAnySet() const {
  return faceSet || textColourSet || colour2Set || colour3Set || sizeSet || boldSet || italicSet || underlineSet ||
         strikeOutSet || weightSet || smoothingSet;
}

bool FontDescription::applyPointSize(int32_t points) {
  CFont probe;
  // CreatePointFont takes tenths of a point. Without a context it uses the screen's, so 12 points
  // becomes 120 here. Only the height and width of the probe's logical font are taken over, and no
  // mark is set.
  if (!probe.CreatePointFont(points * 10, logFont.lfFaceName, nullptr)) return false;
  LOGFONTW made{};
  if (!probe.GetLogFont(&made)) return false;
  bool changed = assign(logFont.lfHeight, made.lfHeight);
  changed |= assign(logFont.lfWidth, made.lfWidth);
  return changed;
}

// Worked cases: code 2 gives normal weight at 12 points, and -2 gives 8 points. Code 102 gives
// bold at 16 points. Code -102 gives bold at 12 points, since -102 % 100 is -2. Code 100001 gives
// normal weight at 8 points. Any other code is only stored and changes nothing.
bool FontDescription::setSizeCode(int32_t code) {
  sizeCode = code;
  int32_t magnitude = std::abs(code);
  bool changed = false;
  if (magnitude < 100) {
    if (!boldSet) changed |= assign<LONG>(logFont.lfWeight, FW_NORMAL);
    if (!sizeSet) changed |= applyPointSize(code + 10);
  } else if (magnitude < 1000) {
    if (!boldSet) changed |= assign<LONG>(logFont.lfWeight, FW_BOLD);
    if (!sizeSet) changed |= applyPointSize(code % 100 + 14);
  } else if (code == 100001) {
    if (!boldSet) changed |= assign<LONG>(logFont.lfWeight, FW_NORMAL);
    if (!sizeSet) changed |= applyPointSize(8);
  }
  return changed;
}

bool FontDescription::setFaceName(const char16_t* name) {
  // Longer names are cut to what the logical font holds.
  WCHAR face[LF_FACESIZE] = {};
  // A null or empty name still marks the face as set and leaves an all-zero face.
  for (int i = 0; name && i + 1 < LF_FACESIZE && name[i]; ++i) face[i] = name[i];
  faceSet = true;
  // The whole array is compared, so the answer is true only when the stored face differs.
  if (std::memcmp(face, logFont.lfFaceName, sizeof face) == 0) return false;
  std::memcpy(logFont.lfFaceName, face, sizeof face);
  return true;
}

void FontDescription::setTextColour(int32_t red, int32_t green, int32_t blue) {
  textColour = colourOf(red, green, blue);
  textColourSet = true;
}

void FontDescription::setColour2(int32_t red, int32_t green, int32_t blue) {
  colour2 = colourOf(red, green, blue);
  colour2Set = true;
}

void FontDescription::setColour3(int32_t red, int32_t green, int32_t blue) {
  colour3 = colourOf(red, green, blue);
  colour3Set = true;
}

bool FontDescription::setPointSize(int32_t points) {
  sizeSet = true;
  return applyPointSize(points);
}

bool FontDescription::setHeight(int32_t h) {
  sizeSet = true;
  return assign<LONG>(logFont.lfHeight, h);
}

bool FontDescription::setWidth(int32_t w) {
  sizeSet = true;
  return assign<LONG>(logFont.lfWidth, w);
}

bool FontDescription::setBold(bool on) {
  boldSet = true;
  return assign<LONG>(logFont.lfWeight, on ? FW_BOLD : FW_NORMAL);
}

bool FontDescription::setItalic(bool on) {
  italicSet = true;
  return assign<BYTE>(logFont.lfItalic, on ? 1 : 0);
}

bool FontDescription::setUnderline(bool on) {
  underlineSet = true;
  return assign<BYTE>(logFont.lfUnderline, on ? 1 : 0);
}

bool FontDescription::setStrikeOut(bool on) {
  strikeOutSet = true;
  return assign<BYTE>(logFont.lfStrikeOut, on ? 1 : 0);
}

bool FontDescription::setWeight(int32_t w) {
  weightSet = true;
  return assign<LONG>(logFont.lfWeight, w);
}

bool FontDescription::setSmooth(bool on) {
  smoothingSet = true;
  return assign<BYTE>(logFont.lfQuality, on ? CLEARTYPE_QUALITY : NONANTIALIASED_QUALITY);
}

bool FontDescription::mergeFrom(const FontDescription& other) {
  bool changed = false;
  // An unmarked face is copied from the other description whole, terminator included.
  if (!faceSet && std::memcmp(logFont.lfFaceName, other.logFont.lfFaceName, sizeof logFont.lfFaceName) != 0) {
    std::memcpy(logFont.lfFaceName, other.logFont.lfFaceName, sizeof logFont.lfFaceName);
    changed = true;
  }
  if (!textColourSet) textColour = other.textColour;
  if (!colour2Set) colour2 = other.colour2;
  if (!colour3Set) colour3 = other.colour3;
  // Boldness comes over as bold or normal, whatever weight was set here without setBold.
  if (!boldSet) changed |= assign<LONG>(logFont.lfWeight, other.isBold() ? FW_BOLD : FW_NORMAL);
  // Height and width travel together, because both belong to the size mark.
  if (!sizeSet) {
    changed |= assign(logFont.lfHeight, other.logFont.lfHeight);
    changed |= assign(logFont.lfWidth, other.logFont.lfWidth);
  }
  if (!italicSet) changed |= assign(logFont.lfItalic, other.logFont.lfItalic);
  if (!underlineSet) changed |= assign(logFont.lfUnderline, other.logFont.lfUnderline);
  if (!strikeOutSet) changed |= assign(logFont.lfStrikeOut, other.logFont.lfStrikeOut);
  // Quality is brought over only as smooth or not smooth, as setSmooth would store it.
  if (!smoothingSet)
    changed |= assign<BYTE>(logFont.lfQuality, other.isSmooth() ? CLEARTYPE_QUALITY : NONANTIALIASED_QUALITY);
  return changed;
}

}  // namespace s::gui::win
