// Icons made from bitmaps, their bitmaps handed back, and icons drawn into device contexts.
#include <win/error.h>
#include <win/icon.h>

#include "gdi/Bitmap.h"
#include "gdi/DeviceContext.h"
#include "gdi/GdiObjects.h"
#include "user/icons/IconStore.h"

#include <pixman.h>

#include <cstring>

using platform::gdi::Bitmap;
using platform::gdi::DeviceContext;
using platform::gdi::GdiKind;
using platform::gdi::GdiObjects;
using platform::gdi::Region;
using platform::user::icons::Icon;
using platform::user::icons::IconPixels;
using platform::user::icons::IconStore;

namespace {

GdiObjects& objects() { return GdiObjects::instance(); }

// Looks the handle up as a bitmap kind among the shared GDI objects; readBitmaps calls it with the
// GDI mutex held.
Bitmap* bitmapOf(HBITMAP handle) { return objects().get<Bitmap>(handle, GdiKind::bitmap); }

// The picture of a colour bitmap with its mask. The fourth byte of each pixel is its alpha when any
// pixel has one; otherwise a mask pixel that is not black makes the pixel transparent, and without a
// mask the picture is opaque.
bool readBitmaps(HBITMAP colorHandle, HBITMAP maskHandle, IconPixels& out) {
  // Both bitmaps are read under the GDI objects' mutex, which stays held until the copy is done.
  std::lock_guard lock(objects().mutex());
  Bitmap* color = bitmapOf(colorHandle);
  Bitmap* mask = maskHandle ? bitmapOf(maskHandle) : nullptr;
  // A mask handle that is given must resolve to a bitmap with a surface; a null mask handle is
  // allowed and means no mask.
  if (!color || !color->surface || (maskHandle && (!mask || !mask->surface))) return false;
  const int width = color->surface->width(), height = color->surface->height();
  // The mask is read pixel for pixel alongside the colour rows, so differing sizes are refused
  // rather than read out of range.
  if (mask && (mask->surface->width() != width || mask->surface->height() != height)) return false;
  out.width = width;
  out.height = height;
  out.argb.resize(static_cast<size_t>(width) * height);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = color->surface->row(y);
    for (int x = 0; x < width; ++x) {
      out.argb[static_cast<size_t>(y) * width + x] = row[x];
      // Any nonzero top byte means the colour bitmap carries alpha; one pixel such as 0x80FFFFFF
      // among zeros is enough to skip the mask pass.
      anyAlpha = anyAlpha || (row[x] >> 24) != 0;
    }
  }
  // With alpha present the pixels are kept exactly as read and the mask is ignored.
  if (anyAlpha) return true;
  for (int y = 0; y < height; ++y) {
    const uint32_t* maskRow = mask ? mask->surface->row(y) : nullptr;
    for (int x = 0; x < width; ++x) {
      // Only the low 24 colour bits of a mask pixel count; a transparent pixel becomes 0 entirely
      // and any other gets alpha 0xFF, so 0x00123456 becomes 0xFF123456.
      bool transparent = maskRow && (maskRow[x] & 0x00FFFFFFu) != 0;
      uint32_t& pixel = out.argb[static_cast<size_t>(y) * width + x];
      pixel = transparent ? 0 : (pixel | 0xFF000000u);
    }
  }
  return true;
}

// A top-down 32-bit DIB section filled row by row from `pixel` (x, y).
template <typename PixelAt>
HBITMAP makeBitmap(int width, int height, PixelAt pixel) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height makes the DIB top-down like IconPixels, and at 32 bits a row is exactly
  // width*4 bytes, so the flat index y*width+x needs no padding.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  // No device context is passed; at 32 bits with DIB_RGB_COLORS the bitmap has no colour table.
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return nullptr;
  auto* rows = static_cast<uint32_t*>(bits);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) rows[static_cast<size_t>(y) * width + x] = pixel(x, y);
  return bitmap;
}

// The picture as a premultiplied pixman image, which composites over a surface by its alpha.
pixman_image_t* premultiplied(const IconPixels& pixels, std::vector<uint32_t>& storage, bool opaque) {
  storage.resize(pixels.argb.size());
  for (size_t i = 0; i < storage.size(); ++i) {
    uint32_t p = pixels.argb[i];
    // Opaque forces alpha 255, which leaves each channel unchanged because (c*255+127)/255 is c.
    uint32_t a = opaque ? 255 : p >> 24;
    // Each channel is scaled by alpha/255 with rounding: alpha 128 on red 255 gives
    // (255*128+127)/255 = 128.
    auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
    storage[i] = a << 24 | scale((p >> 16) & 0xFF) << 16 | scale((p >> 8) & 0xFF) << 8 | scale(p & 0xFF);
  }
  // Pixman wraps storage without copying it, so the caller keeps storage alive until the image is
  // unreferenced; the stride is width*4 bytes.
  return pixman_image_create_bits(PIXMAN_a8r8g8b8, pixels.width, pixels.height, storage.data(), pixels.width * 4);
}

}  // namespace

HICON WINAPI CreateIconIndirect(PICONINFO info) {
  // A colour bitmap is required; a mask alone is refused.
  if (!info || !info->hbmColor) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto icon = std::make_unique<Icon>();
  if (!readBitmaps(info->hbmColor, info->hbmMask, icon->pixels)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Icons put their hot spot at the centre of the picture, (16,16) for 32x32; cursors keep the hot
  // spot given in info.
  icon->isIcon = info->fIcon != FALSE;
  icon->hotX = icon->isIcon ? static_cast<DWORD>(icon->pixels.width / 2) : info->xHotspot;
  icon->hotY = icon->isIcon ? static_cast<DWORD>(icon->pixels.height / 2) : info->yHotspot;
  // The store takes ownership of the icon; a null handle means its table had no room.
  HICON handle = IconStore::instance().add(std::move(icon));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

BOOL WINAPI DestroyIcon(HICON icon) {
  // Unknown or already destroyed handles fail with ERROR_INVALID_ICON_HANDLE.
  if (IconStore::instance().destroy(icon)) return TRUE;
  SetLastError(ERROR_INVALID_ICON_HANDLE);
  return FALSE;
}

BOOL WINAPI GetIconInfo(HICON handle, PICONINFO info) {
  // The icon is copied out of the store, so no store lock is held while the bitmaps are made.
  std::optional<Icon> icon = IconStore::instance().copy(handle);
  if (!icon) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  // The handle is checked first, so a bad handle reports ERROR_INVALID_ICON_HANDLE even when info
  // is null.
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const IconPixels& p = icon->pixels;
  // Each call makes two new bitmaps that go to the caller through info; the icon itself keeps only
  // its pixels.
  HBITMAP color = makeBitmap(p.width, p.height, [&](int x, int y) { return p.at(x, y); });
  // The mask is white (0x00FFFFFF) where alpha is 0 and black elsewhere, and is made only once the
  // colour bitmap exists.
  HBITMAP mask = color ? makeBitmap(p.width, p.height,
                                    [&](int x, int y) { return (p.at(x, y) >> 24) == 0 ? 0x00FFFFFFu : 0u; })
                       : nullptr;
  if (!color || !mask) {
    // When only the mask failed, the colour bitmap is deleted so no bitmap outlives the failed
    // call.
    if (color) DeleteObject(color);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  info->fIcon = icon->isIcon ? TRUE : FALSE;
  info->xHotspot = icon->hotX;
  info->yHotspot = icon->hotY;
  info->hbmColor = color;
  info->hbmMask = mask;
  return TRUE;
}

// The step argument is unused; a given background brush fills the whole destination rectangle
// before the icon is drawn.
BOOL WINAPI DrawIconEx(HDC dcHandle, int x, int y, HICON handle, int width, int height, UINT, HBRUSH background,
                       UINT flags) {
  std::optional<Icon> icon = IconStore::instance().copy(handle);
  if (!icon) {
    SetLastError(ERROR_INVALID_ICON_HANDLE);
    return FALSE;
  }
  // Flags carrying neither DI_MASK nor DI_IMAGE draw both, as DI_NORMAL does.
  if ((flags & DI_NORMAL) == 0) flags |= DI_NORMAL;
  // A zero width takes SM_CXICON under DI_DEFAULTSIZE and otherwise the icon's own width; height
  // follows the same rule.
  if (width == 0) width = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CXICON) : icon->pixels.width;
  if (height == 0) height = (flags & DI_DEFAULTSIZE) ? GetSystemMetrics(SM_CYICON) : icon->pixels.height;
  if (width < 0 || height < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (background) {
    RECT area{x, y, x + width, y + height};
    if (!FillRect(dcHandle, &area, background)) return FALSE;
  }
  // A zero size still fills the background but draws nothing and succeeds.
  if (width == 0 || height == 0) return TRUE;
  IconPixels picture = platform::user::icons::resample(icon->pixels, width, height);
  if ((flags & DI_NORMAL) == DI_MASK) {
    // The mask alone: black where the icon shows, white where it is transparent.
    for (uint32_t& p : picture.argb) p = (p >> 24) == 0 ? 0xFFFFFFFFu : 0xFF000000u;
  }
  std::vector<uint32_t> storage;
  // Drawing only the image or only the mask forces full alpha, so the picture replaces what is
  // under it; with both, it is blended over by its alpha.
  pixman_image_t* source = premultiplied(picture, storage, (flags & DI_NORMAL) != DI_NORMAL);
  if (!source) return FALSE;
  // Resampling and premultiplying happen before the GDI mutex is taken, so the lock covers only
  // the drawing.
  std::lock_guard lock(objects().mutex());
  DeviceContext* dc = objects().dc(dcHandle);
  if (!dc || !dc->surface) {
    pixman_image_unref(source);
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // x and y are logical coordinates of the DC; the destination rectangle is built from the point
  // converted to surface coordinates.
  POINT d = dc->toSurface(x, y);
  Region area(RECT{d.x, d.y, d.x + width, d.y + height});
  area.intersect(dc->effectiveClip());
  if (!area.empty()) {
    pixman_image_t* target = dc->surface->image();
    // The clip is set only for this composite and cleared right after, so later drawing on the
    // surface is not limited by it.
    pixman_image_set_clip_region32(target, area.raw());
    pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, d.x, d.y, width, height);
    pixman_image_set_clip_region32(target, nullptr);
    // Only the clipped area that was drawn is added to the DC's dirty region.
    dc->dirty.unite(area);
  }
  // The source is released on every path after it was made, while storage is still alive.
  pixman_image_unref(source);
  return TRUE;
}
