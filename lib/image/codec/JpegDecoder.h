// Decodes JPEG pictures (the logos compiled into the executable) with libjpeg into plain 32-bit pixels:
// rows top-down, each pixel 0xAARRGGBB with alpha 255, the layout of the library's image buffers.
// Damaged, truncated or unsupported data gives no picture and never ends the process: libjpeg's
// errors and warnings come back here instead of reaching its default handler, which would exit.
#pragma once

#include <cstdint>

namespace s::col::_array {
class ArrayU32;
}

namespace s::image::codec {

// Pictures larger than this in either direction are refused as damaged.
constexpr int32_t kMaxJpegSide = 8192;

// Decodes `size` bytes at `data`. On success `pixels` holds width x height values and the answer is
// true; on failure the answer is false, the sizes are 0 and `pixels` is empty.
bool decodeJpeg(const uint8_t* data, uint32_t size, int32_t* width, int32_t* height,
                s::col::_array::ArrayU32* pixels);

}  // namespace s::image::codec
