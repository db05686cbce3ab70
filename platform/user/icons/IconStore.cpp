/*
 * Keeps the process's icons in a handle table guarded by one mutex, which each store call holds
 * for its whole body. Handles are the table's values cast to HICON, and valueOf turns a handle
 * back into a value. Readers get a copy of the icon, so they work without the lock and are
 * unaffected by a later destroy. resample is the area-averaging filter the icon calls use to fit
 * pictures to a requested size.
 */
#include "user/icons/IconStore.h"

#include <algorithm>

namespace platform::user::icons {

namespace {

uint32_t valueOf(HICON icon) {
  uintptr_t v = reinterpret_cast<uintptr_t>(icon);
  // A value wider than 32 bits becomes 0 rather than being truncated onto another handle's value.
  return v > 0xFFFFFFFFu ? 0 : static_cast<uint32_t>(v);
}

}  // namespace

IconStore& IconStore::instance() {
  // Allocated once and never deleted, so the store stays usable while static objects are destroyed
  // at exit.
  static IconStore* store = new IconStore();
  return *store;
}

HICON IconStore::add(std::unique_ptr<Icon> icon) {
  std::lock_guard lock(mutex_);
  return reinterpret_cast<HICON>(static_cast<uintptr_t>(table_.add(std::move(icon))));
}

bool IconStore::destroy(HICON icon) {
  std::lock_guard lock(mutex_);
  return table_.remove(valueOf(icon)) != nullptr;
}

std::optional<Icon> IconStore::copy(HICON icon) const {
  std::lock_guard lock(mutex_);
  const Icon* found = table_.find(valueOf(icon));
  if (!found) return std::nullopt;
  return *found;
}

size_t IconStore::count() const {
  std::lock_guard lock(mutex_);
  return table_.size();
}

std::optional<IconPixels> iconPixels(HICON icon) {
  std::optional<Icon> found = IconStore::instance().copy(icon);
  if (!found) return std::nullopt;
  // The pixels are moved out of the private copy instead of being copied again.
  return std::move(found->pixels);
}

IconPixels resample(const IconPixels& source, int width, int height) {
  if (width == source.width && height == source.height) return source;
  IconPixels out;
  // Non-positive sizes or an empty source give an empty 0x0 picture.
  if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return out;
  out.width = width;
  out.height = height;
  out.argb.resize(static_cast<size_t>(width) * height);
  // Each target pixel covers an sx by sy box of the source; a source pixel weighs by the area of
  // its overlap with that box, so halving both sides averages 2x2 pixels.
  const double sx = static_cast<double>(source.width) / width;
  const double sy = static_cast<double>(source.height) / height;
  for (int y = 0; y < height; ++y) {
    const double top = y * sy, bottom = (y + 1) * sy;
    for (int x = 0; x < width; ++x) {
      const double left = x * sx, right = (x + 1) * sx;
      double a = 0, r = 0, g = 0, b = 0, area = 0;
      for (int v = static_cast<int>(top); v < source.height && v < bottom; ++v) {
        const double h = std::min<double>(v + 1, bottom) - std::max<double>(v, top);
        for (int u = static_cast<int>(left); u < source.width && u < right; ++u) {
          const double weight = h * (std::min<double>(u + 1, right) - std::max<double>(u, left));
          const uint32_t p = source.at(u, v);
          // Colour is weighted by alpha, so transparent pixels add no colour: averaging opaque red
          // 0xFFFF0000 with 0 gives a=1, r=255, area 2, hence 0x80FF0000.
          const double alpha = (p >> 24) / 255.0;
          a += weight * alpha;
          r += weight * alpha * ((p >> 16) & 0xFF);
          g += weight * alpha * ((p >> 8) & 0xFF);
          b += weight * alpha * (p & 0xFF);
          area += weight;
        }
      }
      uint32_t pixel = 0;
      // A box with no alpha stays 0, which also avoids dividing by a zero alpha sum.
      if (area > 0 && a > 0) {
        auto channel = [](double value) { return static_cast<uint32_t>(std::clamp(value + 0.5, 0.0, 255.0)); };
        pixel = channel(a / area * 255.0) << 24 | channel(r / a) << 16 | channel(g / a) << 8 | channel(b / a);
      }
      out.argb[static_cast<size_t>(y) * width + x] = pixel;
    }
  }
  return out;
}

}  // namespace platform::user::icons
