// The off-screen image every drawn control paints into: 32-bit pixels (blue, green, red, alpha; alpha
// not premultiplied) in a bitmap section that a device context can select. The logical image is the
// top-left width x height part of a possibly larger capacity, so a kept image can be resized without
// a new section each time. Images come from their pool and go back with release.
#pragma once

#include "base/thread/IPoolable.h"
#include "image/IBufferedImage.h"

namespace s::image::bmp::win {
class Bitmap;
}

namespace s::image::win {

class BufferedImage : public s::image::IBufferedImage, public s::thread::IPoolable {
  S_CLASS_NAME(u"s_image_win_BufferedImage")
  S_POOLED(BufferedImage)

 public:
  BufferedImage() = default;
  ~BufferedImage() override;

  int32_t getWidth() const override { return width; }
  int32_t getHeight() const override { return height; }
  bool isBitmapBacked() const override { return true; }
  HBITMAP getBitmapHandle() const override;
  void setLogicalSize(int32_t w, int32_t h) override;
  // Grows the capacity to at least w x h; a direction already large enough keeps its capacity. When
  // the larger section cannot be made, the image stays as it was.
  void ensureCapacity(int32_t w, int32_t h) override;
  int32_t allocate(int32_t w, int32_t h) override;
  BufferedImage* makeImage(int32_t w, int32_t h) const override;
  int32_t getStride() const override { return stride; }
  int32_t getCapacityWidth() const override { return capacityWidth; }
  int32_t getCapacityHeight() const override { return capacityHeight; }
  int32_t getCapacityStride() const override { return capacityStride; }
  uint8_t* getRow(int32_t y) const override;
  uint8_t* getPixels() const override { return pixels; }
  bool hasAlpha() const override { return alpha; }
  void setHasAlpha(bool on) override { alpha = on; }
  IBufferedImage* getScaledCopy() const override;
  void setScaledCopy(IBufferedImage* image) override;

  void blitTo(HDC dc, int32_t x, int32_t y, int32_t w, int32_t h, bool scale) override;
  void blitToOrigin(HDC dc, int32_t w, int32_t h, bool scale) override { blitTo(dc, 0, 0, w, h, scale); }
  void blendImage(int32_t x, int32_t y, int32_t w, int32_t h, IBufferedImage* source, int32_t srcX, int32_t srcY,
                  bool scale) override;
  BufferedImage* scaledCopy(int32_t w, int32_t h, bool keepAspect) override;

  // Gives the bitmap and the cached copy back, all sizes 0, alpha flag clear.
  void reset() override;

  // The pixel at (x, y) of the logical image as 0xAARRGGBB; x and y must lie inside it.
  uint32_t pixelAt(int32_t x, int32_t y) const;
  void setPixelAt(int32_t x, int32_t y, uint32_t argb);

 private:
  void setCapacity(int32_t w, int32_t h);
  void resampleInto(BufferedImage* target) const;

  s::image::bmp::win::Bitmap* bitmap = nullptr;
  uint8_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pixelCount = 0;
  int32_t byteCount = 0;
  int32_t stride = 0;
  int32_t capacityWidth = 0;
  int32_t capacityHeight = 0;
  int32_t capacityPixelCount = 0;
  int32_t capacityByteCount = 0;
  int32_t capacityStride = 0;
  BufferedImage* scaled = nullptr;
  bool alpha = false;
};

}  // namespace s::image::win
