// Reads one icon image as the executable carries it: a bitmap header whose height counts the colour
// rows and the mask rows together, the palette, the colour rows bottom-up and the 1-bit mask rows; or
// a whole PNG picture. Every size and offset is checked against the data, so truncated or damaged
// data gives no picture instead of reading past its end.
#pragma once

#include "user/icons/IconPixels.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform::user::icons {

// Icons larger than this in either direction are refused as damaged.
constexpr int kMaxIconSize = 1024;

std::optional<IconPixels> decodeIconImage(const uint8_t* data, size_t size);

}  // namespace platform::user::icons
