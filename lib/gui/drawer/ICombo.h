// Drop-down box drawers: a framed caption with a drop-down mark; they also paint a menu bar that acts
// as one entry.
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

class ICombo : public IDrawer {
 public:
  // state: 0 normal, 1 under the mouse, 2 pressed.
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     const char16_t* caption, s::gui::IFont* font, int32_t state, bool enabled) = 0;
  virtual IText* getTextDrawer() = 0;
  // The colour of the mark and the colour of the frame.
  virtual void setFirstColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setSecondColour(int32_t red, int32_t green, int32_t blue) = 0;
};

}  // namespace s::gui::drawer
