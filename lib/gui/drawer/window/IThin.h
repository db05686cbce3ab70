// The thin window drawer: a flat background with a one-pixel outline.
#pragma once

#include "gui/drawer/IWindow.h"

namespace s::gui::drawer::window {

class IThin : public s::gui::drawer::IWindow {};

}  // namespace s::gui::drawer::window
