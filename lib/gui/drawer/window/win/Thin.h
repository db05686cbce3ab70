// The skins' window drawer: the whole window filled with the theme's background and outlined in its
// frame colour; corners square, or rounded through the window's region.
#pragma once

#include "gui/drawer/window/IThin.h"

namespace s::gui::drawer::window::win {

class Thin : public s::gui::drawer::window::IThin {
  S_CLASS_NAME(u"s_gui_drawer_window_win_Thin")
  S_POOLED(Thin)

 public:
  Thin() { reset(); }

  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  HRGN createRegion(int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  COLORREF getBackgroundColour() const override { return backgroundColour; }
  int32_t getBackgroundRed() const override { return GetRValue(backgroundColour); }
  int32_t getBackgroundGreen() const override { return GetGValue(backgroundColour); }
  int32_t getBackgroundBlue() const override { return GetBValue(backgroundColour); }
  void setBackgroundColour(int32_t red, int32_t green, int32_t blue) override;
  int32_t getFrameRed() const override { return GetRValue(frameColour); }
  int32_t getFrameGreen() const override { return GetGValue(frameColour); }
  int32_t getFrameBlue() const override { return GetBValue(frameColour); }
  void setFrameColour(int32_t red, int32_t green, int32_t blue) override { frameColour = RGB(red, green, blue); }
  void setTopCornerStyle(int32_t style) override { topCornerStyle = style; }
  void setBottomCornerStyle(int32_t style) override { bottomCornerStyle = style; }
  // Leaves the background to whatever is behind.
  void setTransparent(bool on) { transparent = on; }
  bool isTransparent() const { return transparent; }

  // Square corners, the system's face colour inside a grey outline.
  void reset() override;

 private:
  void paintCorners(s::gui::win::MemDC* image, int32_t w, int32_t h, int32_t style, bool top);

  int32_t topCornerStyle = 0;
  int32_t bottomCornerStyle = 0;
  bool transparent = false;
  COLORREF backgroundColour = 0;
  COLORREF frameColour = 0;
};

}  // namespace s::gui::drawer::window::win
