// The skins' group box: a one-pixel frame whose top edge leaves room for the title.
#pragma once

#include "gui/drawer/IGroupBox.h"
#include "gui/drawer/text/win/Basic.h"

namespace s::gui::drawer::groupbox::win {

class Thin : public s::gui::drawer::IGroupBox {
  S_CLASS_NAME(u"s_gui_drawer_groupbox_win_Thin")
  S_POOLED(Thin)

 public:
  Thin() { reset(); }

  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
             const char16_t* title, s::gui::IFont* font, bool enabled) override;
  void setColour(int32_t red, int32_t green, int32_t blue) override { colour = RGB(red, green, blue); }
  s::gui::drawer::IText* getTextDrawer() override { return &text; }

  void reset() override;

 protected:
  // The frame from (left, y) to (right, bottom), open from gapFrom to gapTo along its top.
  virtual void paintFrame(s::gui::win::MemDC* image, int32_t left, int32_t y, int32_t right, int32_t bottom,
                          int32_t gapFrom, int32_t gapTo);

  COLORREF colour = 0;
  s::gui::drawer::text::win::Basic text;
};

}  // namespace s::gui::drawer::groupbox::win
