// An off-screen image with its memory context for drawer tests: filled with one colour, read back
// pixel by pixel, and compared with a picture kept in golden/ beside the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/win/Font.h"
#include "gui/win/MemDC.h"
#include "image/win/BufferedImage.h"
#include "image/win/Images.h"
#include "lib/gui/GuiTestSupport.h"
#include "support/GoldenPng.h"
#include "support/PinnedFonts.h"

namespace drawer_test {

// A font drawn without smoothing, so every inked pixel has exactly the colour it was drawn in.
inline guitest::Held<s::gui::win::Font> sharpFont(int32_t sizeCode = 0) {
  auto font = guitest::acquired<s::gui::win::Font>();
  font->setSmooth(false);
  font->setSizeCode(sizeCode);
  return font;
}

class DrawerCanvas {
 public:
  static constexpr uint32_t kWhite = 0xFFFFFF;

  DrawerCanvas(int32_t width, int32_t height, uint32_t rgb = kWhite)
      : image(s::image::win::makeImage(width, height)), dc(s::gui::win::makeMemDC(nullptr, image, true)) {
    clear(rgb);
  }
  ~DrawerCanvas() { dc->release(); }
  DrawerCanvas(const DrawerCanvas&) = delete;
  DrawerCanvas& operator=(const DrawerCanvas&) = delete;

  int32_t width() const { return image->getWidth(); }
  int32_t height() const { return image->getHeight(); }
  // The pixel as 0xRRGGBB.
  uint32_t at(int32_t x, int32_t y) const { return image->pixelAt(x, y) & 0xFFFFFF; }
  // A colour value 0x00BBGGRR as the pixel it paints, 0xRRGGBB.
  static uint32_t pixelOf(COLORREF colour) {
    return static_cast<uint32_t>(GetRValue(colour)) << 16 | static_cast<uint32_t>(GetGValue(colour)) << 8 |
           GetBValue(colour);
  }
  void clear(uint32_t rgb) {
    for (int32_t y = 0; y < height(); ++y)
      for (int32_t x = 0; x < width(); ++x) image->setPixelAt(x, y, rgb);
  }
  int count(uint32_t rgb) const {
    int n = 0;
    for (int32_t y = 0; y < height(); ++y)
      for (int32_t x = 0; x < width(); ++x) n += at(x, y) == rgb;
    return n;
  }
  std::vector<uint32_t> snapshot() const {
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < height(); ++y)
      for (int32_t x = 0; x < width(); ++x) pixels.push_back(at(x, y));
    return pixels;
  }
  void expectLooksLike(const std::string& name) const {
    testsupport::expectLooksLike("lib/gui/drawer", name, width(), height(), snapshot());
  }

  s::image::win::BufferedImage* image;
  s::gui::win::MemDC* dc;
};

}  // namespace drawer_test
