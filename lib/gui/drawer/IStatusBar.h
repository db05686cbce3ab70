// Status-bar drawers: the face of the bar and the height it asks for.
#pragma once

#include <cstdint>

#include "gui/drawer/IDrawer.h"

namespace s::gui::win {
class MemDC;
}

namespace s::gui::drawer {

class IStatusBar : public IDrawer {
 public:
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual int32_t getHeight() const = 0;
  virtual void setShowGrip(bool on) = 0;
  virtual void setGradient(bool on) = 0;
};

}  // namespace s::gui::drawer
