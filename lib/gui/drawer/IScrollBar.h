// Scroll-bar drawers: two arrow buttons, the track between them and the thumb.
#pragma once

#include <cstdint>

#include "gui/drawer/IDrawer.h"

namespace s::gui::win {
class MemDC;
}

namespace s::gui::drawer {

class IScrollBar : public IDrawer {
 public:
  // thumbStart and thumbLength are in pixels along the track, which starts after the first arrow.
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     bool vertical, int32_t thumbStart, int32_t thumbLength) = 0;
  // The bar's thickness, which is also the length of each arrow button.
  virtual int32_t getWidth() const = 0;
  virtual void setWidth(int32_t width) = 0;
  // Arrows, frames and the thumb's grip; the track.
  virtual void setFirstColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setSecondColour(int32_t red, int32_t green, int32_t blue) = 0;
};

}  // namespace s::gui::drawer
