// The basic status-bar drawer: an optional gradient face of the classic system look and a size grip.
#pragma once

#include "gui/drawer/IStatusBar.h"

namespace s::gui::drawer::statusbar {

class IBasic : public s::gui::drawer::IStatusBar {};

}  // namespace s::gui::drawer::statusbar
