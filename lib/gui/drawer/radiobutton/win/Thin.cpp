#include "gui/drawer/radiobutton/win/Thin.h"

#include <algorithm>

#include "base/thread/EasyPooler.h"

namespace s::gui::drawer::radiobutton::win {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

namespace {

// The circle of the 13-pixel box, row by row: where its outline starts from the left edge (it ends as
// far from the right edge).
constexpr int32_t kRing[13] = {4, 2, 1, 1, 0, 0, 0, 0, 0, 1, 1, 2, 4};

}  // namespace

void Thin::paintBox(s::gui::win::MemDC* image, int32_t x, int32_t y, COLORREF line, COLORREF fill) {
  for (int32_t row = 0; row < kBoxSize; ++row) {
    const int32_t from = kRing[row], to = kBoxSize - kRing[row];
    if (fill != CLR_INVALID && to - from > 2) image->FillSolidRect(x + from + 1, y + row, to - from - 2, 1, fill);
    // The outline: the row's ends, and the whole run where the circle turns (top and bottom rows and the
    // steps between them).
    const bool edge = row == 0 || row == kBoxSize - 1;
    const int32_t step = row > 0 && row < kBoxSize / 2 ? kRing[row - 1] - kRing[row]
                         : row >= kBoxSize / 2 && row < kBoxSize - 1 ? kRing[row + 1] - kRing[row]
                                                                     : 0;
    const int32_t run = edge ? to - from : std::max<int32_t>(1, step);
    image->FillSolidRect(x + from, y + row, run, 1, line);
    image->FillSolidRect(x + to - run, y + row, run, 1, line);
  }
}

void Thin::paintMark(s::gui::win::MemDC* image, int32_t x, int32_t y, COLORREF line) {
  image->FillSolidRect(x + 5, y + 4, 3, 5, line);
  image->FillSolidRect(x + 4, y + 5, 5, 3, line);
}

}  // namespace s::gui::drawer::radiobutton::win
