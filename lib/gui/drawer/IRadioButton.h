// Radio-button drawers: a round box with a dot.
#pragma once

#include "gui/drawer/IToggle.h"

namespace s::gui::drawer {

class IRadioButton : public IToggle {};

}  // namespace s::gui::drawer
