// Group-box drawers: a frame round a group of controls with its title in the top edge.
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

class IText;

class IGroupBox : public IDrawer {
 public:
  // A disabled box gets its disabled font from the caller; the frame keeps its colour.
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     const char16_t* title, s::gui::IFont* font, bool enabled) = 0;
  virtual void setColour(int32_t red, int32_t green, int32_t blue) = 0;
  // Its styles 1 and 2 give the title's normal and disabled fonts.
  virtual IText* getTextDrawer() = 0;
};

}  // namespace s::gui::drawer
