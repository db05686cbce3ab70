// Icons: 32-bit pictures with an alpha channel that windows show in their title bar, task bar entry
// and tray, made from bitmaps or from the icon images compiled into the executable, and drawn into
// device contexts. An icon is an object of its own: the bitmaps it was made from stay the caller's.
#pragma once

#include <win/types.h>
#include <win/gdi.h>
#include <win/resource.h>
#include <win/user.h>

typedef struct _ICONINFO {
  BOOL fIcon;  // TRUE for an icon, FALSE for a cursor (which has a hot spot)
  DWORD xHotspot;
  DWORD yHotspot;
  HBITMAP hbmMask;   // set where the picture is transparent; may be null when hbmColor has alpha
  HBITMAP hbmColor;  // 32 bits per pixel; its fourth byte is the alpha when any pixel has one
} ICONINFO, *PICONINFO;

// Resource types of icon images and of the groups that list them.
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

// DrawIconEx flags.
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_DEFAULTSIZE 0x0008

// CreateIconFromResourceEx flags.
#define LR_DEFAULTCOLOR 0x0000
#define LR_DEFAULTSIZE 0x0040

// A new icon from a colour bitmap and a mask; null with ERROR_INVALID_PARAMETER when the colour bitmap
// is missing or the two differ in size. Without an alpha byte in the colour bitmap the mask decides
// which pixels are transparent.
HICON WINAPI CreateIconIndirect(PICONINFO info);
BOOL WINAPI DestroyIcon(HICON icon);
// New bitmaps holding the icon's picture (a 32-bit DIB section with its alpha) and mask; the caller
// deletes both with DeleteObject.
BOOL WINAPI GetIconInfo(HICON icon, PICONINFO info);
// Draws the icon at (x, y), stretched to width x height (0 means the icon's own size, or the system's
// icon size with DI_DEFAULTSIZE) and blended by its alpha. With a brush the area is filled first.
BOOL WINAPI DrawIconEx(HDC dc, int x, int y, HICON icon, int width, int height, UINT step, HBRUSH background,
                       UINT flags);
// A new icon from the data of one icon image resource (a bitmap with its mask, or a PNG picture);
// `version` is 0x00030000. With a width and height other than the image's it is resampled to that
// size (0 keeps the image's own; LR_DEFAULTSIZE the system's icon size). Null with ERROR_INVALID_DATA
// for data that is not a whole, valid image.
HICON WINAPI CreateIconFromResourceEx(LPBYTE bits, DWORD size, BOOL icon, DWORD version, int width, int height,
                                      UINT flags);
