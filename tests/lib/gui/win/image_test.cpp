// The image component on the headless display: its size rules with one dimension given, the frame,
// painting scaled down, presses falling through to the window, and the pictures of icons.
#include <win/icon.h>

#include "gui/win/Image.h"
#include "image/win/BufferedImage.h"
#include "image/win/Images.h"
#include "lib/gui/win/ControlsFixture.h"

using s::gui::win::Image;
using s::image::win::BufferedImage;

namespace {

// A w x h picture, its left half red and its right half blue, opaque.
BufferedImage* twoColours(int32_t w, int32_t h) {
  BufferedImage* picture = s::image::win::makeImage(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) picture->setPixelAt(x, y, x < w / 2 ? 0xFFFF0000u : 0xFF0000FFu);
  return picture;
}

class ImageTest : public guitest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    window->setClientWidth(250);
    show();
  }
  void TearDown() override {
    if (picture) picture->release();
    ControlsTest::TearDown();
  }
  Image* logo(bool framed) {
    picture = twoColours(400, 100);
    Image* image = s::gui::win::makeImageComponent(100, nullptr);
    image->setFramed(framed);
    window->add(image);
    image->setImage(picture, true, true, true, true, -1, -1);
    return image;
  }
  BufferedImage* picture = nullptr;
};

TEST_F(ImageTest, AGivenWidthGivesTheHeightByTheAspectRatio) {
  ASSERT_EQ(window->getClientWidth(), 250);
  struct Case {
    bool framed;
    int32_t preferredWidth, preferredHeight, clientWidth, preferredClientHeight;
  };
  for (Case c : {Case{false, 250, 63, 250, 63}, Case{true, 250, 64, 248, 62}}) {
    SCOPED_TRACE(c.framed);
    Image* image = logo(c.framed);
    EXPECT_EQ(image->getPreferredWidth(), c.preferredWidth);
    EXPECT_EQ(image->getPreferredHeight(), c.preferredHeight);
    EXPECT_EQ(image->getPreferredClientWidth(), c.clientWidth);
    EXPECT_EQ(image->getPreferredClientHeight(), c.preferredClientHeight);
    EXPECT_EQ(image->getMinWidth(), 0);
    EXPECT_EQ(image->getMinHeight(), c.preferredHeight);
    EXPECT_DOUBLE_EQ(image->getHeightPerWidth(), 0.25);
    window->remove(image, true);
    picture->release();
    picture = nullptr;
  }
}

TEST_F(ImageTest, AFixedIconShowsALargePictureScaledDown) {
  picture = twoColours(64, 64);
  Image* icon = s::gui::win::makeIconComponent16(picture);
  window->add(icon);
  window->layout();
  EXPECT_EQ(icon->getPreferredWidth(), 16);
  EXPECT_EQ(icon->getPreferredHeight(), 16);
  EXPECT_EQ(icon->getMinWidth(), 16);
  EXPECT_EQ(icon->getImageWidth(), 64);
  icon->setBounds(0, 0, 16, 16);
  icon->repaint();
  int w = 0, h = 0;
  std::vector<uint32_t> pixels = ControlsTest::picture(icon, &w, &h);
  ASSERT_EQ(w, 16);
  ASSERT_EQ(h, 16);
  EXPECT_EQ(pixels[8 * 16 + 3], 0xFF0000u);
  EXPECT_EQ(pixels[8 * 16 + 12], 0x0000FFu);
}

TEST_F(ImageTest, FitSizeKeepsThePicturesProportions) {
  Image* image = logo(false);
  struct Case {
    int32_t w, h, fittedW, fittedH;
  };
  for (Case c : {Case{100, 100, 100, 25}, Case{100, 10, 40, 10}, Case{400, 100, 400, 100}}) {
    int32_t w = c.w, h = c.h;
    image->fitSize(&w, &h);
    EXPECT_EQ(w, c.fittedW);
    EXPECT_EQ(h, c.fittedH);
  }
}

TEST_F(ImageTest, WithoutAPictureTheNaturalSizesAreZero) {
  Image* image = logo(false);
  image->setPercentWidth(-1);
  image->setImage(nullptr, true, true, true, true, -1, -1);
  EXPECT_FALSE(image->hasImage());
  EXPECT_EQ(image->getImageWidth(), 0);
  EXPECT_EQ(image->getPreferredWidth(), 0);
  EXPECT_EQ(image->getPreferredHeight(), 0);
  EXPECT_DOUBLE_EQ(image->getWidthPerHeight(), 1.0);
  int32_t w = 30, h = 40;
  image->fitSize(&w, &h);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 40);
}

TEST_F(ImageTest, APressOnAPictureReachesTheWindowBeneath) {
  Image* image = logo(false);
  window->layout();
  guitest::Recorder heard;
  window->addLeftButtonDownListener(&heard);
  POINT p = at(image, 20, 10);
  click(p);
  EXPECT_TRUE(uisupport::waitFor([&] {
    for (auto& e : heard.heard)
      if (e.second == s::gui::IWindow::kLeftButtonDown) return true;
    return false;
  }));
}

TEST_F(ImageTest, UpdatingKeepsBoundsUntilItEnds) {
  Image* image = logo(false);
  image->setUpdating(true);
  image->setBounds(5, 6, 70, 20);
  RECT r;
  GetWindowRect(s::gui::win::handleOf(image), &r);
  EXPECT_NE(r.right - r.left, 70);
  image->setUpdating(false);
  GetWindowRect(s::gui::win::handleOf(image), &r);
  EXPECT_EQ(r.right - r.left, 70);
}

TEST_F(ImageTest, AnIconBecomesAPictureWithItsAlphaAndADamagedOneNone) {
  BufferedImage* colours = twoColours(32, 32);
  colours->setPixelAt(0, 0, 0x00000000u);
  ICONINFO info{TRUE, 0, 0, nullptr, colours->getBitmapHandle()};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  BufferedImage* back = s::gui::win::imageOfIcon(icon);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getWidth(), 32);
  EXPECT_TRUE(back->hasAlpha());
  EXPECT_EQ(back->pixelAt(31, 31), 0xFF0000FFu);
  EXPECT_EQ(back->pixelAt(1, 31), 0xFFFF0000u);
  EXPECT_EQ(back->pixelAt(0, 0) >> 24, 0u);
  back->release();
  DestroyIcon(icon);
  colours->release();
  EXPECT_EQ(s::gui::win::imageOfIcon(nullptr), nullptr);
}

}  // namespace
