/*
 * Turns one icon image as an executable carries it into a top-down 0xAARRGGBB picture.
 * decodeIconImage sends data that starts with the PNG signature to libpng's simplified reader and
 * everything else to a hand-written bitmap parser. The parser checks every extent against the data
 * size before reading, then takes the colour rows and, when no pixel carries alpha, applies the
 * mask. Both paths refuse pictures larger than kMaxIconSize.
 */
#include "user/icons/IconImage.h"

#include <png.h>

#include <cstring>

namespace platform::user::icons {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// Little-endian reads; p[3] is widened before the shift by 24 so its top bit does not land in a
// signed int.
uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

std::optional<IconPixels> decodePng(const uint8_t* data, size_t size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // Only the header is read here, so oversized pictures are refused before any pixel memory is
  // allocated.
  if (!png_image_begin_read_from_memory(&image, data, size)) return std::nullopt;
  if (image.width == 0 || image.height == 0 || image.width > kMaxIconSize || image.height > kMaxIconSize) {
    png_image_free(&image);
    return std::nullopt;
  }
  // Blue, green, red, alpha in memory is 0xAARRGGBB read as a little-endian word.
  image.format = PNG_FORMAT_BGRA;
  IconPixels out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.argb.resize(static_cast<size_t>(out.width) * out.height);
  // Row stride 0 lets libpng use the minimum stride, width*4 bytes for BGRA, which matches the
  // flat argb buffer.
  if (!png_image_finish_read(&image, nullptr, out.argb.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

// Colour rows of 1, 4, 8, 24 or 32 bits per pixel and the mask after them.
std::optional<IconPixels> decodeBitmap(const uint8_t* data, size_t size) {
  // 40 bytes is the smallest header holding the fields read below: size at 0, width at 4, height
  // at 8, planes at 12, bit count at 14, compression at 16, colours used at 32.
  if (size < 40) return std::nullopt;
  const uint32_t headerSize = le32(data);
  const int32_t width = static_cast<int32_t>(le32(data + 4));
  // The stored height covers colour and mask rows together, so it must be even; 64 means a 32-row
  // picture.
  const int32_t doubleHeight = static_cast<int32_t>(le32(data + 8));
  const uint16_t planes = le16(data + 12);
  const uint16_t bits = le16(data + 14);
  const uint32_t compression = le32(data + 16);
  uint32_t colorsUsed = le32(data + 32);
  if (headerSize < 40 || headerSize > size || planes != 1 || compression != 0) return std::nullopt;
  if (width <= 0 || width > kMaxIconSize || doubleHeight <= 0 || doubleHeight % 2 != 0 ||
      doubleHeight / 2 > kMaxIconSize)
    return std::nullopt;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return std::nullopt;
  const int height = doubleHeight / 2;
  // Indexed images use colorsUsed entries, or 2^bits when it is 0, and never more than 2^bits;
  // images above 8 bits have no palette, so the check compares 0 with 1.
  const uint32_t paletteSize = bits <= 8 ? (colorsUsed ? colorsUsed : 1u << bits) : 0;
  if (paletteSize > (1u << (bits <= 8 ? bits : 0))) return std::nullopt;
  // Rows are padded to 4 bytes: width 20 at 4 bits gives (80+31)/32*4 = 12 colour bytes and
  // (20+31)/32*4 = 4 mask bytes per row.
  const size_t colorStride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  const size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  const size_t paletteOffset = headerSize;
  const size_t colorOffset = paletteOffset + paletteSize * 4;
  const size_t maskOffset = colorOffset + colorStride * height;
  // Palette, colour rows and mask rows lie back to back after the header, and the end of the mask
  // is checked against size before any of them is read.
  if (maskOffset + maskStride * height > size) return std::nullopt;

  IconPixels out;
  out.width = width;
  out.height = height;
  out.argb.resize(static_cast<size_t>(width) * height);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom-up.
    const uint8_t* row = data + colorOffset + colorStride * (height - 1 - y);
    for (int x = 0; x < width; ++x) {
      uint32_t pixel;
      if (bits == 32) {
        pixel = le32(row + x * 4);
        anyAlpha = anyAlpha || (pixel >> 24) != 0;
      } else if (bits == 24) {
        // 24-bit pixels are blue, green, red bytes and get no alpha here; the mask pass gives them
        // one.
        pixel = row[x * 3] | row[x * 3 + 1] << 8 | row[x * 3 + 2] << 16;
      } else {
        const int perByte = 8 / bits;
        // The leftmost pixel sits in the high bits: at 4 bits, x=3 reads the low nibble of byte 1.
        const int shift = (perByte - 1 - x % perByte) * bits;
        const uint32_t index = (row[x / perByte] >> shift) & ((1u << bits) - 1);
        // Palette entries are blue, green, red and an unused byte, so the top byte is dropped; an
        // index past the palette gives black.
        pixel = index < paletteSize ? le32(data + paletteOffset + index * 4) & 0x00FFFFFFu : 0;
      }
      out.argb[static_cast<size_t>(y) * width + x] = pixel;
    }
  }
  // The mask is applied only when no 32-bit pixel had alpha.
  if (!anyAlpha) {
    for (int y = 0; y < height; ++y) {
      const uint8_t* mask = data + maskOffset + maskStride * (height - 1 - y);
      for (int x = 0; x < width; ++x) {
        uint32_t& pixel = out.argb[static_cast<size_t>(y) * width + x];
        // Mask bits run from the high bit, so x=9 tests 0x40 of byte 1; a set bit makes the pixel
        // 0, any other pixel gets alpha 0xFF.
        const bool transparent = (mask[x / 8] & (0x80 >> (x % 8))) != 0;
        pixel = transparent ? 0 : (pixel | 0xFF000000u);
      }
    }
  }
  return out;
}

}  // namespace

std::optional<IconPixels> decodeIconImage(const uint8_t* data, size_t size) {
  if (!data) return std::nullopt;
  if (size >= sizeof(kPngSignature) && std::memcmp(data, kPngSignature, sizeof(kPngSignature)) == 0)
    return decodePng(data, size);
  return decodeBitmap(data, size);
}

}  // namespace platform::user::icons
