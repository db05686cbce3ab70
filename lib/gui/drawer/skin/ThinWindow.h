// The window-style skin of the "ThinWindow" family: the sixteen colour themes are built on it.
#pragma once

#include "gui/drawer/skin/DrawerSet.h"

namespace s::gui::drawer::skin {

class ThinWindow : public DrawerSet {
  S_CLASS_NAME(u"s_gui_drawer_skin_ThinWindow")
  S_POOLED(ThinWindow)
};

}  // namespace s::gui::drawer::skin
