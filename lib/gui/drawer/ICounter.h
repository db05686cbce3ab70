// Counter drawers: a number shown on a plate.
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

class ICounter : public IDrawer {
 public:
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     const char16_t* digits, s::gui::IFont* font) = 0;
  // The plate; the digits.
  virtual void setFirstColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setSecondColour(int32_t red, int32_t green, int32_t blue) = 0;
};

}  // namespace s::gui::drawer
