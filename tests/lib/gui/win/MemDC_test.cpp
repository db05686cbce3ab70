// Memory device contexts over images: painting through one reaches the image's pixels, and giving it
// back restores the context and gives an owned image back to its pool.
#include "gui/win/MemDC.h"

#include <gtest/gtest.h>

#include <framework/Wnd.h>

#include "base/thread/EasyPooler.h"
#include "image/win/BufferedImage.h"
#include "image/win/Images.h"
#include "platform/support/UiSupport.h"

using s::gui::win::makeMemDC;
using s::gui::win::MemDC;
using s::image::win::BufferedImage;

TEST(MemDC, PaintsIntoTheImage) {
  BufferedImage* image = s::image::win::makeImage(20, 10);
  MemDC* dc = makeMemDC(nullptr, image, true);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(std::u16string(dc->getClassName()), u"s_gui_win_MemDC");
  EXPECT_EQ(dc->getImage(), image);
  EXPECT_NE(dc->GetSafeHdc(), nullptr);
  dc->FillSolidRect(2, 1, 3, 2, RGB(10, 20, 30));
  EXPECT_EQ(image->pixelAt(2, 1) & 0xFFFFFF, 0x0A141Eu);
  EXPECT_EQ(image->pixelAt(4, 2) & 0xFFFFFF, 0x0A141Eu);
  EXPECT_EQ(image->pixelAt(5, 2) & 0xFFFFFF, 0u);
  EXPECT_EQ(image->pixelAt(2, 3) & 0xFFFFFF, 0u);
  dc->release();
}

TEST(MemDC, GivingBackReturnsAnOwnedImageOnly) {
  uint32_t imagesFree = BufferedImage::pool()->freeCount();
  BufferedImage* owned = s::image::win::makeImage(8, 8);
  makeMemDC(nullptr, owned, true)->release();
  // makeImage took one free image (if there was one) and the release gave it back.
  EXPECT_EQ(BufferedImage::pool()->freeCount(), imagesFree ? imagesFree : 1u);
  EXPECT_EQ(MemDC::pool()->freeCount(), 0u) << "no memory context is kept";

  BufferedImage* kept = s::image::win::makeImage(8, 8);
  MemDC* dc = makeMemDC(nullptr, kept, false);
  dc->release();
  // The kept image is still whole and its bitmap free to be selected elsewhere.
  EXPECT_NE(kept->getBitmapHandle(), nullptr);
  HDC other = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = SelectObject(other, kept->getBitmapHandle());
  EXPECT_NE(previous, nullptr);
  SelectObject(other, previous);
  DeleteDC(other);
  kept->release();
}

TEST(MemDC, AnImageWithoutBitmapSelectsNothing) {
  BufferedImage* empty = BufferedImage::acquire();
  MemDC* dc = makeMemDC(nullptr, empty, true);
  ASSERT_NE(dc, nullptr);
  dc->FillSolidRect(0, 0, 5, 5, RGB(255, 0, 0));
  EXPECT_EQ(empty->getPixels(), nullptr);
  dc->release();
  MemDC* bare = makeMemDC(nullptr, nullptr, false);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->getImage(), nullptr);
  bare->release();
}

TEST(MemDC, IsCompatibleWithAWindowOnTheDisplay) {
  uisupport::openHeadless();
  uisupport::Recorder recorder;
  HWND handle = recorder.create(WS_POPUP, 0, 0, 40, 30);
  ASSERT_NE(handle, nullptr);
  CWnd window;
  window.Attach(handle);
  BufferedImage* image = s::image::win::makeImage(40, 30);
  MemDC* dc = makeMemDC(&window, image, true);
  ASSERT_NE(dc, nullptr);
  dc->FillSolidRect(0, 0, 40, 30, RGB(0, 128, 255));
  EXPECT_EQ(image->pixelAt(39, 29) & 0xFFFFFF, 0x0080FFu);
  dc->release();
  window.Detach();
  DestroyWindow(handle);
}
