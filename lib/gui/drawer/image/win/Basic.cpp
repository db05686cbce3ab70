#include "gui/drawer/image/win/Basic.h"

#include "base/thread/EasyPooler.h"
#include "gui/win/MemDC.h"
#include "image/win/BufferedImage.h"

namespace s::gui::drawer::image::win {

S_POOLED_IMPL(Basic, s::thread::EasyPooler::kDefaultLimit)

void Basic::paint(s::gui::win::MemDC* dc, s::image::win::BufferedImage* target, int32_t left, int32_t top,
                  int32_t right, int32_t bottom, s::image::win::BufferedImage* image, bool scale, bool border,
                  bool useAlpha) {
  // Nothing is drawn without a DC, a picture or a non-empty rectangle.
  if (left >= right || top >= bottom || !image || !dc) return;
  int32_t w = right - left, h = bottom - top;
  if (border) {
    const COLORREF black = RGB(0, 0, 0);
    dc->FillSolidRect(left, top, w, 1, black);
    dc->FillSolidRect(right - 1, top, 1, h, black);
    dc->FillSolidRect(left, bottom - 1, w, 1, black);
    dc->FillSolidRect(left, top, 1, h, black);
    // The picture is moved inside the frame. Width and height each lose 2 because the frame takes
    // a pixel on both sides: a 10×10 rectangle leaves 8×8 starting at left + 1.
    left += 1;
    top += 1;
    w -= 2;
    h -= 2;
  }
  // Blending happens only when the caller asks for it, the picture has alpha and a target image is
  // given. In every other case the picture is blitted straight onto the DC.
  if (useAlpha && image->hasAlpha() && target)
    target->blendImage(left, top, w, h, image, 0, 0, scale);
  else
    image->blitTo(*dc, left, top, w, h, scale);
}

}  // namespace s::gui::drawer::image::win
