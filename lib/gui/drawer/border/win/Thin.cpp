#include "gui/drawer/border/win/Thin.h"

#include <algorithm>

#include "base/thread/EasyPooler.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::border::win {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

COLORREF Thin::shade(COLORREF colour, int32_t percent) const {
  if (!shading) return colour;
  auto channel = [percent](int32_t c) { return std::min(255, c * percent / 100); };
  return RGB(channel(GetRValue(colour)), channel(GetGValue(colour)), channel(GetBValue(colour)));
}

namespace {

// Shades of the top, right, bottom and left lines in percent; 0 leaves the line out.
struct Shades {
  int32_t top, right, bottom, left;
};
constexpr Shades kShades[4] = {
    {115, 70, 50, 105},  // raised
    {105, 90, 85, 100},  // flat
    {85, 100, 105, 90},  // sunken
    {105, 90, 0, 100},   // open at the bottom
};

}  // namespace

void Thin::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t type,
                 int32_t kind, int32_t red, int32_t green, int32_t blue) {
  if (!image || left >= right || top >= bottom) return;
  if (type < 0 || type > 3 || kind < 0 || kind > 2) return;
  const COLORREF colour = RGB(red, green, blue);
  const Shades& s = kShades[type];
  const int32_t w = right - left, h = bottom - top, x0 = left, y0 = top, x1 = right - 1, y1 = bottom - 1;
  // Kind 0 runs the lines to the corners; kinds 1 and 2 stop them one and two pixels short.
  const int32_t cut = kind;
  auto line = [&](int32_t x, int32_t y, int32_t lw, int32_t lh, int32_t percent) {
    if (percent && lw > 0 && lh > 0) image->FillSolidRect(x, y, lw, lh, shade(colour, percent));
  };
  line(x0 + cut, y0, w - 2 * cut, 1, s.top);
  line(x1, y0 + cut, 1, h - 2 * cut, s.right);
  line(x0 + cut, y1, w - 2 * cut, 1, s.bottom);
  line(x0, y0 + cut, 1, h - 2 * cut, s.left);
  auto pixel = [&](int32_t x, int32_t y, int32_t percent) {
    if (percent) image->SetPixel(x, y, shade(colour, percent));
  };
  if (kind == 1 && type == 0) {
    pixel(x0 + 1, y0, 115);
    pixel(x0, y0 + 1, 115);
    pixel(x1 - 1, y0, 105);
    pixel(x1, y0 + 1, 95);
    pixel(x1, y1 - 1, 50);
    pixel(x1 - 1, y1, 45);
    pixel(x0 + 1, y1, 70);
    pixel(x0, y1 - 1, 85);
  } else if (kind == 2) {
    // One pixel on the diagonal of each corner rounds it off, in the shade of the line it turns from.
    pixel(x0 + 1, y0 + 1, s.top);
    pixel(x1 - 1, y0 + 1, s.right);
    pixel(x1 - 1, y1 - 1, s.bottom ? s.bottom : s.right);
    pixel(x0 + 1, y1 - 1, s.left);
  }
}

}  // namespace s::gui::drawer::border::win
