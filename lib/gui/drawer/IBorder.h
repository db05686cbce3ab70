// Border drawers: one-pixel frames in four shades of one colour, raised, flat, sunken or open at the
// bottom, with square, clipped or rounded corners.
#pragma once

#include <cstdint>

#include "gui/drawer/IDrawer.h"

namespace s::gui::win {
class MemDC;
}

namespace s::gui::drawer {

class IBorder : public IDrawer {
 public:
  // type: 0 raised, 1 flat, 2 sunken, 3 open; kind: 0 square, 1 clipped, 2 rounded corners.
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     int32_t type, int32_t kind, int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setShading(bool on) = 0;
};

}  // namespace s::gui::drawer
