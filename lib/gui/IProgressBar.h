// A progress bar on the system's progress control.
#pragma once

#include "gui/IComponent.h"

namespace s::gui {

class IProgressBar : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IProgressBar";
};

}  // namespace s::gui
