// The application object's pictures: the icons made from the program's icon group 128 and the two
// logos decoded from its JPEG resources.
#include <win/icon.h>

#include "image/win/BufferedImage.h"
#include "lib/app/AppFixture.h"
#include "resource/IconGroup.h"

namespace {

class AppBaseImagesTest : public testing_app::AppFixture {};

// The icon's width and height through its own colour bitmap.
std::pair<int, int> sizeOf(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return {0, 0};
  DIBSECTION section{};
  std::pair<int, int> size{0, 0};
  if (GetObjectW(info.hbmColor, sizeof(section), &section) == static_cast<int>(sizeof(section)))
    size = {section.dsBm.bmWidth, section.dsBm.bmHeight};
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return size;
}

}  // namespace

TEST_F(AppBaseImagesTest, TheIconsOfEachSizeComeFromIconGroup128) {
  s::app::win::AppBase* app = initialised();
  ASSERT_NE(app->getIconGroup(), nullptr);
  EXPECT_EQ(app->getIconGroup()->getImageCount(), 4);
  struct Case {
    HICON (s::app::win::AppBase::*get)();
    int side;
  };
  for (Case c : {Case{&s::app::win::AppBase::getIcon16, 16}, Case{&s::app::win::AppBase::getIcon32, 32},
                 Case{&s::app::win::AppBase::getIcon64, 64}}) {
    HICON icon = (app->*c.get)();
    ASSERT_NE(icon, nullptr) << c.side;
    EXPECT_EQ(sizeOf(icon), std::make_pair(c.side, c.side));
    // Made once and kept.
    EXPECT_EQ((app->*c.get)(), icon);
  }
  s::resource::IconGroup* again = app->getResourceIcon(128);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getImageCount(), 4);
  again->release();
  EXPECT_EQ(app->getResourceIcon(999), nullptr);
}

TEST_F(AppBaseImagesTest, TheLogosAreOpaqueImagesForTheVersionBox) {
  s::app::win::AppBase* app = initialised();
  s::image::win::BufferedImage* first = app->getLogo1();
  s::image::win::BufferedImage* second = app->getLogo2();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->getWidth(), 360);
  EXPECT_EQ(first->getHeight(), 90);
  EXPECT_EQ(second->getWidth(), 360);
  EXPECT_EQ(second->getHeight(), 45);
  EXPECT_FALSE(first->hasAlpha());
  // The evening sky is dark blue at the top.
  uint32_t sky = first->pixelAt(2, 2);
  EXPECT_EQ(sky >> 24, 0xFFu);
  EXPECT_GT(sky & 0xFF, (sky >> 16) & 0xFF);
}

TEST_F(AppBaseImagesTest, ReleaseGivesThePicturesBackAndTheNextInitialisationMakesThemAgain) {
  s::app::win::AppBase* app = initialised();
  HICON icon = app->getIcon16();
  ASSERT_NE(icon, nullptr);
  app->release();
  application = nullptr;
  // The icon went with the object.
  ICONINFO info{};
  EXPECT_FALSE(GetIconInfo(icon, &info));
  app = initialised();
  EXPECT_NE(app->getIcon16(), nullptr);
  EXPECT_NE(app->getLogo1(), nullptr);
}
