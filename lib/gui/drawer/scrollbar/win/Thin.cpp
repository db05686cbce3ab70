/*
 * Paints a scroll bar into a memory image as two framed arrow buttons at the ends, a flat track
 * between them and a framed thumb inside the track. Colours and the button size along the bar come
 * from reset or the setters, and paint reads them on every call. All positions are worked out as
 * offsets along the bar, and one lambda turns them into rectangles, so the same steps serve
 * vertical and horizontal bars.
 */
#include "gui/drawer/scrollbar/win/Thin.h"

#include <algorithm>

#include "base/thread/EasyPooler.h"
#include "gui/drawer/Glyphs.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::scrollbar::win {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

void Thin::reset() {
  width = 15;
  firstColour = RGB(120, 120, 120);
  secondColour = RGB(220, 220, 220);
}

namespace {

// A one-pixel border drawn just inside r, with four one-pixel-thick fills along its edges.
void frame(s::gui::win::MemDC* image, const RECT& r, COLORREF colour) {
  image->FillSolidRect(r.left, r.top, r.right - r.left, 1, colour);
  image->FillSolidRect(r.left, r.bottom - 1, r.right - r.left, 1, colour);
  image->FillSolidRect(r.left, r.top, 1, r.bottom - r.top, colour);
  image->FillSolidRect(r.right - 1, r.top, 1, r.bottom - r.top, colour);
}

}  // namespace

void Thin::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom, bool vertical,
                 int32_t thumbStart, int32_t thumbLength) {
  if (!image || left >= right || top >= bottom) return;
  const int32_t length = vertical ? bottom - top : right - left;
  // The buttons are capped at half the bar so they never overlap; for example a bar 20 long with
  // width 15 gets two buttons of 10 and an empty track.
  const int32_t arrow = std::min(width, length / 2);
  // Everything is laid out along the bar and turned into rectangles at the end.
  auto along = [&](int32_t from, int32_t to) {
    return vertical ? RECT{left, top + from, right, top + to} : RECT{left + from, top, left + to, bottom};
  };
  const RECT first = along(0, arrow), second = along(length - arrow, length);
  const RECT track = along(arrow, length - arrow);
  image->FillSolidRect(&track, secondColour);
  for (const RECT* button : {&first, &second}) {
    image->FillSolidRect(button, secondColour);
    frame(image, *button, firstColour);
  }
  paintGlyph(image, first.left, first.top, first.right, first.bottom, vertical ? u"#Up" : u"#Left", firstColour);
  paintGlyph(image, second.left, second.top, second.right, second.bottom, vertical ? u"#Down" : u"#Right",
             firstColour);
  const int32_t trackLength = length - 2 * arrow;
  // thumbStart counts from the end of the first button, and both ends are clamped into the track;
  // with trackLength 100, thumbStart 90 and thumbLength 30, start is 90 and end is 100.
  const int32_t start = std::clamp(thumbStart, 0, std::max(0, trackLength));
  const int32_t end = std::clamp(thumbStart + thumbLength, start, std::max(0, trackLength));
  // A thumb under three pixels long is not drawn, and the track shows through.
  if (end - start < 3) return;
  const RECT thumb = along(arrow + start, arrow + end);
  frame(image, thumb, firstColour);
  paintGlyph(image, thumb.left, thumb.top, thumb.right, thumb.bottom, vertical ? u"#ThumbLineV" : u"#ThumbLineH",
             firstColour);
}

}  // namespace s::gui::drawer::scrollbar::win
