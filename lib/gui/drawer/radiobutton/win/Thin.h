// The skins' radio button: a round one-pixel box with a round dot as its mark.
#pragma once

#include "gui/drawer/IRadioButton.h"
#include "gui/drawer/ToggleDrawer.h"

namespace s::gui::drawer::radiobutton::win {

class Thin : public s::gui::drawer::ToggleDrawer<s::gui::drawer::IRadioButton> {
  S_CLASS_NAME(u"s_gui_drawer_radiobutton_win_Thin")
  S_POOLED(Thin)

 public:
  Thin() { reset(); }

 protected:
  void paintBox(s::gui::win::MemDC* image, int32_t x, int32_t y, COLORREF line, COLORREF fill) override;
  void paintMark(s::gui::win::MemDC* image, int32_t x, int32_t y, COLORREF line) override;
};

}  // namespace s::gui::drawer::radiobutton::win
