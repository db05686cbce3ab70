// The skins' slider: a two-pixel track across the middle and a filled thumb eight pixels long.
#pragma once

#include "gui/drawer/ISlider.h"

namespace s::gui::drawer::slider::win {

// Slider drawer with three colours; the constructor calls reset to load the defaults.
class Thin : public s::gui::drawer::ISlider {
  S_CLASS_NAME(u"s_gui_drawer_slider_win_Thin")
  S_POOLED(Thin)

 public:
  Thin() { reset(); }

  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom, bool vertical,
             int32_t position, int32_t range, bool enabled) override;
  void setFirstColour(int32_t red, int32_t green, int32_t blue) override { firstColour = RGB(red, green, blue); }
  void setSecondColour(int32_t red, int32_t green, int32_t blue) override { secondColour = RGB(red, green, blue); }
  void setThirdColour(int32_t red, int32_t green, int32_t blue) override { thirdColour = RGB(red, green, blue); }

  // Track mid grey, thumb dark grey, disabled parts light grey.
  void reset() override;

  // The thumb's length along the bar in pixels; paint subtracts it from the bar's length to get
  // how far the thumb can travel.
  static constexpr int32_t kThumbLength = 8;

 private:
  COLORREF firstColour = 0;
  COLORREF secondColour = 0;
  COLORREF thirdColour = 0;
};

}  // namespace s::gui::drawer::slider::win
