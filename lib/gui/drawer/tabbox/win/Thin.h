// The skins' tab box: it keeps a colour and text styles for the tab captions; the tabs are the native
// control's, so painting draws nothing.
#pragma once

#include "gui/drawer/ITabBox.h"
#include "gui/drawer/text/win/Basic.h"

namespace s::gui::drawer::tabbox::win {

class Thin : public s::gui::drawer::ITabBox {
  S_CLASS_NAME(u"s_gui_drawer_tabbox_win_Thin")
  S_POOLED(Thin)

 public:
  Thin() { reset(); }

  void paint(s::gui::win::MemDC*, int32_t, int32_t, int32_t, int32_t) override {}
  void setColour(int32_t red, int32_t green, int32_t blue) override { colour = RGB(red, green, blue); }
  COLORREF getColour() const { return colour; }
  s::gui::drawer::IText* getTextDrawer() override { return &text; }

  void reset() override {
    colour = RGB(120, 120, 120);
    text.reset();
  }

 private:
  COLORREF colour = 0;
  s::gui::drawer::text::win::Basic text;
};

}  // namespace s::gui::drawer::tabbox::win
