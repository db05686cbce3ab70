// Free functions that make image buffers, grow kept ones in steps and find out whether an image
// needs blending.
#pragma once

#include <cstdint>

#include "image/win/BufferedImage.h"

namespace s::image::win {

// An image from the pool with a fresh w x h buffer; null when the pool is exhausted.
BufferedImage* makeImage(int32_t w, int32_t h);
// Makes room for at least w x h without losing the pixels, growing each direction that is too small
// by steps of 20 %.
void growImage(BufferedImage* image, int32_t w, int32_t h);
// Sets the alpha flag exactly when some pixel of the logical image is not fully opaque.
void detectAlpha(BufferedImage* image);

}  // namespace s::image::win
