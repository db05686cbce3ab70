// The skins' list header: a face with a line along the bottom and, when asked, at the right; the
// caption painted by its own text drawer.
#pragma once

#include "gui/drawer/IListHeader.h"
#include "gui/drawer/text/win/Basic.h"

namespace s::gui::drawer::listheader::win {

class Thin : public s::gui::drawer::IListHeader {
  S_CLASS_NAME(u"s_gui_drawer_listheader_win_Thin")
  S_POOLED(Thin)

 public:
  Thin() { reset(); }

  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
             const char16_t* caption, s::gui::IFont* font, int32_t state) override;
  void setSeparator(bool on) override { separator = on; }
  void setFirstColour(int32_t red, int32_t green, int32_t blue) override { firstColour = RGB(red, green, blue); }
  void setSecondColour(int32_t red, int32_t green, int32_t blue) override { secondColour = RGB(red, green, blue); }
  s::gui::drawer::IText* getTextDrawer() override { return &text; }

  void reset() override;

 private:
  bool separator = false;
  COLORREF firstColour = 0;
  COLORREF secondColour = 0;
  s::gui::drawer::text::win::Basic text;
};

}  // namespace s::gui::drawer::listheader::win
