// The border of the box below a window's menu bar: an etched line of a grey row over a white row
// along the box's top edge.
#pragma once

#include "gui/drawer/border/IUnderWindowMenu.h"

namespace s::gui::drawer::border::win {

class UnderWindowMenu : public s::gui::drawer::border::IUnderWindowMenu {
  S_CLASS_NAME(u"s_gui_drawer_border_win_UnderWindowMenu")
  S_POOLED(UnderWindowMenu)

 public:
  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  void refresh() override {}
  void reset() override {}

  static constexpr COLORREF kEtch = RGB(172, 168, 153);
};

}  // namespace s::gui::drawer::border::win
