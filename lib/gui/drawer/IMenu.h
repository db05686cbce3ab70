// Menu-bar drawers: measure the bar's entries into rectangles and paint them, with the highlighted
// entry filled or offset, a last entry that may stand at the right edge or look like a link, or the
// whole bar as one drop-down entry.
#pragma once

#include <cstdint>

#include "gui/drawer/IDrawer.h"

namespace s::gui {
class IFont;
class IFontSetting;
}  // namespace s::gui
namespace s::gui::win {
class MemDC;
}
namespace s::str::strarray {
class StrArray;
}
namespace s::col::_array {
class ArrayS32;
}

namespace s::gui::drawer {

class ICombo;

class IMenu : public IDrawer {
 public:
  // entryRects holds four values per entry: left, top, right, bottom, as measure wrote them.
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     const s::str::strarray::StrArray* captions, const s::col::_array::ArrayS32* entryRects,
                     s::gui::IFont* font, s::gui::IFont* highlightFont, int32_t spacingX, int32_t spacingY,
                     int32_t highlighted, bool pressed, bool singleEntryMode, bool lastEntryAtRight,
                     bool linkLast) = 0;
  virtual void applyStyleSettings(s::gui::IFont* font, s::gui::IFont* highlightFont) = 0;
  virtual void measure(const s::str::strarray::StrArray* captions, s::col::_array::ArrayS32* entryRects,
                       s::gui::IFont* font, int32_t* minWidth, int32_t* minHeight, int32_t* preferredWidth,
                       int32_t* preferredHeight, int32_t spacingX, int32_t spacingY, bool singleEntryMode) = 0;
  virtual s::gui::IFontSetting* getItemStyle() = 0;
  virtual s::gui::IFontSetting* getHighlightStyle() = 0;
  virtual ICombo* getSingleEntryDrawer() = 0;
  virtual void setHighlightColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setItemTextColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setHighlightTextColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setFillHighlight(bool on) = 0;
  virtual void setPressOffset(bool on) = 0;
};

}  // namespace s::gui::drawer
