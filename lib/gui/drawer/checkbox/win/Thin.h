// The skins' check box: a square one-pixel box with the "#Check" glyph as its mark.
#pragma once

#include "gui/drawer/ICheckBox.h"
#include "gui/drawer/ToggleDrawer.h"

namespace s::gui::drawer::checkbox::win {

class Thin : public s::gui::drawer::ToggleDrawer<s::gui::drawer::ICheckBox> {
  S_CLASS_NAME(u"s_gui_drawer_checkbox_win_Thin")
  S_POOLED(Thin)

 public:
  Thin() { reset(); }

 protected:
  void paintBox(s::gui::win::MemDC* image, int32_t x, int32_t y, COLORREF line, COLORREF fill) override;
  void paintMark(s::gui::win::MemDC* image, int32_t x, int32_t y, COLORREF line) override;
};

}  // namespace s::gui::drawer::checkbox::win
