// An image of 32-bit pixels: its logical size, the capacity behind it and direct access to its rows.
// Rows are counted from the top; each pixel is blue, green, red, alpha in memory.
#pragma once

#include <cstdint>

#include <win/gdi.h>

#include "base/IObject.h"

namespace s::image {

class IImage : public s::base::IObject {
 public:
  virtual int32_t getWidth() const = 0;
  virtual int32_t getHeight() const = 0;
  virtual bool isBitmapBacked() const = 0;
  virtual HBITMAP getBitmapHandle() const = 0;
  // Sets the logical size without touching the capacity; the caller keeps it within the capacity.
  virtual void setLogicalSize(int32_t w, int32_t h) = 0;
  // Makes room for w x h, keeping the logical size and the visible pixels.
  virtual void ensureCapacity(int32_t w, int32_t h) = 0;
  // Drops the pixels and makes a fresh w x h buffer; answers its pixel count, 0 when it could not.
  virtual int32_t allocate(int32_t w, int32_t h) = 0;
  // A new image of the same class from its pool, allocated to w x h.
  virtual IImage* makeImage(int32_t w, int32_t h) const = 0;
  virtual int32_t getStride() const = 0;
  virtual int32_t getCapacityWidth() const = 0;
  virtual int32_t getCapacityHeight() const = 0;
  virtual int32_t getCapacityStride() const = 0;
  // The first pixel of row y, counted from the top of the image.
  virtual uint8_t* getRow(int32_t y) const = 0;
  virtual uint8_t* getPixels() const = 0;
};

}  // namespace s::image
