/*
 * Turns JPEG bytes into a new opaque buffered image: the decoder fills a pooled pixel array
 * top-down, and each row is then copied to wherever the image keeps it.
 */
#include "image/codec/JpegImage.h"

#include <cstring>

#include "base/col/_array/ArrayU32.h"
#include "image/codec/JpegDecoder.h"
#include "image/win/Images.h"

namespace s::image::codec {

using s::image::win::BufferedImage;

BufferedImage* decodeJpegImage(const uint8_t* data, uint32_t size) {
  // Borrowed from its pool and given back at the end on every path, success or not.
  s::col::_array::ArrayU32* pixels = s::col::_array::ArrayU32::acquire();
  if (!pixels) return nullptr;
  int32_t width = 0, height = 0;
  BufferedImage* image = nullptr;
  if (decodeJpeg(data, size, &width, &height, pixels)) {
    image = s::image::win::makeImage(width, height);
    // An image whose buffer could not be allocated comes back empty, so its size is checked before
    // any row is copied.
    if (image && image->getWidth() == width && image->getHeight() == height) {
      // The decoder's rows are top-down; the image finds each row wherever its bitmap keeps it.
      for (int32_t y = 0; y < height; ++y)
        std::memcpy(image->getRow(y), pixels->data() + static_cast<size_t>(y) * width,
                    static_cast<size_t>(width) * 4);
      image->setHasAlpha(false);
    } else if (image) {
      image->release();
      image = nullptr;
    }
  }
  pixels->release();
  return image;
}

}  // namespace s::image::codec
