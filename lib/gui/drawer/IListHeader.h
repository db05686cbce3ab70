// List-header drawers: one column heading with its caption.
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

class IListHeader : public IDrawer {
 public:
  // state: 0 normal, 1 under the mouse, 2 pressed.
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     const char16_t* caption, s::gui::IFont* font, int32_t state) = 0;
  // Whether a separator line closes each heading on the right.
  virtual void setSeparator(bool on) = 0;
  // The lines; the face.
  virtual void setFirstColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setSecondColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual IText* getTextDrawer() = 0;
};

}  // namespace s::gui::drawer
