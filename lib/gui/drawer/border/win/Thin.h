// The shaded border: one-pixel lines in lighter and darker shades of one colour so that a frame looks
// raised, flat, sunken or open at the bottom; corners square, clipped or rounded.
#pragma once

#include "gui/drawer/border/IThin.h"

namespace s::gui::drawer::border::win {

class Thin : public s::gui::drawer::border::IThin {
  S_CLASS_NAME(u"s_gui_drawer_border_win_Thin")
  S_POOLED(Thin)

 public:
  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t type,
             int32_t kind, int32_t red, int32_t green, int32_t blue) override;
  void setShading(bool on) override { shading = on; }
  bool isShading() const { return shading; }

  // Shading on.
  void reset() override { shading = true; }

  // The colour with each channel multiplied by percent / 100, truncated and capped at 255; the colour
  // itself when shading is off.
  COLORREF shade(COLORREF colour, int32_t percent) const;

 private:
  bool shading = true;
};

}  // namespace s::gui::drawer::border::win
