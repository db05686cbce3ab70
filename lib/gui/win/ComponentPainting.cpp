/*
 * Paints a component without flicker and keeps its background right. OffscreenPaint makes an image
 * the size of the client area and a memory context over it. The caller paints into context() and
 * then calls copyTo once. fillBackground fills a client rectangle. excludeChildren clips out the
 * child windows so the container's paint leaves them alone.
 */
#include "gui/win/ComponentPainting.h"

#include "gui/IComponent.h"
#include "gui/win/MemDC.h"
#include "gui/win/WindowClass.h"
#include "image/win/Images.h"

namespace s::gui::win {

OffscreenPaint::OffscreenPaint(CWnd* window, const RECT& client)
    : width(client.right - client.left), height(client.bottom - client.top) {
  // An empty or inverted client area makes no image, so context() stays null and copyTo does
  // nothing.
  if (width <= 0 || height <= 0) return;
  s::image::win::BufferedImage* image = s::image::win::makeImage(width, height);
  if (!image) return;
  memory = makeMemDC(window, image, true);
  // When no memory context can be made over the image, the image is released here. The destructor
  // only releases memory, so nothing else would release it.
  if (!memory) {
    image->release();
    return;
  }
  dc = memory->m_hDC;
}

OffscreenPaint::~OffscreenPaint() {
  if (memory) memory->release();
}

void OffscreenPaint::copyTo(HDC target) const {
  if (dc) ::BitBlt(target, 0, 0, width, height, dc, 0, 0, SRCCOPY);
}

void fillBackground(IComponent* component, HDC dc, const RECT& client) {
  if (component->isBackgroundTransparent()) {
    // What the parent keeps behind this component, where it keeps an image.
    int32_t dx = 0, dy = 0;
    // dx and dy come back as this component's offset inside the parent's image. They become the
    // source origin, so the part of the picture behind the component is copied.
    if (s::image::win::BufferedImage* behind = component->getBackgroundImage(&dx, &dy)) {
      if (MemDC* source = makeMemDC(nullptr, behind, false)) {
        ::BitBlt(dc, client.left, client.top, client.right - client.left, client.bottom - client.top, source->m_hDC,
                 dx, dy, SRCCOPY);
        source->release();
        return;
      }
    }
  }
  COLORREF colour = ::GetSysColor(COLOR_BTNFACE);
  // If this component and every ancestor are transparent, the system button-face colour set above
  // is used.
  for (IComponent* c = component; c; c = c->getParent()) {
    if (!c->isBackgroundTransparent()) {
      colour = c->getBackground();
      break;
    }
  }
  HBRUSH brush = ::CreateSolidBrush(colour);
  ::FillRect(dc, &client, brush);
  ::DeleteObject(brush);
}

void excludeChildren(IComponent* container, HWND window, HDC dc) {
  for (uint32_t i = 0; i < container->getChildCount(); ++i) {
    IComponent* child = container->getChild(i);
    HWND handle = child ? handleOf(child) : nullptr;
    if (!handle || !child->isShowing()) continue;
    RECT place;
    if (!::GetWindowRect(handle, &place)) continue;
    ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    ::ExcludeClipRect(dc, place.left, place.top, place.right, place.bottom);
  }
}

}  // namespace s::gui::win
