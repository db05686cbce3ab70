// The plain thin skin: the same set of drawers as the window-style skin, for families without their
// own window look.
#pragma once

#include "gui/drawer/skin/DrawerSet.h"

namespace s::gui::drawer::skin {

class Thin : public DrawerSet {
  S_CLASS_NAME(u"s_gui_drawer_skin_Thin")
  S_POOLED(Thin)
};

}  // namespace s::gui::drawer::skin
