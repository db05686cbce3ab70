/*
 * Helpers over buffered images: making one from the pool with a fresh buffer, growing a kept one's
 * capacity in steps, and setting the alpha flag from the pixels.
 */
#include "image/win/Images.h"

namespace s::image::win {

BufferedImage* makeImage(int32_t w, int32_t h) {
  BufferedImage* image = BufferedImage::acquire();
  if (image) image->allocate(w, h);
  return image;
}

void growImage(BufferedImage* image, int32_t w, int32_t h) {
  if (!image) return;
  int32_t cw = image->getCapacityWidth(), ch = image->getCapacityHeight();
  if (cw >= w && ch >= h) return;
  // Single precision on purpose: the steps are those of a kept buffer growing by 20 % at a time.
  float ew = static_cast<float>(cw ? cw : w);
  while (ew < static_cast<float>(w)) ew *= 1.2f;
  float eh = static_cast<float>(ch ? ch : h);
  while (eh < static_cast<float>(h)) eh *= 1.2f;
  // For example, capacity 100 wide and a request for 130 grow 100 to 120 to 144. A direction with
  // 0 capacity asks for exactly the requested size, and one already large enough asks for its
  // current capacity.
  image->ensureCapacity(static_cast<int32_t>(ew), static_cast<int32_t>(eh));
}

void detectAlpha(BufferedImage* image) {
  if (!image) return;
  bool found = false;
  // The scan stops after the first row that holds a pixel with alpha below 255.
  for (int32_t y = 0; y < image->getHeight() && !found; ++y) {
    const uint8_t* p = image->getRow(y);
    for (int32_t x = 0; x < image->getWidth(); ++x)
      if (p[x * 4 + 3] < 255) {
        found = true;
        break;
      }
  }
  image->setHasAlpha(found);
}

}  // namespace s::image::win
