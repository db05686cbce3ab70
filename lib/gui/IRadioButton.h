// A radio button on the system's button control, linked to the other buttons of its group.
#pragma once

#include "gui/IComponent.h"

namespace s::gui {

class IRadioButton : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IRadioButton";
};

}  // namespace s::gui
