// JPEG pictures decoded into 32-bit pixels, and damaged data that gives no picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "base/col/_array/ArrayU32.h"
#include "image/codec/JpegDecoder.h"
#include "image/codec/JpegImage.h"
#include "image/win/BufferedImage.h"
#include "resource/ResourceBytes.h"

using s::col::_array::ArrayU32;
using s::image::codec::decodeJpeg;

namespace {

std::vector<uint8_t> fixture(uint16_t id) {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  if (!s::resource::findResourceBytes(nullptr, u"JPG", MAKEINTRESOURCEW(id), &bytes, &size)) return {};
  return std::vector<uint8_t>(bytes, bytes + size);
}

enum Fixture : uint16_t { kHalves = 1, kGrey = 2, kProgressive = 3, kCmyk = 4 };

class JpegDecoder : public ::testing::Test {
 protected:
  void SetUp() override { pixels = ArrayU32::acquire(); }
  void TearDown() override { pixels->release(); }
  bool decode(const std::vector<uint8_t>& data) {
    return decodeJpeg(data.data(), static_cast<uint32_t>(data.size()), &width, &height, pixels);
  }
  // Each channel within `tolerance` of the expected colour (JPEG is lossy), alpha exactly 255.
  void expectNear(uint32_t pixel, uint32_t expected, int tolerance = 6) {
    EXPECT_EQ(pixel >> 24, 0xFFu);
    for (int shift : {16, 8, 0})
      EXPECT_LE(std::abs(static_cast<int>((pixel >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)),
                tolerance)
          << std::hex << pixel << " vs " << expected;
  }
  ArrayU32* pixels = nullptr;
  int32_t width = -1;
  int32_t height = -1;
};

}  // namespace

TEST_F(JpegDecoder, DecodesColourPicturesRowsTopDown) {
  for (uint16_t id : {kHalves, kProgressive}) {
    ASSERT_TRUE(decode(fixture(id))) << id;
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 8);
    ASSERT_EQ(pixels->size(), 16u * 8u);
    expectNear(pixels->get(0), 0xFFFF0000u);
    expectNear(pixels->get(7 * 16 + 15), 0xFF0000FFu);
  }
}

TEST_F(JpegDecoder, DecodesGreyPicturesAsColour) {
  ASSERT_TRUE(decode(fixture(kGrey)));
  EXPECT_EQ(width, 16);
  EXPECT_EQ(height, 8);
  expectNear(pixels->get(5), 0xFF808080u, 2);
}

TEST_F(JpegDecoder, RefusesColourSpacesItCannotShow) {
  EXPECT_FALSE(decode(fixture(kCmyk)));
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  EXPECT_EQ(pixels->size(), 0u);
}

TEST_F(JpegDecoder, TruncatedPicturesGiveNoPicture) {
  for (uint16_t id : {kHalves, kProgressive}) {
    std::vector<uint8_t> data = fixture(id);
    ASSERT_FALSE(data.empty());
    // Every cut that loses picture data; the last two bytes are the end marker alone.
    for (size_t length = 0; length + 2 < data.size(); ++length) {
      std::vector<uint8_t> cut(data.begin(), data.begin() + static_cast<long>(length));
      EXPECT_FALSE(decode(cut)) << id << " cut at " << length;
      EXPECT_EQ(pixels->size(), 0u);
    }
  }
}

TEST_F(JpegDecoder, DamagedPicturesNeverEndTheProcess) {
  // Flipping bits anywhere may or may not leave a decodable picture, but it must come back either way,
  // with sizes and pixels that agree.
  std::vector<uint8_t> data = fixture(kHalves);
  for (size_t at = 0; at < data.size(); ++at) {
    for (uint8_t flip : {0x01, 0x80, 0xFF}) {
      std::vector<uint8_t> damaged = data;
      damaged[at] ^= flip;
      bool done = decode(damaged);
      EXPECT_EQ(pixels->size(), done ? static_cast<uint32_t>(width * height) : 0u) << at;
    }
  }
  const uint8_t notJpeg[] = "this is not a picture";
  EXPECT_FALSE(decodeJpeg(notJpeg, sizeof(notJpeg), &width, &height, pixels));
  EXPECT_FALSE(decodeJpeg(nullptr, 0, &width, &height, pixels));
}

TEST_F(JpegDecoder, RefusesPicturesLargerThanItsLimit) {
  std::vector<uint8_t> data = fixture(kHalves);
  // The frame header (SOF0: FF C0) holds the height and width after its length and precision.
  for (size_t i = 0; i + 8 < data.size(); ++i) {
    if (data[i] == 0xFF && data[i + 1] == 0xC0) {
      data[i + 7] = 0x7F;  // width 0x7F10
      break;
    }
  }
  EXPECT_FALSE(decode(data));
}

TEST_F(JpegDecoder, MakesAnOpaqueImageBufferOfThePicture) {
  std::vector<uint8_t> data = fixture(kHalves);
  s::image::win::BufferedImage* image =
      s::image::codec::decodeJpegImage(data.data(), static_cast<uint32_t>(data.size()));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->getWidth(), 16);
  EXPECT_EQ(image->getHeight(), 8);
  EXPECT_FALSE(image->hasAlpha());
  expectNear(image->pixelAt(0, 0), 0xFFFF0000u);
  expectNear(image->pixelAt(15, 7), 0xFF0000FFu);
  expectNear(image->pixelAt(15, 0), 0xFF0000FFu);
  image->release();

  data.resize(data.size() / 2);
  EXPECT_EQ(s::image::codec::decodeJpegImage(data.data(), static_cast<uint32_t>(data.size())), nullptr);
  EXPECT_EQ(s::image::codec::decodeJpegImage(nullptr, 0), nullptr);
}
