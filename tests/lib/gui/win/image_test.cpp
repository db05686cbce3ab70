// The image component on the headless display: its size rules with one dimension given, the frame,
// painting scaled down, presses falling through to the window, and the pictures of icons.
#include <win/icon.h>

#include "gui/win/Image.h"
#include "image/win/BufferedImage.h"
#include "image/win/BufferedImageSet.h"
#include "image/win/Images.h"
#include "lib/gui/win/ControlsFixture.h"

using s::gui::win::Image;
using s::image::win::BufferedImage;
using s::image::win::BufferedImageSet;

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
    // The client width is fixed before showing because the preferred sizes below derive from it.
    window->setClientWidth(250);
    show();
  }
  void TearDown() override {
    // A test that hands its picture back sets the field to null, so the picture is not released
    // twice.
    if (picture) picture->release();
    ControlsTest::TearDown();
  }
  Image* logo(bool framed) {
    // The picture is 400 x 100, a 4:1 ratio the size tests divide by.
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
  // Unframed, width 250 gives height 62.5, shown as 63. Framed, the client is 248 wide and 248 / 4
  // = 62 high, plus 2 for the frame gives 64.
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
    // Released and nulled here so TearDown does not release it again and the next case can make a
    // fresh one.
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
  // picture() returns 0x00RRGGBB, so alpha is gone. Row 8, column 3 is in the red half and column
  // 12 in the blue.
  EXPECT_EQ(pixels[8 * 16 + 3], 0xFF0000u);
  EXPECT_EQ(pixels[8 * 16 + 12], 0x0000FFu);
}

TEST_F(ImageTest, FitSizeKeepsThePicturesProportions) {
  Image* image = logo(false);
  struct Case {
    int32_t w, h, fittedW, fittedH;
  };
  // A 100 x 100 box is width-bound (100 / 4 = 25), 100 x 10 is height-bound (10 * 4 = 40), and 400
  // x 100 fits exactly.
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
  // With no picture the ratio is 1.0, and fitSize leaves both dimensions unchanged.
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
  // The click is injected and arrives asynchronously, so the test waits for the left-button-down
  // event.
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
  // While updating, new bounds are not applied to the native window.
  EXPECT_NE(r.right - r.left, 70);
  image->setUpdating(false);
  GetWindowRect(s::gui::win::handleOf(image), &r);
  EXPECT_EQ(r.right - r.left, 70);
}

TEST_F(ImageTest, AnIconBecomesAPictureWithItsAlphaAndADamagedOneNone) {
  BufferedImage* colours = twoColours(32, 32);
  colours->setPixelAt(0, 0, 0x00000000u);
  // The fields are fIcon, the two hotspot coordinates, no mask, and the picture's bitmap as the
  // colour image.
  ICONINFO info{TRUE, 0, 0, nullptr, colours->getBitmapHandle()};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  BufferedImage* back = s::gui::win::imageOfIcon(icon);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getWidth(), 32);
  EXPECT_TRUE(back->hasAlpha());
  EXPECT_EQ(back->pixelAt(31, 31), 0xFF0000FFu);
  EXPECT_EQ(back->pixelAt(1, 31), 0xFFFF0000u);
  // Pixel (0, 0) was made fully clear, and the converted picture keeps its zero alpha.
  EXPECT_EQ(back->pixelAt(0, 0) >> 24, 0u);
  back->release();
  DestroyIcon(icon);
  colours->release();
  EXPECT_EQ(s::gui::win::imageOfIcon(nullptr), nullptr);
}

}  // namespace

namespace {

// A w x h picture of one colour (0xAARRGGBB).
BufferedImage* filled(int32_t w, int32_t h, uint32_t argb) {
  BufferedImage* picture = s::image::win::makeImage(w, h);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) picture->setPixelAt(x, y, argb);
  // The alpha flag is set only when the colour is not fully opaque.
  picture->setHasAlpha((argb >> 24) != 0xFF);
  return picture;
}

constexpr uint32_t kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

// Red, green and blue frames of 20 x 20 pixels, each shown `delay` milliseconds when animated.
BufferedImageSet* threeFrames(bool animated, int32_t delay) {
  BufferedImageSet* set = BufferedImageSet::acquire();
  for (uint32_t colour : {kRed, kGreen, kBlue}) set->addFrame(filled(20, 20, colour), delay, false);
  set->setAnimated(animated);
  return set;
}

class ImageFramesTest : public ImageTest {
 protected:
  Image* showing(BufferedImageSet* set) {
    Image* image = Image::acquire();
    window->add(image);
    image->setImageSet(set, true, false, true, false, -1, -1);
    window->layout();
    // The bounds are set after layout so the component is exactly one 20 x 20 frame.
    image->setBounds(0, 0, 20, 20);
    return image;
  }
  // The colour shown in the middle of the component, 0x00RRGGBB.
  uint32_t shown(Image* image) {
    image->repaint();
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = ControlsTest::picture(image, &w, &h);
    // The pixel at (10, 10) is read. An unexpected or too narrow picture gives 0, failing the
    // comparison instead of reading out of range.
    return pixels.size() == static_cast<size_t>(w) * h && w > 10 ? pixels[static_cast<size_t>(10 * w + 10)] : 0;
  }
};

TEST_F(ImageFramesTest, AStillPictureOfSeveralFramesShowsItsDefaultFrame) {
  BufferedImageSet* set = threeFrames(false, 50);
  // Frame 2 is the blue one, so blue should show.
  set->setDefaultFrame(2);
  Image* image = showing(set);
  EXPECT_EQ(image->getFrameCount(), 3);
  EXPECT_FALSE(image->isAnimated());
  EXPECT_EQ(image->getFrameIndex(), 2);
  EXPECT_EQ(shown(image), 0x0000FFu);
  image->startAnimation();  // nothing to turn
  EXPECT_FALSE(image->isAnimationRunning());
  settle();
  EXPECT_EQ(image->getFrameIndex(), 2);
}

TEST_F(ImageFramesTest, AnAnimatedPictureShowsItsFramesInTurnAndStopsRewound) {
  Image* image = showing(threeFrames(true, 60));
  EXPECT_TRUE(image->isAnimated());
  EXPECT_EQ(shown(image), 0xFF0000u);
  image->startAnimation();
  EXPECT_TRUE(image->isAnimationRunning());
  // Every frame comes, in order, and after the last the first again.
  std::vector<uint32_t> seen;
  // Only changes of colour are recorded, and the wait ends once four have been seen, the first
  // frame coming back after the third.
  ASSERT_TRUE(uisupport::waitFor([&] {
    uint32_t now = shown(image);
    if (seen.empty() || seen.back() != now) seen.push_back(now);
    return seen.size() >= 4;
  }, 3000));
  EXPECT_EQ(seen[0], 0xFF0000u);
  EXPECT_EQ(seen[1], 0x00FF00u);
  EXPECT_EQ(seen[2], 0x0000FFu);
  EXPECT_EQ(seen[3], 0xFF0000u);
  image->stopAnimation(true);
  EXPECT_FALSE(image->isAnimationRunning());
  EXPECT_EQ(image->getFrameIndex(), 0);
  // The wait checks that no tick moves the frame after stopping with a rewind.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(image->getFrameIndex(), 0);
  EXPECT_EQ(shown(image), 0xFF0000u);
}

TEST_F(ImageFramesTest, APausedAnimationHoldsItsFrameUntilResumed) {
  Image* image = showing(threeFrames(true, 40));
  image->startAnimation();
  ASSERT_TRUE(uisupport::waitFor([&] { return image->getFrameIndex() == 1; }, 3000));
  image->pauseAnimation(false);
  int32_t held = image->getFrameIndex();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(image->getFrameIndex(), held);
  image->resumeAnimation(false);
  EXPECT_TRUE(uisupport::waitFor([&] { return image->getFrameIndex() != held; }, 3000));
  // Stopped without rewinding, the frame shown stays.
  image->stopAnimation(false);
  held = image->getFrameIndex();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(image->getFrameIndex(), held);
}

TEST_F(ImageFramesTest, AFrameLaidOverThePreviousOneShowsItWhereItIsClear) {
  // A blue frame, then one whose left half is clear and whose right half is green.
  BufferedImageSet* set = BufferedImageSet::acquire();
  set->addFrame(filled(20, 20, kBlue), 30, false);
  BufferedImage* half = filled(20, 20, 0x00000000u);
  for (int32_t y = 0; y < 20; ++y)
    for (int32_t x = 10; x < 20; ++x) half->setPixelAt(x, y, kGreen);
  // The true lays this frame over the previous one.
  set->addFrame(half, 30, true);
  set->setAnimated(true);
  Image* image = showing(set);
  // The component shows the whole pictures the set composes.
  ASSERT_NE(image->getImageSet(), set);
  BufferedImage* second = image->getImageSet()->getFrame(1);
  ASSERT_NE(second, nullptr);
  // The clear left half shows the blue underneath, and the right half stays green.
  EXPECT_EQ(second->pixelAt(3, 10), kBlue);
  EXPECT_EQ(second->pixelAt(15, 10), kGreen);
}

TEST_F(ImageFramesTest, FramesOfAnotherSizeAreRefusedAndShortDelaysLengthened) {
  BufferedImageSet* set = BufferedImageSet::acquire();
  EXPECT_TRUE(set->addFrame(filled(20, 20, kRed), 0, false));
  // A 21 x 20 frame does not match the first frame's 20 x 20 and is refused.
  EXPECT_FALSE(set->addFrame(filled(21, 20, kRed), 50, false));
  EXPECT_TRUE(set->addFrame(filled(20, 20, kGreen), 70, false));
  EXPECT_EQ(set->getFrameCount(), 2);
  // A delay of 0 is replaced by kDelayOfNoDelay.
  EXPECT_EQ(set->getDelay(0), BufferedImageSet::kDelayOfNoDelay);
  EXPECT_EQ(set->getDelay(1), 70);
  // Index 2 is past the two frames, giving delay 0 and a null frame.
  EXPECT_EQ(set->getDelay(2), 0);
  EXPECT_EQ(set->getFrame(2), nullptr);
  set->release();
}

TEST_F(ImageFramesTest, WithoutItsWindowAComponentDoesNotAnimate) {
  Image* image = Image::acquire();
  image->setImageSet(threeFrames(true, 30), true, false, true, false, -1, -1);
  image->startAnimation();
  // The component was never added to a window, so starting the animation does nothing.
  EXPECT_FALSE(image->isAnimationRunning());
  EXPECT_EQ(image->getFrameIndex(), 0);
  image->release();
}

}  // namespace
