// A check box on the system's button control; it can enable, disable or make editable other components as it is toggled.
#pragma once

#include "gui/IComponent.h"

namespace s::gui {

class ICheckBox : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_ICheckBox";
};

}  // namespace s::gui
