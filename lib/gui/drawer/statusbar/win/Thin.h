// The skins' status-bar drawer: 13 pixels high, no face of its own; its colour is kept for skins but
// not painted.
#pragma once

#include "gui/drawer/statusbar/IThin.h"

namespace s::gui::drawer::statusbar::win {

class Thin : public s::gui::drawer::statusbar::IThin {
  S_CLASS_NAME(u"s_gui_drawer_statusbar_win_Thin")
  S_POOLED(Thin)

 public:
  void paint(s::gui::win::MemDC*, int32_t, int32_t, int32_t, int32_t) override {}
  int32_t getHeight() const override { return 13; }
  void setShowGrip(bool) override {}
  void setGradient(bool) override {}
  void setColour(int32_t red, int32_t green, int32_t blue) override { colour = RGB(red, green, blue); }
  COLORREF getColour() const { return colour; }

  void reset() override { colour = RGB(0, 0, 0); }

 private:
  COLORREF colour = RGB(0, 0, 0);
};

}  // namespace s::gui::drawer::statusbar::win
