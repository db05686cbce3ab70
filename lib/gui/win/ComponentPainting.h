// How a component paints: into an off-screen image of its client size, background first, then its
// drawer, and one block transfer to the window, so the window never shows a half-painted state.
#pragma once

#include <win/gdi.h>
#include <win/user.h>

class CWnd;

namespace s::gui {
class IComponent;
}

namespace s::gui::win {

class MemDC;

class OffscreenPaint {
 public:
  OffscreenPaint(CWnd* window, const RECT& client);
  ~OffscreenPaint();
  OffscreenPaint(const OffscreenPaint&) = delete;
  OffscreenPaint& operator=(const OffscreenPaint&) = delete;

  // The context to paint into; null when the image could not be made.
  HDC context() const { return dc; }
  void copyTo(HDC target) const;

 private:
  MemDC* memory = nullptr;
  HDC dc = nullptr;
  int width = 0;
  int height = 0;
};

// Fills the client rectangle with the component's background: its colour when opaque, else what
// its parent shows behind it (the parent's image where it keeps one, else the nearest opaque
// colour up the tree).
void fillBackground(IComponent* component, HDC dc, const RECT& client);

// Takes the container's shown children out of the clip of its paint context: the children paint
// themselves, and a paint of the container alone (its own update, or one that raced a repaint of
// the whole tree) must not cover pictures they have already made.
void excludeChildren(IComponent* container, HWND window, HDC dc);

}  // namespace s::gui::win
