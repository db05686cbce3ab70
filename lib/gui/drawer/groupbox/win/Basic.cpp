#include "gui/drawer/groupbox/win/Basic.h"

#include "base/thread/EasyPooler.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::groupbox::win {

S_POOLED_IMPL(Basic, s::thread::EasyPooler::kDefaultLimit)

void Basic::paintFrame(s::gui::win::MemDC* image, int32_t left, int32_t y, int32_t right, int32_t bottom,
                       int32_t gapFrom, int32_t gapTo) {
  // The white frame one pixel down and right under the coloured one gives the etched look.
  const COLORREF line = colour;
  colour = RGB(255, 255, 255);
  Thin::paintFrame(image, left + 1, y + 1, right, bottom, gapFrom, gapTo);
  colour = line;
  Thin::paintFrame(image, left, y, right - 1, bottom - 1, gapFrom, gapTo);
}

}  // namespace s::gui::drawer::groupbox::win
