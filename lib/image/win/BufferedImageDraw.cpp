// What a buffered image does with its pixels beyond holding them: block transfers to a device context,
// blending another image in, and the cached scaled copy.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "image/win/BufferedImage.h"
#include "image/win/Images.h"

namespace s::image::win {

// With scale, the scaled copy of w x h is drawn instead. The drawn size is clipped to the source,
// and the section is selected into a temporary memory DC and put back out before that DC is
// deleted.
void BufferedImage::blitTo(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, bool scale) {
  IBufferedImage* source = scale ? scaledCopy(w, h, false) : this;
  if (!dc || !source) return;
  HBITMAP handle = source->getBitmapHandle();
  if (!handle) return;
  w = std::min(w, source->getWidth());
  h = std::min(h, source->getHeight());
  if (w <= 0 || h <= 0) return;
  HDC memory = CreateCompatibleDC(nullptr);
  if (!memory) return;
  HGDIOBJ previous = SelectObject(memory, handle);
  if (previous) {
    BitBlt(dc, x, y, w, h, memory, 0, 0, SRCCOPY);
    SelectObject(memory, previous);
  }
  DeleteDC(memory);
}

namespace {

// One source pixel over one destination pixel, both blue, green, red, alpha; straight alpha.
inline void blendPixel(const uint8_t* s, uint8_t* d) {
  // A fully transparent source leaves the destination alone; an opaque source, or a fully
  // transparent destination, is simply copied over.
  int a = s[3];
  if (a == 0) return;
  int b = d[3];
  if (a == 255 || b == 0) {
    std::memcpy(d, s, 4);
    return;
  }
  // g approximates a + b x (255 - a) / 255, the combined alpha: with a = 128 and b = 128 it gives
  // 128 + 128 - 64 = 192.
  int g = a + b - ((b * (a + 1)) >> 8);
  // k is the source's share of the result in 256ths: 128 x 256 / 192 = 170, so a channel going
  // from 100 toward 200 becomes 100 + (100 x 170 >> 8) = 166.
  int k = (a * 256) / g;
  for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((((s[c] - d[c]) * k) >> 8) + d[c]);
  d[3] = static_cast<uint8_t>(g);
}

}  // namespace

void BufferedImage::blendImage(int32_t x, int32_t y, int32_t w, int32_t h, IBufferedImage* source, int32_t srcX,
                               int32_t srcY, bool scale) {
  if (!source) return;
  if (scale) source = source->scaledCopy(w, h, false);
  if (!source || !pixels || !source->getPixels()) return;
  // A negative destination offset moves the source start instead: x = -3 with srcX = 0 becomes x =
  // 0 with srcX = 3.
  if (x < 0) {
    srcX -= x;
    x = 0;
  }
  if (y < 0) {
    srcY -= y;
    y = 0;
  }
  if (srcX < 0 || srcY < 0) return;
  // Columns and rows are clipped to both images; a negative count means no overlap and becomes 0.
  int32_t columns = std::max(0, std::min(source->getWidth() - srcX, width - x));
  int32_t rows = std::max(0, std::min(source->getHeight() - srcY, height - y));
  if (columns == 0 || rows == 0) return;
  // A source without the alpha flag is copied row by row, with no blending.
  if (!source->hasAlpha()) {
    for (int32_t i = 0; i < rows; ++i)
      std::memcpy(getRow(y + i) + static_cast<intptr_t>(x) * 4,
                  source->getRow(srcY + i) + static_cast<intptr_t>(srcX) * 4, static_cast<size_t>(columns) * 4);
    return;
  }
  for (int32_t i = 0; i < rows; ++i) {
    const uint8_t* s = source->getRow(srcY + i) + static_cast<intptr_t>(srcX) * 4;
    uint8_t* d = getRow(y + i) + static_cast<intptr_t>(x) * 4;
    for (int32_t j = 0; j < columns; ++j, s += 4, d += 4) {
      // A destination without the alpha flag is treated as opaque, whatever its alpha bytes hold.
      if (!alpha) d[3] = 255;
      blendPixel(s, d);
    }
  }
}

BufferedImage* BufferedImage::scaledCopy(int32_t w, int32_t h, bool keepAspect) {
  const int32_t W = width, H = height;
  if (W <= 0 || H <= 0 || !pixels) return nullptr;
  // The side that would overshoot is shrunk: 200 x 100 asked for 100 x 100 gives ry 1 and rx 0.5,
  // so h becomes 0.5 x 100 = 50.
  if (keepAspect) {
    double ry = static_cast<double>(h) / H;
    double rx = static_cast<double>(w) / W;
    if (ry != rx) {
      if (ry > rx)
        h = static_cast<int32_t>(rx * H);
      else
        w = static_cast<int32_t>(W * ry);
    }
  }
  if (w == W && h == H) return this;
  if (w <= 0 || h <= 0) return nullptr;
  if (scaled && scaled->width == w && scaled->height == h) return scaled;
  BufferedImage* copy = scaled;
  if (!copy) {
    copy = makeImage(w, h);
    if (!copy) return nullptr;
    scaled = copy;
  }
  // Dropping the logical size first means growImage carries no old rows into the reused copy; a
  // copy that still cannot hold w x h afterwards answers null.
  copy->setLogicalSize(0, 0);
  growImage(copy, w, h);
  if (copy->capacityWidth < w || copy->capacityHeight < h) return nullptr;
  copy->setLogicalSize(w, h);
  resampleInto(copy);
  copy->alpha = alpha;
  return copy;
}

// Bilinear interpolation between the four source pixels around each target pixel's centre.
void BufferedImage::resampleInto(BufferedImage* target) const {
  const int32_t w = target->width, h = target->height;
  const double stepX = static_cast<double>(width) / w, stepY = static_cast<double>(height) / h;
  for (int32_t ty = 0; ty < h; ++ty) {
    // Target pixel centres map to source centres: shrinking 4 columns to 2 steps by 2, so column 0
    // samples at 0.5 and column 1 at 2.5, each halfway between two pixels.
    double sy = std::clamp((ty + 0.5) * stepY - 0.5, 0.0, static_cast<double>(height - 1));
    int32_t y0 = static_cast<int32_t>(sy);
    int32_t y1 = std::min(y0 + 1, height - 1);
    int fy = static_cast<int>((sy - y0) * 256);
    const uint8_t* row0 = getRow(y0);
    const uint8_t* row1 = getRow(y1);
    uint8_t* out = target->getRow(ty);
    for (int32_t tx = 0; tx < w; ++tx, out += 4) {
      double sx = std::clamp((tx + 0.5) * stepX - 0.5, 0.0, static_cast<double>(width - 1));
      int32_t x0 = static_cast<int32_t>(sx);
      int32_t x1 = std::min(x0 + 1, width - 1);
      int fx = static_cast<int>((sx - x0) * 256);
      const uint8_t* p00 = row0 + x0 * 4;
      const uint8_t* p01 = row0 + x1 * 4;
      const uint8_t* p10 = row1 + x0 * 4;
      const uint8_t* p11 = row1 + x1 * 4;
      for (int c = 0; c < 4; ++c) {
        int top = p00[c] * (256 - fx) + p01[c] * fx;
        int bottom = p10[c] * (256 - fx) + p11[c] * fx;
        // The four weights sum to 65536, and adding half of that before the shift rounds to
        // nearest; alpha is interpolated like the colours.
        out[c] = static_cast<uint8_t>((top * (256 - fy) + bottom * fy + 32768) >> 16);
      }
    }
  }
}

}  // namespace s::image::win
