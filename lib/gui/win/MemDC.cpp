/*
 * Wraps a pooled memory context around an off-screen image. makeMemDC selects the image's bitmap
 * into a new context, and reset selects the earlier bitmap back before releasing an owned image.
 */
#include "gui/win/MemDC.h"

#include <framework/Wnd.h>
#include <win/user.h>

#include "base/thread/EasyPooler.h"
#include "image/win/BufferedImage.h"

namespace s::gui::win {

S_POOLED_IMPL(MemDC, 0)

MemDC::~MemDC() { reset(); }

void MemDC::reset() {
  if (image) {
    if (previousBitmap && m_hDC) SelectObject(previousBitmap);
    if (ownsImage) image->release();
  }
  image = nullptr;
  previousBitmap = nullptr;
  ownsImage = false;
}

MemDC* makeMemDC(CWnd* window, s::image::win::BufferedImage* image, bool ownsImage) {
  MemDC* dc = MemDC::acquire();
  if (!dc) return nullptr;
  HWND handle = window ? window->GetSafeHwnd() : nullptr;
  HDC windowDc = GetDC(handle);
  HDC memory = CreateCompatibleDC(windowDc);
  // The window's context only serves as the pattern for the memory context, so it is given back at
  // once.
  if (windowDc) ReleaseDC(handle, windowDc);
  if (!memory) {
    dc->release();
    return nullptr;
  }
  dc->Attach(memory);
  dc->image = image;
  HBITMAP bitmap = image ? image->getBitmapHandle() : nullptr;
  dc->previousBitmap = bitmap ? dc->SelectObject(bitmap) : nullptr;
  dc->ownsImage = ownsImage;
  return dc;
}

}  // namespace s::gui::win
