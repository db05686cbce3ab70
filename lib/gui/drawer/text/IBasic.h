// The basic text drawer: five styles (normal, disabled, link, link under the mouse, link pressed) and
// eight text effects.
#pragma once

#include "gui/drawer/IText.h"

namespace s::gui::drawer::text {

class IBasic : public s::gui::drawer::IText {};

}  // namespace s::gui::drawer::text
