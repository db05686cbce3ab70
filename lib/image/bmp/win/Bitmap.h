// A device-independent bitmap section of 32-bit pixels, rows stored bottom-up, owned by an image
// buffer. It is pooled so that images that come and go reuse the object, not the pixels: giving it
// back deletes the section.
#pragma once

#include <cstdint>

#include <win/gdi.h>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"

namespace s::image::bmp::win {

class Bitmap : public s::base::IObject, public s::thread::IPoolable {
  S_CLASS_NAME(u"s_image_bmp_win_Bitmap")
  S_POOLED(Bitmap)

 public:
  Bitmap() = default;
  ~Bitmap() override;

  // Makes a section of w x h pixels, deleting any earlier one; false when it cannot be made.
  bool create(int32_t w, int32_t h);
  HBITMAP getHandle() const { return handle; }
  uint8_t* getBits() const { return bits; }

  // Deletes the section.
  void reset() override;

 private:
  HBITMAP handle = nullptr;
  uint8_t* bits = nullptr;
};

}  // namespace s::image::bmp::win
