// The basic menu-bar drawer: entries in an 8-point font, the highlighted one filled in the system's
// highlight colour.
#pragma once

#include "gui/drawer/IMenu.h"

namespace s::gui::drawer::menu {

class IBasic : public s::gui::drawer::IMenu {};

}  // namespace s::gui::drawer::menu
