// A slider on the system's track-bar control.
#pragma once

#include "gui/IComponent.h"

namespace s::gui {

class ISlider : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_ISlider";
};

}  // namespace s::gui
