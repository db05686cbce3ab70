// A menu bar drawn by the toolkit itself (not the system's menu bar), with pop-up menus below its titles.
#pragma once

#include "gui/IComponent.h"

namespace s::gui {

class IMenuEx : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IMenuEx";
};

}  // namespace s::gui
