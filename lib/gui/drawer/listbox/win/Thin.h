// The skins' list rows: the row filled in the background or selection colour, a line under it, the
// tree mark and the text in the matching colour.
#pragma once

#include "gui/drawer/IListBox.h"

namespace s::gui::drawer::listbox::win {

class Thin : public s::gui::drawer::IListBox {
  S_CLASS_NAME(u"s_gui_drawer_listbox_win_Thin")
  S_POOLED(Thin)

 public:
  Thin() { reset(); }

  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
             const char16_t* text, s::gui::IFont* font, bool selected, int32_t level, bool expandable,
             bool expanded) override;
  void setBackgroundColour(int32_t red, int32_t green, int32_t blue) override { colours[0] = RGB(red, green, blue); }
  void setTextColour(int32_t red, int32_t green, int32_t blue) override { colours[1] = RGB(red, green, blue); }
  void setSelectionColour(int32_t red, int32_t green, int32_t blue) override { colours[2] = RGB(red, green, blue); }
  void setSelectedTextColour(int32_t red, int32_t green, int32_t blue) override {
    colours[3] = RGB(red, green, blue);
  }
  void setLineColour(int32_t red, int32_t green, int32_t blue) override { colours[4] = RGB(red, green, blue); }

  // White rows, black text, a grey selection with white text, light lines.
  void reset() override;

  static constexpr int32_t kIndent = 16;

 protected:
  // Background, text, selection, selected text, line.
  COLORREF colours[5] = {};
};

}  // namespace s::gui::drawer::listbox::win
