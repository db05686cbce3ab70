/*
 * Wraps one GDI section of 32-bit bottom-up pixels: create makes it after deleting any earlier
 * one, and reset, also run by the destructor, deletes it and clears the handle and bits together.
 */
#include "image/bmp/win/Bitmap.h"

#include "base/thread/EasyPooler.h"

namespace s::image::bmp::win {

S_POOLED_IMPL(Bitmap, s::thread::EasyPooler::kDefaultLimit)

Bitmap::~Bitmap() { reset(); }

bool Bitmap::create(int32_t w, int32_t h) {
  // Clearing first means a refused size or a failed call leaves no section behind.
  reset();
  if (w <= 0 || h <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;  // positive: bottom-up rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* memory = nullptr;
  handle = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
  if (!handle) return false;
  bits = static_cast<uint8_t*>(memory);
  return true;
}

void Bitmap::reset() {
  if (handle) DeleteObject(handle);
  handle = nullptr;
  bits = nullptr;
}

}  // namespace s::image::bmp::win
