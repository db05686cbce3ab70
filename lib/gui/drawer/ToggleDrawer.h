// What the skins' check-box and radio-button drawers share: three colours, a caption text drawer and
// the layout of mark box and caption. Each kind draws its own box and mark.
#pragma once

#include "gui/drawer/text/win/Basic.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer {

template <class Face>
class ToggleDrawer : public Face {
 public:
  static constexpr int32_t kBoxSize = 13;

  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
             const char16_t* caption, s::gui::IFont* font, bool checked, bool enabled, int32_t state) override {
    if (!image || left >= right || top >= bottom) return;
    const int32_t boxTop = top + (bottom - top - kBoxSize) / 2;
    const COLORREF line = enabled ? firstColour : thirdColour;
    paintBox(image, left, boxTop, line, enabled && state != 0 ? secondColour : CLR_INVALID);
    if (checked) paintMark(image, left, boxTop, line);
    if (caption && font) text.paint(image, left + kBoxSize + 4, top, right, bottom, caption, font);
  }
  IText* getTextDrawer() override { return &text; }
  void setFirstColour(int32_t red, int32_t green, int32_t blue) override { firstColour = RGB(red, green, blue); }
  void setSecondColour(int32_t red, int32_t green, int32_t blue) override { secondColour = RGB(red, green, blue); }
  void setThirdColour(int32_t red, int32_t green, int32_t blue) override { thirdColour = RGB(red, green, blue); }

  // Grey frame and mark, light fill under the mouse, paler when disabled; caption text reset.
  void reset() override {
    firstColour = RGB(120, 120, 120);
    secondColour = RGB(230, 230, 230);
    thirdColour = RGB(170, 170, 170);
    text.reset();
  }

 protected:
  // The box of kBoxSize pixels at (x, y); fill is CLR_INVALID for none.
  virtual void paintBox(s::gui::win::MemDC* image, int32_t x, int32_t y, COLORREF line, COLORREF fill) = 0;
  virtual void paintMark(s::gui::win::MemDC* image, int32_t x, int32_t y, COLORREF line) = 0;

 private:
  COLORREF firstColour = 0;
  COLORREF secondColour = 0;
  COLORREF thirdColour = 0;
  s::gui::drawer::text::win::Basic text;
};

}  // namespace s::gui::drawer
