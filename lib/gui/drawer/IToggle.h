// Drawers of check boxes and radio buttons: a small mark box and the caption beside it.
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

class IToggle : public IDrawer {
 public:
  // state: 0 normal, 1 under the mouse, 2 pressed.
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     const char16_t* caption, s::gui::IFont* font, bool checked, bool enabled, int32_t state) = 0;
  virtual IText* getTextDrawer() = 0;
  // The frame and the mark; the fill under the mouse; frame and mark when disabled.
  virtual void setFirstColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setSecondColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setThirdColour(int32_t red, int32_t green, int32_t blue) = 0;
};

}  // namespace s::gui::drawer
