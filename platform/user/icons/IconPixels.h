// The picture of an icon as presenters and drawing take it: width x height pixels, rows top-down, each
// pixel 0xAARRGGBB with straight (not premultiplied) alpha, which is also the order of _NET_WM_ICON.
// iconPixels is the window system's way from an icon handle (as WM_SETICON stores it) to its picture.
#pragma once

#include <win/user.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::user::icons {

struct IconPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;

  uint32_t at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
};

// A copy of the icon's picture; nothing for a handle that is not a live icon. Safe from any thread.
std::optional<IconPixels> iconPixels(HICON icon);

// The picture resampled to width x height (each target pixel averages the source area it covers, in
// premultiplied colour, so shrinking keeps thin strokes); the same picture when the size is its own.
IconPixels resample(const IconPixels& source, int width, int height);

}  // namespace platform::user::icons
