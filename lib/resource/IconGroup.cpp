#include "resource/IconGroup.h"

#include <win/icon.h>

#include "base/thread/EasyPooler.h"
#include "resource/ResourceBytes.h"

namespace s::resource {

S_POOLED_IMPL(IconGroup, s::thread::EasyPooler::kDefaultLimit)

namespace {

// The directory: reserved word, type word (1 for icons), image count, then one 14-byte entry per
// image: width, height (0 meaning 256), colour count, reserved, planes, bit count, byte count and the
// image's resource id.
constexpr uint32_t kHeaderSize = 6;
constexpr uint32_t kEntrySize = 14;

uint16_t word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

int32_t side(uint8_t value) { return value == 0 ? 256 : value; }

// The colour depth of an entry: its bit count, or for old palette entries the depth its colour count
// implies.
int32_t depthOf(const uint8_t* entry) {
  int32_t bits = word(entry + 6);
  if (bits != 0) return bits;
  int32_t colours = entry[2];
  if (colours == 0) return 8;
  int32_t depth = 0;
  while ((1 << depth) < colours) ++depth;
  return depth;
}

int64_t distance(int64_t a, int64_t b) { return a > b ? a - b : b - a; }

}  // namespace

void IconGroup::reset() {
  module = nullptr;
  imageCount = 0;
}

bool IconGroup::load(HMODULE from, uint16_t id) {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  if (!findResourceBytes(from, RT_GROUP_ICON, MAKEINTRESOURCEW(id), &bytes, &size)) {
    reset();
    return false;
  }
  return loadDirectory(from, bytes, size);
}

bool IconGroup::loadDirectory(HMODULE from, const uint8_t* bytes, uint32_t size) {
  reset();
  if (!bytes || size < kHeaderSize || word(bytes) != 0 || word(bytes + 2) != 1) return false;
  const uint32_t count = word(bytes + 4);
  if (count == 0 || kHeaderSize + count * kEntrySize > size) return false;
  module = from;
  for (uint32_t i = 0; i < count && imageCount < kMaxImages; ++i) {
    const uint8_t* entry = bytes + kHeaderSize + i * kEntrySize;
    images[imageCount++] = Image{side(entry[0]), side(entry[1]), depthOf(entry), word(entry + 12)};
  }
  return true;
}

const IconGroup::Image* IconGroup::getImage(int32_t index) const {
  return index >= 0 && index < imageCount ? &images[index] : nullptr;
}

int32_t IconGroup::selectImage(int32_t width, int32_t height) const {
  for (int32_t i = 0; i < imageCount; ++i)
    if (images[i].width == width && images[i].height == height && images[i].bitCount == 32) return i;
  const int64_t area = static_cast<int64_t>(width) * height;
  int32_t best = -1;
  for (int32_t i = 0; i < imageCount; ++i) {
    if (best < 0) {
      best = i;
      continue;
    }
    const int64_t d = distance(static_cast<int64_t>(images[i].width) * images[i].height, area);
    const int64_t bestD = distance(static_cast<int64_t>(images[best].width) * images[best].height, area);
    if (d < bestD || (d == bestD && distance(images[i].bitCount, 32) < distance(images[best].bitCount, 32)))
      best = i;
  }
  return best;
}

HICON IconGroup::makeIcon(int32_t width, int32_t height) const {
  const Image* image = getImage(selectImage(width, height));
  if (!image) return nullptr;
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  if (!findResourceBytes(module, RT_ICON, MAKEINTRESOURCEW(image->id), &bytes, &size)) return nullptr;
  // The icon keeps the image's own size; who shows it smaller or larger scales it.
  return CreateIconFromResourceEx(const_cast<uint8_t*>(bytes), size, TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
}

}  // namespace s::resource
