// Drawers of image components: paint a picture into a control's image, framed, scaled or blended.
#pragma once

#include <cstdint>

#include "gui/drawer/IDrawer.h"

namespace s::image::win {
class BufferedImage;
}
namespace s::gui::win {
class MemDC;
}

namespace s::gui::drawer {

class IImage : public IDrawer {
 public:
  // dc is the control's memory context and target the image bound to it; image is the picture.
  virtual void paint(s::gui::win::MemDC* dc, s::image::win::BufferedImage* target, int32_t left, int32_t top,
                     int32_t right, int32_t bottom, s::image::win::BufferedImage* image, bool scale, bool border,
                     bool useAlpha) = 0;
};

}  // namespace s::gui::drawer
