// The plain list rows: as the skins' rows, in the system's window and highlight colours.
#pragma once

#include "gui/drawer/listbox/win/Thin.h"

namespace s::gui::drawer::listbox::win {

class Basic : public Thin {
  S_CLASS_NAME(u"s_gui_drawer_listbox_win_Basic")
  S_POOLED(Basic)

 public:
  Basic() { reset(); }

  void reset() override;
};

}  // namespace s::gui::drawer::listbox::win
