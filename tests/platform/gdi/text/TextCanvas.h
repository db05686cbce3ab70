// A white memory DC with a 32-bit top-down DIB section and a font selected, read pixel by pixel.
#pragma once

#include "platform/support/DibSection.h"

#include <win/gdi.h>
#include <win/text.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace text_test {

inline LOGFONTW logFont(LONG height, LONG weight = FW_NORMAL, BYTE quality = CLEARTYPE_QUALITY,
                        const std::u16string& face = u"MS Shell Dlg 2") {
  // lf{} zeroes every field, so a face name shorter than the array stays terminated. A negative
  // height asks for that character height in logical units.
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = quality;
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  return lf;
}

// Owns the DC, the DIB section and the font. The destructor selects the original objects back
// before deleting its own, and copying is deleted so that no two canvases free the same handles.
class TextCanvas {
 public:
  static constexpr uint32_t kWhite = 0xFFFFFF;

  TextCanvas(int width, int height, const LOGFONTW& lf = logFont(-11)) : width_(width), height_(height) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = testsupport::makeDibSection(dc, width, height, &bits);
    oldBitmap = SelectObject(dc, bitmap);
    font = CreateFontIndirectW(&lf);
    oldFont = SelectObject(dc, font);
    // Transparent by default, so text leaves its cell's background untouched unless a test
    // switches the mode.
    SetBkMode(dc, TRANSPARENT);
    clear();
  }
  ~TextCanvas() {
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  TextCanvas(const TextCanvas&) = delete;
  TextCanvas& operator=(const TextCanvas&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  // Rows are top-down and row-major, so (x, y) is bits[y * width + x]. The mask drops the top
  // byte, so comparisons see only the colour, in the form 0x00RRGGBB.
  uint32_t at(int x, int y) const { return bits[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF; }
  const uint32_t* pixels() const { return bits; }
  void clear(uint32_t pixel = kWhite) { std::fill_n(bits, static_cast<size_t>(width_) * height_, pixel); }

  // The smallest rectangle holding every pixel that is not `background`; empty when there is none.
  RECT ink(uint32_t background = kWhite) const {
    // Starts inverted so the first differing pixel sets all four edges. Right and bottom are
    // exclusive, so a single pixel at (3, 5) gives {3, 5, 4, 6}.
    RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (at(x, y) != background) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    // Left still at INT_MAX means that no pixel differed from the background.
    if (box.left == INT_MAX) return RECT{0, 0, 0, 0};
    return box;
  }
  // A full copy of the pixels, for tests that compare two drawings as a whole.
  std::vector<uint32_t> snapshot() const { return std::vector<uint32_t>(bits, bits + static_cast<size_t>(width_) * height_); }

  HDC dc = nullptr;
  HFONT font = nullptr;

 private:
  int width_;
  int height_;
  uint32_t* bits = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ oldBitmap = nullptr;
  HGDIOBJ oldFont = nullptr;
};

// Edges compare inclusively, which fits because right and bottom are exclusive in both rectangles.
inline bool inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

}  // namespace text_test
