// Check-box drawers: a square box with a check mark.
#pragma once

#include "gui/drawer/IToggle.h"

namespace s::gui::drawer {

class ICheckBox : public IToggle {};

}  // namespace s::gui::drawer
