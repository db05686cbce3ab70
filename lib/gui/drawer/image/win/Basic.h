// The image drawer of image components: an optional one-pixel black frame, then the picture copied in
// a block, or blended into the control's image when the picture has transparent pixels.
#pragma once

#include "gui/drawer/IImage.h"

namespace s::gui::drawer::image::win {

class Basic : public s::gui::drawer::IImage {
  S_CLASS_NAME(u"s_gui_drawer_image_win_Basic")
  S_POOLED(Basic)

 public:
  void paint(s::gui::win::MemDC* dc, s::image::win::BufferedImage* target, int32_t left, int32_t top, int32_t right,
             int32_t bottom, s::image::win::BufferedImage* image, bool scale, bool border, bool useAlpha) override;
  void reset() override {}
};

}  // namespace s::gui::drawer::image::win
