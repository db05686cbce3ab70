/*
 * Keeps an image's pixels in a pooled bitmap section and tracks two sizes: the capacity, which is
 * the section's own size, and the logical size inside it. allocate replaces the section outright,
 * ensureCapacity swaps in a larger one and carries the visible rows over, and getRow maps a
 * top-down row into the bottom-up section for pixelAt and setPixelAt.
 */
#include "image/win/BufferedImage.h"

#include <cstring>

#include "base/thread/EasyPooler.h"
#include "image/bmp/win/Bitmap.h"

namespace s::image::win {

S_POOLED_IMPL(BufferedImage, s::thread::EasyPooler::kDefaultLimit)

BufferedImage::~BufferedImage() { reset(); }

HBITMAP BufferedImage::getBitmapHandle() const { return bitmap ? bitmap->getHandle() : nullptr; }

void BufferedImage::setLogicalSize(int32_t w, int32_t h) {
  width = w;
  height = h;
  pixelCount = w * h;
  byteCount = pixelCount * 4;
  stride = w * 4;
}

void BufferedImage::setCapacity(int32_t w, int32_t h) {
  capacityWidth = w;
  capacityHeight = h;
  capacityPixelCount = w * h;
  capacityByteCount = capacityPixelCount * 4;
  capacityStride = w * 4;
}

// Everything is dropped before the new section is tried, so a failure, including any w or h of 0
// or less, leaves an empty image with null pixels and answers 0.
int32_t BufferedImage::allocate(int32_t w, int32_t h) {
  if (bitmap) bitmap->release();
  bitmap = nullptr;
  pixels = nullptr;
  setCapacity(0, 0);
  setLogicalSize(0, 0);
  bmp::win::Bitmap* made = bmp::win::Bitmap::acquire();
  if (!made) return 0;
  if (!made->create(w, h)) {
    made->release();
    return 0;
  }
  bitmap = made;
  pixels = made->getBits();
  setCapacity(w, h);
  setLogicalSize(w, h);
  return w * h;
}

void BufferedImage::ensureCapacity(int32_t w, int32_t h) {
  if (w <= capacityWidth && h <= capacityHeight) return;
  // A direction that is already large enough keeps its capacity, so the old rows always fit.
  if (w < capacityWidth) w = capacityWidth;
  if (h < capacityHeight) h = capacityHeight;
  // For example, capacity 100 x 50 and a request for 80 x 60 have become 100 x 60 here.
  bmp::win::Bitmap* grown = bmp::win::Bitmap::acquire();
  if (!grown) return;
  if (!grown->create(w, h)) {
    grown->release();
    return;
  }
  bmp::win::Bitmap* old = bitmap;
  uint8_t* oldPixels = pixels;
  int32_t oldWidth = width, oldHeight = height, oldStride = stride;
  int32_t oldCapacityHeight = capacityHeight, oldCapacityStride = capacityStride;
  bitmap = grown;
  pixels = grown->getBits();
  setCapacity(w, h);
  // Old rows are read with the old capacity's bottom-up layout and written through the new one's;
  // only the logical width of each row is copied.
  if (old) {
    for (int32_t y = 0; y < oldHeight; ++y) {
      const uint8_t* from = oldPixels + static_cast<intptr_t>(oldCapacityHeight - y - 1) * oldCapacityStride;
      std::memcpy(getRow(y), from, static_cast<size_t>(oldStride));
    }
    old->release();
  }
  setLogicalSize(oldWidth, oldHeight);
}

BufferedImage* BufferedImage::makeImage(int32_t w, int32_t h) const {
  BufferedImage* made = acquire();
  if (made) made->allocate(w, h);
  return made;
}

uint8_t* BufferedImage::getRow(int32_t y) const {
  // The section is bottom-up, so logical row 0 is the last row of the capacity: with
  // capacityHeight 10, row 0 starts 9 capacity strides in.
  return pixels + static_cast<intptr_t>(capacityHeight - y - 1) * capacityStride;
}

uint32_t BufferedImage::pixelAt(int32_t x, int32_t y) const {
  uint32_t value;
  std::memcpy(&value, getRow(y) + static_cast<intptr_t>(x) * 4, 4);
  return value;
}

void BufferedImage::setPixelAt(int32_t x, int32_t y, uint32_t argb) {
  std::memcpy(getRow(y) + static_cast<intptr_t>(x) * 4, &argb, 4);
}

IBufferedImage* BufferedImage::getScaledCopy() const { return scaled; }

void BufferedImage::setScaledCopy(IBufferedImage* image) {
  // Anything that is not a BufferedImage is kept as null; passing the current copy again releases
  // nothing, while a different one releases the old copy.
  BufferedImage* next = dynamic_cast<BufferedImage*>(image);
  if (next == scaled) return;
  if (scaled) scaled->release();
  scaled = next;
}

void BufferedImage::reset() {
  if (bitmap) bitmap->release();
  bitmap = nullptr;
  pixels = nullptr;
  setCapacity(0, 0);
  setLogicalSize(0, 0);
  setScaledCopy(nullptr);
  alpha = false;
}

}  // namespace s::image::win
