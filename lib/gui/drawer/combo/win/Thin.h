// The skin's drop-down drawer: a one-pixel frame, the caption on the left and a small triangle on the
// right; hot and pressed boxes get a heavier frame, and a pressed one moves its caption by a pixel.
#pragma once

#include "gui/drawer/ICombo.h"
#include "gui/drawer/text/win/Basic.h"

namespace s::gui::drawer::combo::win {

class Thin : public s::gui::drawer::ICombo {
  S_CLASS_NAME(u"s_gui_drawer_combo_win_Thin")
  S_POOLED(Thin)

 public:
  Thin() { reset(); }

  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
             const char16_t* caption, s::gui::IFont* font, int32_t state, bool enabled) override;
  s::gui::drawer::IText* getTextDrawer() override;
  void setFirstColour(int32_t red, int32_t green, int32_t blue) override;
  void setSecondColour(int32_t red, int32_t green, int32_t blue) override;

  // Black mark, grey frame; the text drawer reset.
  void reset() override;

  // Width kept free on the right for the mark.
  static constexpr int32_t kMarkWidth = 15;

 private:
  s::gui::drawer::text::win::Basic text;
  COLORREF firstColour = 0;
  COLORREF secondColour = 0;
};

}  // namespace s::gui::drawer::combo::win
