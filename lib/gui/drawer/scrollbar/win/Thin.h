// The skins' scroll bar: framed arrow buttons with arrow glyphs, a flat track and a framed thumb with
// a grip of three lines.
#pragma once

#include "gui/drawer/IScrollBar.h"

namespace s::gui::drawer::scrollbar::win {

class Thin : public s::gui::drawer::IScrollBar {
  S_CLASS_NAME(u"s_gui_drawer_scrollbar_win_Thin")
  S_POOLED(Thin)

 public:
  Thin() { reset(); }

  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom, bool vertical,
             int32_t thumbStart, int32_t thumbLength) override;
  int32_t getWidth() const override { return width; }
  void setWidth(int32_t w) override { width = w; }
  void setFirstColour(int32_t red, int32_t green, int32_t blue) override { firstColour = RGB(red, green, blue); }
  void setSecondColour(int32_t red, int32_t green, int32_t blue) override { secondColour = RGB(red, green, blue); }

  // 15 pixels wide, grey on light grey.
  void reset() override;

 private:
  int32_t width = 15;
  COLORREF firstColour = 0;
  COLORREF secondColour = 0;
};

}  // namespace s::gui::drawer::scrollbar::win
