// Blending one image into another: straight alpha over straight alpha with the integer formula, a
// plain copy for sources without alpha, and clipping against both images.
#include <gtest/gtest.h>

#include <memory>

#include "image/win/BufferedImage.h"
#include "image/win/Images.h"

using s::image::win::BufferedImage;
using s::image::win::makeImage;

namespace {

// Frees images through their own release() rather than delete, so the ImagePtr owners below can
// hold what makeImage returns.
struct ImageDeleter {
  void operator()(BufferedImage* image) const { image->release(); }
};
using ImagePtr = std::unique_ptr<BufferedImage, ImageDeleter>;

// Builds a w by h image with every pixel set to argb, and sets the alpha flag only after all
// pixels are written.
ImagePtr filled(int32_t w, int32_t h, uint32_t argb, bool alpha) {
  ImagePtr image(makeImage(w, h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) image->setPixelAt(x, y, argb);
  image->setHasAlpha(alpha);
  return image;
}

// The 1x1 source is always marked as having alpha, and only the destination's flag varies. The
// whole pixel is blended at (0, 0) without scaling, and the destination pixel that results is
// returned.
uint32_t blendOne(uint32_t source, uint32_t dest, bool destAlpha) {
  ImagePtr s = filled(1, 1, source, true);
  ImagePtr d = filled(1, 1, dest, destAlpha);
  d->blendImage(0, 0, 1, 1, s.get(), 0, 0, false);
  return d->pixelAt(0, 0);
}

}  // namespace

TEST(Blend, PixelsFollowTheIntegerFormula) {
  struct Case {
    uint32_t source, dest;
    bool destAlpha;
    uint32_t expected;
  } cases[] = {
      {0x00FF0000u, 0x80102030u, true, 0x80102030u},   // transparent source: destination stays
      {0x00FF0000u, 0x80102030u, false, 0xFF102030u},  // ... but an opaque destination gets alpha 255
      {0xFF0000FFu, 0x80102030u, true, 0xFF0000FFu},   // opaque source replaces
      {0x40FF0000u, 0x00102030u, true, 0x40FF0000u},   // transparent destination: replaced
      // A = 128 over an opaque destination: G = 128 + 255 - (255 * 129 >> 8) = 255, k = 128;
      // red (255 - 0) * 128 >> 8 = 127; blue (0 - 255) * 128 >> 8 = -128, + 255 = 127.
      {0x80FF0000u, 0xFF0000FFu, true, 0xFF7F007Fu},
      // A = 100 over B = 50: G = 150 - (50 * 101 >> 8) = 131, k = 25600 / 131 = 195;
      // green (200 - 10) * 195 >> 8 = 144, + 10 = 154; blue (0 - 40) * 195 >> 8 = -31 (rounded down), + 40 = 9.
      {0x6400C800u, 0x32000A28u, true, 0x83009A09u},
  };
  // On a failure, each case prints its source and destination in hex.
  for (const Case& c : cases)
    EXPECT_EQ(blendOne(c.source, c.dest, c.destAlpha), c.expected) << std::hex << c.source << " over " << c.dest;
}

// The source is marked as having no alpha, so its 0x10 alpha byte lands unchanged. The 3x3 copy at
// (1, 1) covers columns and rows 1 to 3, so (4, 4) and (0, 0) stay black.
TEST(Blend, SourceWithoutAlphaIsCopied) {
  ImagePtr source = filled(3, 3, 0x10ABCDEFu, false);
  ImagePtr dest = filled(5, 5, 0xFF000000u, false);
  dest->blendImage(1, 1, 3, 3, source.get(), 0, 0, false);
  EXPECT_EQ(dest->pixelAt(1, 1), 0x10ABCDEFu);
  EXPECT_EQ(dest->pixelAt(3, 3), 0x10ABCDEFu);
  EXPECT_EQ(dest->pixelAt(4, 4), 0xFF000000u);
  EXPECT_EQ(dest->pixelAt(0, 0), 0xFF000000u);
}

TEST(Blend, NegativePositionsShiftTheSource) {
  ImagePtr source(makeImage(20, 2));
  for (int32_t x = 0; x < 20; ++x) {
    source->setPixelAt(x, 0, 0xFF000000u | static_cast<uint32_t>(x));
    source->setPixelAt(x, 1, 0xFF000100u | static_cast<uint32_t>(x));
  }
  ImagePtr dest = filled(8, 2, 0xFFFFFFFFu, false);
  // Destination x -10 with srcX 2 makes destination column 0 read source column 12. Destination y
  // -1 makes row 0 read source row 1. Width and height are 0 here, yet the checks below expect
  // pixels to be painted.
  dest->blendImage(-10, -1, 0, 0, source.get(), 2, 0, false);
  EXPECT_EQ(dest->pixelAt(0, 0), 0xFF000100u | 12u) << "column srcX + 10, row 1";
  EXPECT_EQ(dest->pixelAt(7, 0), 0xFF000100u | 19u);
  EXPECT_EQ(dest->pixelAt(0, 1), 0xFFFFFFFFu) << "only one source row was left";
}

TEST(Blend, AreasOutsideEitherImageCopyNothing) {
  ImagePtr source = filled(4, 4, 0xFF112233u, true);
  ImagePtr dest = filled(4, 4, 0xFF000000u, false);
  // The first call starts at destination x 4, past the 4-wide image. The second reads from source
  // x 4, past the source. The third places all four columns at x -4 to -1. None of them may change
  // a pixel.
  dest->blendImage(4, 0, 4, 4, source.get(), 0, 0, false);
  dest->blendImage(0, 0, 4, 4, source.get(), 4, 0, false);
  dest->blendImage(-4, 0, 4, 4, source.get(), 0, 0, false);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) ASSERT_EQ(dest->pixelAt(x, y), 0xFF000000u);
  // Partly outside: only the overlap is drawn.
  dest->blendImage(2, 3, 4, 4, source.get(), 0, 0, false);
  // Placing the 4x4 source at (2, 3) overlaps the destination only in columns 2 and 3 of row 3.
  EXPECT_EQ(dest->pixelAt(2, 3), 0xFF112233u);
  EXPECT_EQ(dest->pixelAt(3, 3), 0xFF112233u);
  EXPECT_EQ(dest->pixelAt(1, 3), 0xFF000000u);
  EXPECT_EQ(dest->pixelAt(2, 2), 0xFF000000u);
}

TEST(Blend, ScaleBlendsTheScaledCopy) {
  ImagePtr source = filled(2, 2, 0xFF445566u, true);
  ImagePtr dest = filled(10, 10, 0xFF000000u, false);
  // The 2x2 source is stretched over a 6x4 area starting at (1, 1).
  dest->blendImage(1, 1, 6, 4, source.get(), 0, 0, true);
  int painted = 0;
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) painted += dest->pixelAt(x, y) == 0xFF445566u;
  // 6 * 4 = 24: the whole area is painted, and nothing outside it is.
  EXPECT_EQ(painted, 24);
}
