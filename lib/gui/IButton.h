// A push button on the system's button control; it tells its click listeners when pressed.
#pragma once

#include "gui/IComponent.h"

namespace s::gui {

class IButton : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IButton";
};

}  // namespace s::gui
