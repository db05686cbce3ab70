// The thin button drawer: shaded one-pixel frames, a filled face when checked, built-in glyphs.
#pragma once

#include "gui/drawer/IButton.h"

namespace s::gui::drawer::button {

class IThin : public s::gui::drawer::IButton {};

}  // namespace s::gui::drawer::button
