// An image whose pixels the caller reads and writes itself, with the flag that says whether any pixel
// may be transparent and the cached scaled copy.
#pragma once

#include "image/IImage.h"

namespace s::image {

class IBufferedImage;

class IImageBuffer : public IImage {
 public:
  // The pixel access of IImage, declared again as part of the buffer's own face.
  uint8_t* getRow(int32_t y) const override = 0;
  uint8_t* getPixels() const override = 0;
  virtual bool hasAlpha() const = 0;
  virtual void setHasAlpha(bool on) = 0;
  virtual IBufferedImage* getScaledCopy() const = 0;
  // Keeps image as the cached scaled copy and gives the previous one back.
  virtual void setScaledCopy(IBufferedImage* image) = 0;
};

}  // namespace s::image
