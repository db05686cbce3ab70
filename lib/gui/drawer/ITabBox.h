// Tab-box drawers: the colour and the three text styles of a tab box (normal, selected and disabled
// tab captions).
#pragma once

#include <cstdint>

#include "gui/drawer/IDrawer.h"

namespace s::gui::win {
class MemDC;
}

namespace s::gui::drawer {

class IText;

class ITabBox : public IDrawer {
 public:
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual void setColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual IText* getTextDrawer() = 0;
};

}  // namespace s::gui::drawer
