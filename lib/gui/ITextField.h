// An editable text on the system's edit control.
#pragma once

#include "gui/IComponent.h"

namespace s::gui {

class ITextField : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_ITextField";
};

}  // namespace s::gui
