// The skins' counter: the digits centred on a plate in the theme's two highlight colours.
#pragma once

#include "gui/drawer/ICounter.h"

namespace s::gui::drawer::counter::win {

class Basic : public s::gui::drawer::ICounter {
  S_CLASS_NAME(u"s_gui_drawer_counter_win_Basic")
  S_POOLED(Basic)

 public:
  Basic() { reset(); }

  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
             const char16_t* digits, s::gui::IFont* font) override;
  void setFirstColour(int32_t red, int32_t green, int32_t blue) override { firstColour = RGB(red, green, blue); }
  void setSecondColour(int32_t red, int32_t green, int32_t blue) override { secondColour = RGB(red, green, blue); }

  void reset() override;

 private:
  COLORREF firstColour = 0;
  COLORREF secondColour = 0;
};

}  // namespace s::gui::drawer::counter::win
