// Pictures kept beside a test: a drawing (0x00RRGGBB pixels, rows top-down) is compared pixel by pixel
// with golden/<name> in the test's folder (given relative to tests/, such as "platform/gdi/text"). Run with VESPER_UPDATE_GOLDEN=1 to write the pictures after
// a wanted change, and look at every written picture before keeping it. A drawing that differs is
// written to the test's temporary folder for a look.
#pragma once

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/SourceTree.h"

namespace testsupport {

inline bool writePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_BGRA;
  std::vector<uint32_t> opaque = pixels;
  for (uint32_t& p : opaque) p |= 0xFF000000u;
  return png_image_write_to_file(&image, path.c_str(), 0, opaque.data(), 0, nullptr) != 0;
}

inline bool readPng(const std::string& path, int* width, int* height, std::vector<uint32_t>* pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_BGRA;
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  pixels->assign(static_cast<size_t>(image.width) * image.height, 0);
  if (!png_image_finish_read(&image, nullptr, pixels->data(), 0, nullptr)) return false;
  for (uint32_t& p : *pixels) p &= 0xFFFFFF;
  return true;
}

// Whether the drawing is the kept picture already (quietly; for waiting until a window has settled).
inline bool looksLike(const std::string& testFolder, const std::string& name, int width, int height,
                      const std::vector<uint32_t>& pixels) {
  int goldenWidth = 0, goldenHeight = 0;
  std::vector<uint32_t> expected;
  if (!readPng(sourcePath("tests/" + testFolder + "/golden/" + name), &goldenWidth, &goldenHeight, &expected))
    return false;
  if (goldenWidth != width || goldenHeight != height || expected.size() != pixels.size()) return false;
  for (size_t i = 0; i < pixels.size(); ++i)
    if ((pixels[i] & 0xFFFFFF) != expected[i]) return false;
  return true;
}

inline void expectLooksLike(const std::string& testFolder, const std::string& name, int width, int height,
                            std::vector<uint32_t> pixels) {
  for (uint32_t& p : pixels) p &= 0xFFFFFF;
  std::string path = sourcePath("tests/" + testFolder + "/golden/" + name);
  const char* update = std::getenv("VESPER_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    ASSERT_TRUE(writePng(path, width, height, pixels)) << path;
    return;
  }
  int goldenWidth = 0, goldenHeight = 0;
  std::vector<uint32_t> expected;
  ASSERT_TRUE(readPng(path, &goldenWidth, &goldenHeight, &expected)) << "no picture " << path;
  ASSERT_EQ(goldenWidth, width);
  ASSERT_EQ(goldenHeight, height);
  size_t differing = 0;
  for (size_t i = 0; i < pixels.size(); ++i) differing += pixels[i] != expected[i];
  std::string drawn = ::testing::TempDir() + name;
  if (differing) writePng(drawn, width, height, pixels);
  EXPECT_EQ(differing, 0u) << name << " differs; this drawing is in " << drawn;
}

}  // namespace testsupport
