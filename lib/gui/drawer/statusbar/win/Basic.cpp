#include "gui/drawer/statusbar/win/Basic.h"

#include "base/thread/EasyPooler.h"
#include "gui/win/MemDC.h"
#include "gui/win/VisualStyles.h"

namespace s::gui::drawer::statusbar::win {

S_POOLED_IMPL(Basic, s::thread::EasyPooler::kDefaultLimit)

void Basic::reset() {
  resizer.reset();
  showGrip = false;
  gradient = false;
}

void Basic::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!image || left >= right || top >= bottom) return;
  // With visual styles the system draws no such face; the grip is still the bar's.
  if (gradient && !s::gui::win::hasVisualStyles()) paintGradient(image, right - left, bottom - top);
  if (showGrip) resizer.paint(image, left, top, right, bottom);
}

// The classic face: a dark top edge fading into the face colour, a darker band along the bottom, and
// the two top corners shaded.
void Basic::paintGradient(s::gui::win::MemDC* image, int32_t w, int32_t h) {
  static constexpr COLORREF kTop[5] = {RGB(149, 147, 133), RGB(191, 189, 176), RGB(215, 212, 197),
                                       RGB(232, 229, 212), RGB(238, 235, 217)};
  // Rows h - 9 to h - 1.
  static constexpr COLORREF kBottom[9] = {RGB(235, 232, 212), RGB(235, 232, 212), RGB(235, 232, 212),
                                          RGB(234, 230, 211), RGB(231, 228, 209), RGB(227, 225, 205),
                                          RGB(221, 219, 199), RGB(217, 214, 192), RGB(223, 220, 202)};
  for (int32_t y = 0; y < h; ++y) {
    COLORREF colour = RGB(236, 233, 216);
    if (y >= h - 9)
      colour = kBottom[y - (h - 9)];
    else if (y < 5)
      colour = kTop[y];
    image->FillSolidRect(0, y, w, 1, colour);
  }
  struct Corner {
    int32_t from, to;
    COLORREF row0, row1;
  };
  static constexpr Corner kCorners[] = {
      {0, 0, RGB(166, 164, 149), RGB(227, 228, 223)}, {1, 1, RGB(158, 155, 141), RGB(222, 223, 218)},
      {2, 4, RGB(154, 151, 138), RGB(219, 220, 217)}, {5, 5, RGB(151, 149, 136), RGB(217, 218, 215)},
      {6, 6, RGB(150, 147, 134), RGB(216, 217, 214)},
  };
  for (const Corner& c : kCorners) {
    const int32_t n = c.to - c.from + 1;
    image->FillSolidRect(c.from, 0, n, 1, c.row0);
    image->FillSolidRect(w - 1 - c.to, 0, n, 1, c.row0);
    if (h > 1) {
      image->FillSolidRect(c.from, 1, n, 1, c.row1);
      image->FillSolidRect(w - 1 - c.to, 1, n, 1, c.row1);
    }
  }
}

}  // namespace s::gui::drawer::statusbar::win
