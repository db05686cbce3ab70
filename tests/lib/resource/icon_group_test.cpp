// Icon groups compiled into the program: which image each size picks, and damaged groups and images.
#include <gtest/gtest.h>

#include <win/icon.h>

#include "resource/IconGroup.h"
#include "resource/ResourceBytes.h"

using s::resource::IconGroup;

namespace {

constexpr uint16_t kSizes = 7;
constexpr uint16_t kDamaged = 8;

// The colour (0x00RRGGBB) at the middle of the icon and its size, through the icon's own bitmaps.
struct Seen {
  int width = 0;
  int height = 0;
  uint32_t colour = 0;
};

Seen look(HICON icon) {
  Seen seen;
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return seen;
  DIBSECTION section{};
  if (GetObjectW(info.hbmColor, sizeof(section), &section) == static_cast<int>(sizeof(section))) {
    seen.width = section.dsBm.bmWidth;
    seen.height = section.dsBm.bmHeight;
    const auto* bits = static_cast<const uint32_t*>(section.dsBm.bmBits);
    seen.colour = bits[(seen.height / 2) * seen.width + seen.width / 2] & 0xFFFFFFu;
  }
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  return seen;
}

class IconGroupTest : public ::testing::Test {
 protected:
  void SetUp() override { group = IconGroup::acquire(); }
  void TearDown() override { group->release(); }
  IconGroup* group = nullptr;
};

}  // namespace

TEST_F(IconGroupTest, ReadsTheDirectoryOfTheGroup) {
  ASSERT_TRUE(group->load(nullptr, kSizes));
  ASSERT_EQ(group->getImageCount(), 5);
  const IconGroup::Image* second = group->getImage(1);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->width, 32);
  EXPECT_EQ(second->height, 32);
  EXPECT_EQ(second->bitCount, 8);
  EXPECT_EQ(group->getImage(3)->bitCount, 4);
  EXPECT_EQ(group->getImage(5), nullptr);
  EXPECT_EQ(group->getImage(-1), nullptr);
}

TEST_F(IconGroupTest, PicksTheImageByTheSizeRule) {
  ASSERT_TRUE(group->load(nullptr, kSizes));
  struct Case {
    int width, height;
    int expectedIndex;
    uint32_t colour;
    int side;
  };
  const Case cases[] = {
      {16, 16, 0, 0xFF0000, 16},  // exact size with 32 bits
      {32, 32, 2, 0x0000FF, 32},  // exact size with 32 bits, though an 8-bit image of that size comes first
      {64, 64, 4, 0xFF00FF, 64},  // the only image of the size, though it has 24 bits
      {40, 40, 2, 0x0000FF, 32},  // nearest area (1024 beats 2304), the 32-bit one of the two
      {24, 24, 0, 0xFF0000, 16},  // nearest area 256 against 1024
      {48, 48, 3, 0xFFFF00, 48},  // exact size, 4 bits
      {256, 256, 4, 0xFF00FF, 64},
      {1, 1, 0, 0xFF0000, 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(group->selectImage(c.width, c.height), c.expectedIndex) << c.width;
    HICON icon = group->makeIcon(c.width, c.height);
    ASSERT_NE(icon, nullptr) << c.width;
    Seen seen = look(icon);
    EXPECT_EQ(seen.width, c.side) << c.width;
    EXPECT_EQ(seen.height, c.side) << c.width;
    EXPECT_EQ(seen.colour, c.colour) << c.width;
    DestroyIcon(icon);
  }
}

TEST_F(IconGroupTest, AMissingGroupIsEmpty) {
  EXPECT_FALSE(group->load(nullptr, 999));
  EXPECT_EQ(group->getImageCount(), 0);
  EXPECT_EQ(group->selectImage(16, 16), -1);
  EXPECT_EQ(group->makeIcon(16, 16), nullptr);
}

TEST_F(IconGroupTest, ADamagedImageGivesNoIcon) {
  ASSERT_TRUE(group->load(nullptr, kDamaged));
  EXPECT_EQ(group->getImageCount(), 1);
  EXPECT_EQ(group->makeIcon(16, 16), nullptr);
}

TEST_F(IconGroupTest, ADamagedDirectoryIsRefused) {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  ASSERT_TRUE(s::resource::findResourceBytes(nullptr, RT_GROUP_ICON, MAKEINTRESOURCEW(kSizes), &bytes, &size));
  std::vector<uint8_t> whole(bytes, bytes + size);
  // Cut short anywhere, the directory no longer holds all the entries it counts.
  for (uint32_t length = 0; length < size; ++length) {
    EXPECT_FALSE(group->loadDirectory(nullptr, whole.data(), length)) << length;
    EXPECT_EQ(group->getImageCount(), 0);
  }
  struct Damage {
    size_t offset;
    uint8_t value;
  };
  for (Damage d : {Damage{0, 1}, Damage{2, 2}, Damage{4, 0}, Damage{4, 200}}) {
    std::vector<uint8_t> damaged = whole;
    damaged[d.offset] = d.value;
    EXPECT_FALSE(group->loadDirectory(nullptr, damaged.data(), size)) << d.offset;
  }
  // An entry naming an image the program does not have gives no icon.
  std::vector<uint8_t> stray = whole;
  stray[6 + 12] = 0xEE;
  stray[6 + 13] = 0xEE;
  ASSERT_TRUE(group->loadDirectory(nullptr, stray.data(), size));
  EXPECT_EQ(group->makeIcon(16, 16), nullptr);
}
