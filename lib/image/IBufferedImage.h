// An image buffer that meets device contexts: copied to one in a block, blended into another image,
// and scaled into a cached copy.
#pragma once

#include "image/IImageBuffer.h"

namespace s::image {

class IBufferedImage : public IImageBuffer {
 public:
  // Copies at most w x h pixels from the image's top-left corner to (x, y) of dc; with scale the
  // image is first scaled to w x h.
  virtual void blitTo(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, bool scale) = 0;
  virtual void blitToOrigin(HDC dc, int32_t w, int32_t h, bool scale) = 0;
  // Draws source (from srcX, srcY) into this image at (x, y), blending when the source has alpha.
  virtual void blendImage(int32_t x, int32_t y, int32_t w, int32_t h, IBufferedImage* source, int32_t srcX,
                          int32_t srcY, bool scale) = 0;
  // This image at w x h, kept by this image (or this image itself); null when nothing can be made.
  virtual IBufferedImage* scaledCopy(int32_t w, int32_t h, bool keepAspect) = 0;
};

}  // namespace s::image
