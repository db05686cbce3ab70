// A JPEG picture decoded into a new image buffer of the library, as the image component shows it.
#pragma once

#include <cstdint>

namespace s::image::win {
class BufferedImage;
}

namespace s::image::codec {

// A new opaque image of the picture's size, which the caller gives back with release; null when the
// data is no whole JPEG picture or no image could be had.
s::image::win::BufferedImage* decodeJpegImage(const uint8_t* data, uint32_t size);

}  // namespace s::image::codec
