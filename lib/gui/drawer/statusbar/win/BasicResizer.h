// The size grip of the basic status bar: six white dots in a triangle at the bottom-right corner, each
// shaded by a darker dot one pixel up and to the left.
#pragma once

#include <cstdint>

#include "gui/drawer/IDrawer.h"

namespace s::gui::win {
class MemDC;
}

namespace s::gui::drawer::statusbar::win {

class BasicResizer : public s::gui::drawer::IDrawer {
  S_CLASS_NAME(u"s_gui_drawer_statusbar_win_BasicResizer")
  S_POOLED(BasicResizer)

 public:
  // The dots are placed from the image's origin by the rectangle's width and height.
  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom);
  void reset() override {}

  static constexpr COLORREF kShade = RGB(184, 181, 161);
};

}  // namespace s::gui::drawer::statusbar::win
