// Icons made from the icon images that the executable carries.
#include <win/error.h>
#include <win/icon.h>

#include "user/icons/IconImage.h"
#include "user/icons/IconStore.h"

using platform::user::icons::Icon;
using platform::user::icons::IconStore;

HICON WINAPI CreateIconFromResourceEx(LPBYTE bits, DWORD size, BOOL isIcon, DWORD version, int width, int height,
                                      UINT flags) {
  // Only the resource format versions 0x00030000 and 0x00020000 are accepted.
  if (!bits || (version != 0x00030000 && version != 0x00020000)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // A cursor's image starts with its hot spot.
  DWORD hotX = 0, hotY = 0;
  if (!isIcon) {
    if (size < 4) {
      SetLastError(ERROR_INVALID_DATA);
      return nullptr;
    }
    // The hot spot is two little-endian 16-bit values, x then y, and the image itself starts after
    // them.
    hotX = bits[0] | bits[1] << 8;
    hotY = bits[2] | bits[3] << 8;
    bits += 4;
    size -= 4;
  }
  auto picture = platform::user::icons::decodeIconImage(bits, size);
  if (!picture) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  // A zero size takes SM_CXICON or SM_CYICON under LR_DEFAULTSIZE, otherwise the image's own size.
  if (width == 0) width = (flags & LR_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : picture->width;
  if (height == 0) height = (flags & LR_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : picture->height;
  if (width < 0 || height < 0 || width > platform::user::icons::kMaxIconSize ||
      height > platform::user::icons::kMaxIconSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto icon = std::make_unique<Icon>();
  icon->isIcon = isIcon != FALSE;
  icon->pixels = platform::user::icons::resample(*picture, width, height);
  // A cursor's hot spot scales with the picture: 10 in a 32-wide image resampled to 48 becomes
  // 10*48/32 = 15; the decoder never yields width 0, so the division is defined.
  icon->hotX = isIcon ? static_cast<DWORD>(width / 2) : hotX * width / picture->width;
  icon->hotY = isIcon ? static_cast<DWORD>(height / 2) : hotY * height / picture->height;
  HICON handle = IconStore::instance().add(std::move(icon));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}
