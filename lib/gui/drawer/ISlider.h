// Slider drawers: a track and a thumb at the slider's position.
#pragma once

#include <cstdint>

#include "gui/drawer/IDrawer.h"

namespace s::gui::win {
class MemDC;
}

namespace s::gui::drawer {

class ISlider : public IDrawer {
 public:
  // position runs from 0 to range.
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     bool vertical, int32_t position, int32_t range, bool enabled) = 0;
  // The track; the thumb; both when disabled.
  virtual void setFirstColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setSecondColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setThirdColour(int32_t red, int32_t green, int32_t blue) = 0;
};

}  // namespace s::gui::drawer
