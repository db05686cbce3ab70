// Window drawers: the background and outline of a top-level window, and the region that shapes a
// window with rounded corners.
#pragma once

#include <cstdint>

#include "gui/drawer/IDrawer.h"

namespace s::gui::win {
class MemDC;
}

namespace s::gui::drawer {

class IWindow : public IDrawer {
 public:
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // A region for the window's shape, owned by the caller; null when the window stays rectangular in
  // the system's own way.
  virtual HRGN createRegion(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  virtual COLORREF getBackgroundColour() const = 0;
  virtual int32_t getBackgroundRed() const = 0;
  virtual int32_t getBackgroundGreen() const = 0;
  virtual int32_t getBackgroundBlue() const = 0;
  // Also makes the window drawer fill its background again.
  virtual void setBackgroundColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual int32_t getFrameRed() const = 0;
  virtual int32_t getFrameGreen() const = 0;
  virtual int32_t getFrameBlue() const = 0;
  virtual void setFrameColour(int32_t red, int32_t green, int32_t blue) = 0;
  // 0 square, 1 small rounded corners, 2 large rounded corners.
  virtual void setTopCornerStyle(int32_t style) = 0;
  virtual void setBottomCornerStyle(int32_t style) = 0;
};

}  // namespace s::gui::drawer
