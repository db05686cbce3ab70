// Icons made from bitmaps and from icon images, their pictures as the display reads them, and drawing.
#include <gtest/gtest.h>

#include <win/error.h>
#include <win/icon.h>

#include "platform/support/DibSection.h"
#include "platform/support/UiSupport.h"
#include "platform/user/TestWindow.h"
#include "user/icons/IconPixels.h"

#include <cstring>
#include <vector>

using platform::user::icons::iconPixels;
using platform::user::icons::IconPixels;
using testsupport::makeDibSection;

namespace {

// One icon image as the executable carries it: header with the doubled height, palette, colour rows
// bottom-up, then the 1-bit mask rows. `rows` are the colour values top-down (palette indexes for 8
// bits), `mask` the transparent pixels top-down.
std::vector<uint8_t> iconImage(int width, int height, int bits, const std::vector<uint32_t>& rows,
                               const std::vector<bool>& mask, const std::vector<uint32_t>& palette = {}) {
  // The 40-byte header starts zeroed, so every field not written below (compression at 16, image
  // size, resolutions, colour counts) stays zero; put32 writes each value low byte first.
  std::vector<uint8_t> out(40);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(0, 40);
  put32(4, static_cast<uint32_t>(width));
  // A 2-pixel-high image stores 4 here, because the mask rows follow the colour rows in the same
  // block.
  put32(8, static_cast<uint32_t>(height * 2));
  // Planes at offset 12 and bit count at 14 are 16-bit fields; only their low byte is set, the
  // high byte stays zero.
  out[12] = 1;
  out[14] = static_cast<uint8_t>(bits);
  // The palette count at offset 32 is zero for the 32-bit images, so no entries follow the header
  // for them.
  put32(32, static_cast<uint32_t>(palette.size()));
  for (uint32_t colour : palette)
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(colour >> (8 * i)));
  // Rows are padded to whole 32-bit words: 3 pixels at 8 bits need (24 + 31) / 32 = 1 word, 4
  // bytes; 5 pixels at 32 bits need 20 bytes.
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  // Walking y from the last row down writes the colour rows bottom-up, while `rows` is read
  // top-down by y * width + x.
  for (int y = height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride);
    for (int x = 0; x < width; ++x) {
      uint32_t v = rows[static_cast<size_t>(y) * width + x];
      // memcpy copies the value in host byte order; other bit depths than 32 and 8 leave the row
      // zero.
      if (bits == 32) std::memcpy(&row[x * 4], &v, 4);
      if (bits == 8) row[x] = static_cast<uint8_t>(v);
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  // One bit per pixel, padded to whole words: any width up to 32 gives a 4-byte mask row.
  const size_t maskStride = ((static_cast<size_t>(width) + 31) / 32) * 4;
  for (int y = height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskStride);
    for (int x = 0; x < width; ++x)
      if (mask[static_cast<size_t>(y) * width + x]) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// With width and height both zero the tests expect the image's own size back; non-zero values ask
// for a resampled picture.
HICON fromImage(std::vector<uint8_t>& data, int width = 0, int height = 0) {
  return CreateIconFromResourceEx(data.data(), static_cast<DWORD>(data.size()), TRUE, 0x00030000, width, height,
                                  LR_DEFAULTCOLOR);
}

// A 2 x 2 PNG picture: opaque red, half-transparent green / transparent blue, opaque white.
const uint8_t kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d, 0x24, 0x00, 0x00, 0x00, 0x14, 0x49,
    0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x08, 0x1b, 0x18, 0xc0, 0x34, 0x10, 0x00, 0x00,
    0x3f, 0xd7, 0x08, 0x79, 0x8f, 0x13, 0x8a, 0x8a, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60,
    0x82};

// The same four pixels as the PNG, in ARGB top-down order with alpha in the top byte: 0xFF opaque,
// 0x80 half, 0x00 transparent.
const std::vector<uint32_t> kQuarters = {0xFFFF0000u, 0x8000FF00u, 0x000000FFu, 0xFFFFFFFFu};

}  // namespace

TEST(CreateIconIndirect, KeepsTheColourBitmapsAlphaAndGetIconInfoGivesItBack) {
  uint32_t* bits = nullptr;
  HBITMAP colour = makeDibSection(nullptr, 2, 2, &bits);
  std::memcpy(bits, kQuarters.data(), 16);
  // Only a colour bitmap is given, with no mask, so transparency has to come from the colour
  // bitmap's alpha.
  ICONINFO info{TRUE, 0, 0, nullptr, colour};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  // The icon keeps its own copy: changing the bitmap afterwards changes nothing.
  bits[0] = 0;
  // Deleting the source bitmap before reading the icon shows the icon does not depend on it.
  DeleteObject(colour);

  auto pixels = iconPixels(icon);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->width, 2);
  EXPECT_EQ(pixels->height, 2);
  EXPECT_EQ(pixels->argb, kQuarters);

  ICONINFO back{};
  ASSERT_TRUE(GetIconInfo(icon, &back));
  EXPECT_TRUE(back.fIcon);
  DIBSECTION section{};
  // GetObjectW fills the whole DIBSECTION only for a DIB section, so these asserts prove both
  // bitmaps handed back are sections with readable bits.
  ASSERT_EQ(GetObjectW(back.hbmColor, sizeof(section), &section), static_cast<int>(sizeof(section)));
  const auto* colours = static_cast<const uint32_t*>(section.dsBm.bmBits);
  ASSERT_EQ(GetObjectW(back.hbmMask, sizeof(section), &section), static_cast<int>(sizeof(section)));
  const auto* mask = static_cast<const uint32_t*>(section.dsBm.bmBits);
  // Both are top-down sections, so their rows read in picture order.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(colours[i], kQuarters[i]) << i;
    // The mask is derived from alpha: only the transparent blue pixel (index 2, alpha 0) is white
    // in the mask, while the half-transparent green (alpha 0x80) counts as opaque there and gets
    // 0.
    EXPECT_EQ(mask[i] & 0xFFFFFFu, i == 2 ? 0xFFFFFFu : 0u) << i;
  }
  // The bitmaps GetIconInfo hands back belong to the caller, who deletes them.
  DeleteObject(back.hbmColor);
  DeleteObject(back.hbmMask);

  EXPECT_TRUE(DestroyIcon(icon));
  EXPECT_FALSE(iconPixels(icon));
  // Clearing the error first proves ERROR_INVALID_ICON_HANDLE comes from this second DestroyIcon
  // on the already destroyed handle.
  SetLastError(0);
  EXPECT_FALSE(DestroyIcon(icon));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_ICON_HANDLE));
  EXPECT_FALSE(GetIconInfo(icon, &back));
}

// The colour pixels carry zero alpha, so the separate mask decides: mask 0 keeps 0x112233 and
// makes it opaque as 0xFF112233, while a white mask pixel turns 0x445566 into fully transparent 0.
TEST(CreateIconIndirect, WithoutAlphaTheMaskMakesPixelsTransparent) {
  uint32_t* colourBits = nullptr;
  uint32_t* maskBits = nullptr;
  HBITMAP colour = makeDibSection(nullptr, 2, 1, &colourBits);
  HBITMAP mask = makeDibSection(nullptr, 2, 1, &maskBits);
  colourBits[0] = 0x00112233u;
  colourBits[1] = 0x00445566u;
  maskBits[0] = 0x00000000u;
  maskBits[1] = 0x00FFFFFFu;
  ICONINFO info{TRUE, 0, 0, mask, colour};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  auto pixels = iconPixels(icon);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->argb, (std::vector<uint32_t>{0xFF112233u, 0u}));
  DestroyIcon(icon);
  DeleteObject(colour);
  DeleteObject(mask);
}

TEST(CreateIconIndirect, RefusesAMissingColourBitmapOrAMaskOfAnotherSize) {
  uint32_t* bits = nullptr;
  HBITMAP colour = makeDibSection(nullptr, 2, 2, &bits);
  // The mask is 3 x 2 against a 2 x 2 colour bitmap; reusing `bits` for its pointer is harmless
  // because neither bitmap's pixels are written.
  HBITMAP mask = makeDibSection(nullptr, 3, 2, &bits);
  ICONINFO noColour{TRUE, 0, 0, mask, nullptr};
  ICONINFO mismatch{TRUE, 0, 0, mask, colour};
  SetLastError(0);
  // Only this refusal has its error code checked; the mismatched size and the null pointer are
  // checked for a null result alone.
  EXPECT_EQ(CreateIconIndirect(&noColour), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_EQ(CreateIconIndirect(&mismatch), nullptr);
  EXPECT_EQ(CreateIconIndirect(nullptr), nullptr);
  DeleteObject(colour);
  DeleteObject(mask);
}

TEST(DrawIconEx, BlendsByAlphaAndStretches) {
  HDC dc = CreateCompatibleDC(nullptr);
  uint32_t* target = nullptr;
  // The target is 6 pixels wide, so target[y * 6 + x] is pixel (x, y): target[6] is (0, 1).
  HBITMAP section = makeDibSection(dc, 6, 4, &target);
  HGDIOBJ old = SelectObject(dc, section);
  RECT all{0, 0, 6, 4};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

  std::vector<uint8_t> image = iconImage(2, 2, 32, kQuarters, {false, false, false, false});
  HICON icon = fromImage(image);
  ASSERT_NE(icon, nullptr);
  // Width and height 0 draw the icon at its own 2 x 2 size.
  ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
  // The target's top byte is not compared, so only the RGB bits are masked in.
  EXPECT_EQ(target[0] & 0xFFFFFFu, 0xFF0000u);  // opaque red replaces white
  // Half-transparent green over white: green full, red and blue about half.
  uint32_t mixed = target[1];
  // Red over white with green at alpha 0x80: 255 * (255 - 128) / 255 = 127, hence the tolerance of
  // 2.
  EXPECT_NEAR(static_cast<int>((mixed >> 16) & 0xFF), 127, 2);
  EXPECT_EQ((mixed >> 8) & 0xFF, 0xFFu);
  // Pixel (0, 1) is the icon's bottom-left, the fully transparent blue.
  EXPECT_EQ(target[6] & 0xFFFFFFu, 0xFFFFFFu);  // transparent blue leaves white

  // Stretched to 4 x 4 at (2, 0): each pixel becomes a 2 x 2 block.
  ASSERT_TRUE(DrawIconEx(dc, 2, 0, icon, 4, 4, 0, nullptr, DI_NORMAL));
  // The red block covers x 2..3 and y 0..1: target[2] is (2, 0) and target[9] is (3, 1), its far
  // corner.
  EXPECT_EQ(target[2] & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(target[6 + 3] & 0xFFFFFFu, 0xFF0000u);
  // target[23] is (5, 3), the far corner of the white block covering x 4..5 and y 2..3.
  EXPECT_EQ(target[3 * 6 + 5] & 0xFFFFFFu, 0xFFFFFFu);

  // With a brush the area is filled first, so the transparent pixel shows the brush.
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // Drawn again at (0, 0), the 2 x 2 area is first filled black, so pixel (0, 1), under
  // transparent blue, now reads black instead of white.
  ASSERT_TRUE(DrawIconEx(dc, 0, 0, icon, 0, 0, 0, black, DI_NORMAL));
  EXPECT_EQ(target[6] & 0xFFFFFFu, 0u);

  EXPECT_FALSE(DrawIconEx(dc, 0, 0, nullptr, 0, 0, 0, nullptr, DI_NORMAL));
  DestroyIcon(icon);
  // The section is selected out before deletion, since GDI does not delete a bitmap still selected
  // into a DC.
  SelectObject(dc, old);
  DeleteObject(section);
  DeleteDC(dc);
}

TEST(CreateIconFromResourceEx, ReadsThirtyTwoBitImagesWithAlpha) {
  // The mask marks only the pixel whose alpha is already zero, and the colours come back exactly,
  // the half-transparent green keeping its 0x80 alpha.
  std::vector<uint8_t> image = iconImage(2, 2, 32, kQuarters, {false, false, true, false});
  HICON icon = fromImage(image);
  ASSERT_NE(icon, nullptr);
  auto pixels = iconPixels(icon);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->argb, kQuarters);
  DestroyIcon(icon);
}

TEST(CreateIconFromResourceEx, ReadsPaletteImagesWithTheirMask) {
  // Palette index 1 is 0x00ABCDEF and index 0 is black; palette colours become opaque (0xFF in the
  // top byte) unless masked, so the masked third pixel reads 0.
  std::vector<uint8_t> image =
      iconImage(3, 1, 8, {1, 0, 1}, {false, false, true}, {0x00000000u, 0x00ABCDEFu});
  HICON icon = fromImage(image);
  ASSERT_NE(icon, nullptr);
  auto pixels = iconPixels(icon);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->argb, (std::vector<uint32_t>{0xFFABCDEFu, 0xFF000000u, 0u}));
  DestroyIcon(icon);
}

TEST(CreateIconFromResourceEx, ReadsPngImages) {
  std::vector<uint8_t> data(std::begin(kPng), std::end(kPng));
  HICON icon = fromImage(data);
  ASSERT_NE(icon, nullptr);
  auto pixels = iconPixels(icon);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->argb, kQuarters);
  DestroyIcon(icon);
}

TEST(CreateIconFromResourceEx, ResamplesToTheAskedSize) {
  // A 4 x 4 picture whose left half is opaque black and right half opaque white, shrunk to 2 x 2 and
  // to 1 x 1, where everything averages to grey.
  std::vector<uint32_t> rows(16);
  // i % 4 is the column: columns 0 and 1 are black, 2 and 3 white, the same in every row.
  for (int i = 0; i < 16; ++i) rows[i] = (i % 4) < 2 ? 0xFF000000u : 0xFFFFFFFFu;
  std::vector<uint8_t> image = iconImage(4, 4, 32, rows, std::vector<bool>(16, false));
  HICON half = fromImage(image, 2, 2);
  HICON one = fromImage(image, 1, 1);
  ASSERT_NE(half, nullptr);
  ASSERT_NE(one, nullptr);
  // Each 2 x 2 output pixel covers one uniform 2 x 2 block of the source, so black and white stay
  // pure.
  EXPECT_EQ(iconPixels(half)->argb, (std::vector<uint32_t>{0xFF000000u, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu}));
  uint32_t grey = iconPixels(one)->argb.at(0);
  EXPECT_EQ(grey >> 24, 0xFFu);
  // The single pixel averages 8 black and 8 white pixels, 127.5 in each channel, hence 128 within
  // 1.
  EXPECT_NEAR(static_cast<int>(grey & 0xFF), 128, 1);
  DestroyIcon(half);
  DestroyIcon(one);
}

TEST(CreateIconFromResourceEx, TruncatedDataGivesNoIcon) {
  // 5 x 3 at 32 bits: 40 header bytes, 3 rows of 20 colour bytes and 3 mask rows of 4 bytes, 112
  // in all; every shorter prefix must fail.
  std::vector<uint8_t> image = iconImage(5, 3, 32, std::vector<uint32_t>(15, 0xFF102030u), std::vector<bool>(15));
  for (size_t length = 0; length < image.size(); ++length) {
    std::vector<uint8_t> cut(image.begin(), image.begin() + static_cast<long>(length));
    SetLastError(0);
    EXPECT_EQ(CreateIconFromResourceEx(cut.data(), static_cast<DWORD>(cut.size()), TRUE, 0x00030000, 0, 0, 0),
              nullptr)
        << length;
    // For an empty buffer only the null result is checked, not the error code.
    if (length > 0) {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA)) << length;
    }
  }
  // Cut anywhere up to the end of its pixel data; the closing 12-byte IEND chunk carries no picture.
  for (size_t length = 0; length < sizeof(kPng) - 12; ++length) {
    std::vector<uint8_t> cut(kPng, kPng + length);
    EXPECT_EQ(fromImage(cut), nullptr) << length;
  }
}

TEST(CreateIconFromResourceEx, DamagedHeadersGiveNoIcon) {
  struct Damage {
    const char* what;
    size_t offset;
    uint32_t value;
  };
  const Damage damages[] = {
      {"header size too small", 0, 12},       {"header size past the end", 0, 100000},
      {"zero width", 4, 0},                   {"negative width", 4, 0xFFFFFFFEu},
      {"huge width", 4, 0x7FFFFFFFu},         {"odd double height", 8, 5},
      {"zero height", 8, 0},                  {"huge height", 8, 0x7FFFFFF0u},
      {"two planes", 12, 2},                  {"seven bits", 14, 7},
      {"compressed", 16, 1},                  {"palette larger than its bits allow", 32, 300},
  };
  for (const Damage& d : damages) {
    // A fresh 8-bit image each time, so each case damages exactly one field.
    std::vector<uint8_t> image = iconImage(2, 2, 8, {0, 1, 1, 0}, std::vector<bool>(4), {0, 0xFFFFFF});
    // Planes and bit count are written as single bytes, the other fields as four little-endian
    // bytes; 5 as the stored height is odd, so it cannot be twice a whole height, and 300 palette
    // entries exceed the 256 that 8 bits can index.
    if (d.offset == 12 || d.offset == 14)
      image[d.offset] = static_cast<uint8_t>(d.value);
    else
      for (int i = 0; i < 4; ++i) image[d.offset + i] = static_cast<uint8_t>(d.value >> (8 * i));
    EXPECT_EQ(fromImage(image), nullptr) << d.what;
  }
  // A damaged PNG body: its checksum no longer matches.
  std::vector<uint8_t> png(std::begin(kPng), std::end(kPng));
  png[45] ^= 0x55;
  EXPECT_EQ(fromImage(png), nullptr);
  // A null pointer with a non-zero length gives no icon.
  EXPECT_EQ(CreateIconFromResourceEx(nullptr, 10, TRUE, 0x00030000, 0, 0, 0), nullptr);
}

TEST(WindowIcon, ThePictureOfAWindowsIconIsReachableFromTheHandleItKeeps) {
  std::vector<uint8_t> image = iconImage(2, 2, 32, kQuarters, {false, false, false, false});
  HICON big = fromImage(image);
  // The small icon is the same image resampled to 1 x 1, so the two handles carry pictures of
  // different widths.
  HICON small = fromImage(image, 1, 1);
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  testsupport::TestWindow window;
  HWND handle = window.create(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
  ASSERT_NE(handle, nullptr);
  SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  SendMessageW(handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  // WM_GETICON answers with the very handle WM_SETICON stored.
  auto kept = reinterpret_cast<HICON>(SendMessageW(handle, WM_GETICON, ICON_BIG, 0));
  ASSERT_EQ(kept, big);
  auto pixels = iconPixels(kept);
  ASSERT_TRUE(pixels);
  EXPECT_EQ(pixels->argb, kQuarters);
  auto smallPixels = iconPixels(reinterpret_cast<HICON>(SendMessageW(handle, WM_GETICON, ICON_SMALL, 0)));
  ASSERT_TRUE(smallPixels);
  EXPECT_EQ(smallPixels->width, 1);
  DestroyWindow(handle);
  DestroyIcon(big);
  DestroyIcon(small);
}

TEST(WindowIcon, TheDisplayShowsTheSmallAndLargeIconsOfATopLevelWindow) {
  uisupport::HeadlessDisplay* display = uisupport::openHeadless();
  std::vector<uint8_t> image = iconImage(2, 2, 32, kQuarters, {false, false, false, false});
  HICON big = fromImage(image);
  HICON small = fromImage(image, 1, 1);
  testsupport::TestWindow window;
  HWND handle = window.create(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
  ASSERT_NE(handle, nullptr);
  SendMessageW(handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
  SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
  // The display identifies windows by the handle's value as an integer.
  auto state = display->window(reinterpret_cast<uintptr_t>(handle));
  ASSERT_TRUE(state);
  ASSERT_EQ(state->icons.size(), 2u);
  // Both pictures reach the display, in whichever order it keeps them.
  const auto& large = state->icons[0].width == 2 ? state->icons[0] : state->icons[1];
  const auto& little = state->icons[0].width == 2 ? state->icons[1] : state->icons[0];
  EXPECT_EQ(large.width, 2);
  EXPECT_EQ(little.width, 1);
  EXPECT_EQ(large.pixels, kQuarters);
  // Taking the icons away leaves the window without a picture.
  SendMessageW(handle, WM_SETICON, ICON_SMALL, 0);
  SendMessageW(handle, WM_SETICON, ICON_BIG, 0);
  state = display->window(reinterpret_cast<uintptr_t>(handle));
  ASSERT_TRUE(state);
  EXPECT_TRUE(state->icons.empty());
  DestroyWindow(handle);
  // The icons are destroyed only after the window is gone.
  DestroyIcon(big);
  DestroyIcon(small);
}
