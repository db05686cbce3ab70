// Image buffers: sizes and capacity, rows stored bottom-up, growth in steps that keeps the pixels,
// block transfers clipped to the image, and the cached scaled copy.
#include "image/win/BufferedImage.h"

#include <gtest/gtest.h>

#include "base/thread/EasyPooler.h"
#include "image/win/Images.h"
#include "platform/support/DibSection.h"

using s::image::win::BufferedImage;
using s::image::win::growImage;
using s::image::win::makeImage;

namespace {

// Lets unique_ptr give images back through release instead of deleting them.
struct ImageDeleter {
  void operator()(BufferedImage* image) const {
    if (image) image->release();
  }
};
using ImagePtr = std::unique_ptr<BufferedImage, ImageDeleter>;

ImagePtr imageOf(int32_t w, int32_t h) { return ImagePtr(makeImage(w, h)); }

// Each pixel names its own position, so a copy that moved anything shows it.
uint32_t positional(int32_t x, int32_t y) { return 0xFF000000u | static_cast<uint32_t>(y << 12 | x); }

void fillPositional(BufferedImage* image) {
  for (int32_t y = 0; y < image->getHeight(); ++y)
    for (int32_t x = 0; x < image->getWidth(); ++x) image->setPixelAt(x, y, positional(x, y));
}

// ASSERT_EQ stops at the first wrong pixel instead of reporting every pixel of a large image.
void expectPositional(const BufferedImage* image) {
  for (int32_t y = 0; y < image->getHeight(); ++y)
    for (int32_t x = 0; x < image->getWidth(); ++x)
      ASSERT_EQ(image->pixelAt(x, y), positional(x, y)) << x << "," << y;
}

}  // namespace

TEST(BufferedImage, AllocateSetsSizesCapacityAndClassId) {
  ImagePtr image = imageOf(30, 20);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->getClassName(), BufferedImage::kClassName);
  EXPECT_EQ(std::u16string(image->getClassName()), u"s_image_win_BufferedImage");
  EXPECT_EQ(image->getWidth(), 30);
  EXPECT_EQ(image->getHeight(), 20);
  // The stride is the width times 4 bytes per pixel: 30 times 4 gives 120.
  EXPECT_EQ(image->getStride(), 120);
  EXPECT_EQ(image->getCapacityWidth(), 30);
  EXPECT_EQ(image->getCapacityHeight(), 20);
  EXPECT_EQ(image->getCapacityStride(), 120);
  EXPECT_TRUE(image->isBitmapBacked());
  EXPECT_NE(image->getBitmapHandle(), nullptr);
  EXPECT_NE(image->getPixels(), nullptr);
  // allocate returns the pixel count, 7 times 3 is 21, and sets the capacity to exactly the new
  // size even when smaller.
  EXPECT_EQ(image->allocate(7, 3), 21);
  EXPECT_EQ(image->getWidth(), 7);
  EXPECT_EQ(image->getCapacityHeight(), 3);
}

TEST(BufferedImage, RowsAreStoredBottomUp) {
  ImagePtr image = imageOf(4, 5);
  // With a 4-wide image the stride is 16 bytes, so row 0 starts 4 times 16 bytes into memory and
  // the last row, 4, starts at the beginning.
  EXPECT_EQ(image->getRow(0), image->getPixels() + 4 * 4 * 4);
  EXPECT_EQ(image->getRow(4), image->getPixels());
  // The top row in memory order is the top row a device context sees.
  image->setPixelAt(1, 0, 0xFF123456u);
  HDC screen = CreateCompatibleDC(nullptr);
  uint32_t* pixels = nullptr;
  HBITMAP target = testsupport::makeDibSection(screen, 4, 5, &pixels);
  HGDIOBJ old = SelectObject(screen, target);
  image->blitTo(screen, 0, 0, 4, 5, false);
  // The pixel set at (1, 0) arrives at index 1 of the target, and the row below stays black.
  EXPECT_EQ(pixels[1] & 0xFFFFFF, 0x123456u);
  EXPECT_EQ(pixels[4 * 4 + 1] & 0xFFFFFF, 0u);
  SelectObject(screen, old);
  DeleteObject(target);
  DeleteDC(screen);
}

TEST(BufferedImage, AnEmptySizeAllocatesNothing) {
  ImagePtr image = imageOf(0, 0);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->getBitmapHandle(), nullptr);
  EXPECT_EQ(image->getPixels(), nullptr);
  // A negative width counts as empty: nothing is allocated and the count is 0.
  EXPECT_EQ(image->allocate(-3, 4), 0);
  EXPECT_EQ(image->getCapacityWidth(), 0);
}

TEST(BufferedImage, GrowthStepsByTwentyPercentAndKeepsPixels) {
  struct Case {
    int32_t capacityW, capacityH, w, h, expectW, expectH;
  } cases[] = {
      {100, 50, 130, 40, 144, 50},  // 100 -> 120 -> 144; the height is large enough already
      {0, 0, 37, 12, 37, 12},       // a fresh image grows to exactly the size asked for
      {100, 50, 100, 50, 100, 50},  // fits: nothing happens
      {10, 10, 11, 13, 12, 14},     // both directions: 12.0, 14.4 truncated
      {50, 100, 40, 101, 50, 120},
  };
  for (const Case& c : cases) {
    ImagePtr image = imageOf(c.capacityW, c.capacityH);
    // An empty image has no pixels to fill or compare.
    if (c.capacityW) fillPositional(image.get());
    uint8_t* before = image->getPixels();
    growImage(image.get(), c.w, c.h);
    EXPECT_EQ(image->getCapacityWidth(), c.expectW) << c.capacityW << "x" << c.capacityH << " to " << c.w;
    EXPECT_EQ(image->getCapacityHeight(), c.expectH) << c.capacityW << "x" << c.capacityH << " to " << c.w;
    EXPECT_EQ(image->getCapacityStride(), c.expectW * 4);
    if (c.capacityW) {
      EXPECT_EQ(image->getWidth(), c.capacityW) << "logical size kept";
      EXPECT_EQ(image->getHeight(), c.capacityH);
      expectPositional(image.get());
      // The pixel memory stays the same only when nothing had to grow.
      if (c.expectW == c.capacityW && c.expectH == c.capacityH) {
        EXPECT_EQ(image->getPixels(), before);
      }
    } else {
      EXPECT_EQ(image->getWidth(), 0);
    }
  }
}

TEST(BufferedImage, EnsureCapacityNeverShrinksADirection) {
  ImagePtr image = imageOf(20, 30);
  fillPositional(image.get());
  // ensureCapacity grows width to exactly 25, without the 20 % steps, and leaves the larger height
  // of 30.
  image->ensureCapacity(25, 10);
  EXPECT_EQ(image->getCapacityWidth(), 25);
  EXPECT_EQ(image->getCapacityHeight(), 30);
  expectPositional(image.get());
}

TEST(BufferedImage, LogicalSizeWithinCapacityMovesNoPixels) {
  ImagePtr image = imageOf(10, 10);
  image->setPixelAt(2, 3, 0xFFABCDEFu);
  image->setLogicalSize(5, 6);
  // The logical stride follows the logical width, 5 times 4 is 20. The capacity stride stays 40,
  // so pixels keep their addresses.
  EXPECT_EQ(image->getStride(), 20);
  EXPECT_EQ(image->getCapacityStride(), 40);
  EXPECT_EQ(image->pixelAt(2, 3), 0xFFABCDEFu);
}

TEST(BufferedImage, BlitIsClippedToTheLogicalImage) {
  ImagePtr image = imageOf(6, 4);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 6; ++x) image->setPixelAt(x, y, 0xFF0000FFu);
  image->setLogicalSize(3, 2);
  HDC dc = CreateCompatibleDC(nullptr);
  uint32_t* pixels = nullptr;
  HBITMAP target = testsupport::makeDibSection(dc, 10, 10, &pixels);
  HGDIOBJ old = SelectObject(dc, target);
  // Only the 3 by 2 logical part is copied, however large a rectangle is asked for: 6 pixels at
  // rows 1 and 2, columns 1 to 3, with row 3 untouched.
  image->blitTo(dc, 1, 1, 50, 50, false);
  int painted = 0;
  for (int i = 0; i < 100; ++i) painted += (pixels[i] & 0xFFFFFF) == 0xFFu;
  EXPECT_EQ(painted, 6);
  EXPECT_EQ(pixels[1 * 10 + 1] & 0xFFFFFF, 0xFFu);
  EXPECT_EQ(pixels[2 * 10 + 3] & 0xFFFFFF, 0xFFu);
  EXPECT_EQ(pixels[3 * 10 + 1] & 0xFFFFFF, 0u);
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
}

TEST(BufferedImage, ScaledCopyKeepsTheAspectAndIsCached) {
  ImagePtr image = imageOf(400, 100);
  // With the aspect kept, 400 by 100 fits into 200 by 100 as 200 by 50, and the result is cached.
  BufferedImage* copy = image->scaledCopy(200, 100, true);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->getWidth(), 200);
  EXPECT_EQ(copy->getHeight(), 50);
  EXPECT_EQ(image->scaledCopy(200, 100, true), copy);
  EXPECT_EQ(image->getScaledCopy(), copy);
  // Wider than the aspect allows: the height decides.
  BufferedImage* tall = image->scaledCopy(800, 50, true);
  EXPECT_EQ(tall->getWidth(), 200);
  EXPECT_EQ(tall->getHeight(), 50);
  // A request for the image's own size returns the image itself, not a copy.
  EXPECT_EQ(image->scaledCopy(400, 100, false), image.get());
  // A different size replaces the cached copy.
  EXPECT_EQ(image->scaledCopy(800, 200, true), image->getScaledCopy());
  EXPECT_EQ(image->getScaledCopy()->getWidth(), 800);
}

TEST(BufferedImage, ScaledCopyInterpolatesBilinearlyAndKeepsTheAlphaFlag) {
  ImagePtr image = imageOf(2, 1);
  image->setPixelAt(0, 0, 0xFF000000u);
  image->setPixelAt(1, 0, 0xFFFFFFFFu);
  image->setHasAlpha(true);
  BufferedImage* wide = image->scaledCopy(4, 1, false);
  ASSERT_NE(wide, nullptr);
  EXPECT_TRUE(wide->hasAlpha());
  EXPECT_EQ(wide->pixelAt(0, 0), 0xFF000000u);
  EXPECT_EQ(wide->pixelAt(3, 0), 0xFFFFFFFFu);
  // Stretching black to white over four pixels keeps both ends. The inner blue channels fall near
  // a quarter and three quarters of 0xFF, so values are blended, not repeated.
  uint32_t inner1 = wide->pixelAt(1, 0) & 0xFF, inner2 = wide->pixelAt(2, 0) & 0xFF;
  EXPECT_GT(inner1, 0x30u);
  EXPECT_LT(inner1, 0x50u);
  EXPECT_GT(inner2, 0xB0u);
  EXPECT_LT(inner2, 0xD0u);
  // A uniform picture stays uniform at any size.
  ImagePtr plain = imageOf(7, 5);
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 7; ++x) plain->setPixelAt(x, y, 0xFF336699u);
  BufferedImage* scaled = plain->scaledCopy(23, 3, false);
  for (int32_t y = 0; y < 3; ++y)
    for (int32_t x = 0; x < 23; ++x) ASSERT_EQ(scaled->pixelAt(x, y), 0xFF336699u);
}

TEST(BufferedImage, BlitWithScaleCopiesTheScaledImage) {
  ImagePtr image = imageOf(2, 2);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 2; ++x) image->setPixelAt(x, y, 0xFF00FF00u);
  HDC dc = CreateCompatibleDC(nullptr);
  uint32_t* pixels = nullptr;
  HBITMAP target = testsupport::makeDibSection(dc, 8, 8, &pixels);
  HGDIOBJ old = SelectObject(dc, target);
  // With scaling on, the 2 by 2 image fills the whole 6 by 5 rectangle asked for: 30 pixels.
  image->blitTo(dc, 0, 0, 6, 5, true);
  int painted = 0;
  for (int i = 0; i < 64; ++i) painted += (pixels[i] & 0xFFFFFF) == 0xFF00u;
  EXPECT_EQ(painted, 30);
  SelectObject(dc, old);
  DeleteObject(target);
  DeleteDC(dc);
}

TEST(BufferedImage, ResetEmptiesTheImageAndGivesTheCopyBack) {
  ImagePtr image = imageOf(40, 20);
  image->setHasAlpha(true);
  ASSERT_NE(image->scaledCopy(10, 5, false), nullptr);
  uint32_t freeBefore = BufferedImage::pool()->freeCount();
  image->reset();
  // reset gives the scaled copy back to the pool, which raises the free count by one. It also
  // clears the alpha flag, bitmap and sizes.
  EXPECT_EQ(BufferedImage::pool()->freeCount(), freeBefore + 1);
  EXPECT_EQ(image->getScaledCopy(), nullptr);
  EXPECT_EQ(image->getBitmapHandle(), nullptr);
  EXPECT_EQ(image->getWidth(), 0);
  EXPECT_EQ(image->getCapacityWidth(), 0);
  EXPECT_FALSE(image->hasAlpha());
}

TEST(BufferedImage, DetectAlphaLooksOnlyAtTheLogicalImage) {
  ImagePtr image = imageOf(4, 4);
  for (int32_t y = 0; y < 4; ++y)
    for (int32_t x = 0; x < 4; ++x) image->setPixelAt(x, y, 0xFF000000u);
  s::image::win::detectAlpha(image.get());
  EXPECT_FALSE(image->hasAlpha());
  // One pixel with alpha below 0xFF sets the flag.
  image->setPixelAt(3, 3, 0x80000000u);
  s::image::win::detectAlpha(image.get());
  EXPECT_TRUE(image->hasAlpha());
  // The semi-transparent pixel at (3, 3) lies outside the 3 by 3 logical image, so it no longer
  // counts.
  image->setLogicalSize(3, 3);
  s::image::win::detectAlpha(image.get());
  EXPECT_FALSE(image->hasAlpha());
}
