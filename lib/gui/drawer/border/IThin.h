// The shaded border drawer that frames drawn buttons.
#pragma once

#include "gui/drawer/IBorder.h"

namespace s::gui::drawer::border {

class IThin : public s::gui::drawer::IBorder {};

}  // namespace s::gui::drawer::border
