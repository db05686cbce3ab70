// The border that separates a box from the menu bar above it with an etched line.
#pragma once

#include <cstdint>

#include "gui/drawer/IDrawer.h"

namespace s::gui::win {
class MemDC;
}

namespace s::gui::drawer::border {

class IUnderWindowMenu : public s::gui::drawer::IDrawer {
 public:
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // Kept for drawers that paint again after a change of the system's colours; this one has nothing
  // to refresh.
  virtual void refresh() = 0;
};

}  // namespace s::gui::drawer::border
