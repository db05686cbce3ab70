// The image drawer: a black one-pixel frame with the picture one pixel inside it, the picture copied
// or blended by its alpha, and nothing at all for an empty rectangle or a missing picture.
#include "gui/drawer/image/win/Basic.h"

#include <gtest/gtest.h>

#include "gui/win/MemDC.h"
#include "image/win/BufferedImage.h"
#include "image/win/Images.h"

using s::gui::drawer::image::win::Basic;
using s::gui::win::makeMemDC;
using s::gui::win::MemDC;
using s::image::win::BufferedImage;
using s::image::win::makeImage;

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

class ImageDrawer : public ::testing::Test {
 protected:
  void SetUp() override {
    target = makeImage(12, 10);
    dc = makeMemDC(nullptr, target, true);
    dc->FillSolidRect(0, 0, 12, 10, RGB(255, 255, 255));
    drawer = Basic::acquire();
    picture = makeImage(4, 3);
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 4; ++x) picture->setPixelAt(x, y, 0xFF2040A0u);
  }
  void TearDown() override {
    picture->release();
    drawer->release();
    dc->release();
  }
  uint32_t at(int32_t x, int32_t y) const { return target->pixelAt(x, y) & 0xFFFFFF; }

  BufferedImage* target = nullptr;
  MemDC* dc = nullptr;
  Basic* drawer = nullptr;
  BufferedImage* picture = nullptr;
};

}  // namespace

TEST_F(ImageDrawer, BorderFramesThePictureOnePixelOutside) {
  drawer->paint(dc, target, 2, 1, 8, 6, picture, false, true, false);
  // The frame: (2, 1) to (7, 5) inclusive, black.
  for (int32_t x = 2; x < 8; ++x) {
    EXPECT_EQ(at(x, 1), 0u) << x;
    EXPECT_EQ(at(x, 5), 0u) << x;
  }
  for (int32_t y = 1; y < 6; ++y) {
    EXPECT_EQ(at(2, y), 0u) << y;
    EXPECT_EQ(at(7, y), 0u) << y;
  }
  // The picture from (3, 2), clipped to the 4 x 3 inside of the frame.
  EXPECT_EQ(at(3, 2), 0x2040A0u);
  EXPECT_EQ(at(6, 4), 0x2040A0u);
  EXPECT_EQ(at(8, 2), kWhite);
  EXPECT_EQ(at(1, 1), kWhite);
  EXPECT_EQ(at(2, 6), kWhite);
}

TEST_F(ImageDrawer, TransparentPicturesAreBlendedWhenAsked) {
  picture->setPixelAt(0, 0, 0x00FF0000u);  // fully transparent
  picture->setPixelAt(1, 0, 0x80000000u);  // half black
  picture->setHasAlpha(true);
  drawer->paint(dc, target, 0, 0, 12, 10, picture, false, false, true);
  EXPECT_EQ(at(0, 0), kWhite);
  EXPECT_EQ(at(1, 0), 0x7F7F7Fu);
  EXPECT_EQ(at(2, 0), 0x2040A0u);
  // Without useAlpha the same picture is copied as it is.
  drawer->paint(dc, target, 0, 0, 12, 10, picture, false, false, false);
  EXPECT_EQ(at(0, 0), 0xFF0000u);
}

TEST_F(ImageDrawer, ScalesThePictureToTheRectangle) {
  drawer->paint(dc, target, 0, 0, 8, 6, picture, true, false, false);
  EXPECT_EQ(at(7, 5), 0x2040A0u);
  EXPECT_EQ(at(8, 5), kWhite);
  EXPECT_EQ(at(7, 6), kWhite);
}

TEST_F(ImageDrawer, EmptyRectangleOrNoPicturePaintsNothing) {
  drawer->paint(dc, target, 5, 5, 5, 9, picture, false, true, false);
  drawer->paint(dc, target, 0, 0, 12, 10, nullptr, false, true, false);
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 12; ++x) ASSERT_EQ(at(x, y), kWhite);
  EXPECT_EQ(std::u16string(drawer->getClassName()), u"s_gui_drawer_image_win_Basic");
}
