// List-box drawers: one row of a list or a tree, selected or not, with the tree's open and closed
// marks.
#pragma once

#include <cstdint>

#include "gui/drawer/IDrawer.h"

namespace s::gui {
class IFont;
}
namespace s::gui::win {
class MemDC;
}

namespace s::gui::drawer {

class IListBox : public IDrawer {
 public:
  // level indents tree rows; an expandable row shows "#TreeOpen" or "#TreeClosed" before its text.
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     const char16_t* text, s::gui::IFont* font, bool selected, int32_t level, bool expandable,
                     bool expanded) = 0;
  virtual void setBackgroundColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setTextColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setSelectionColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setSelectedTextColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setLineColour(int32_t red, int32_t green, int32_t blue) = 0;
};

}  // namespace s::gui::drawer
