// A container framed with a caption, on the system's group-box button.
#pragma once

#include "gui/IContainer.h"

namespace s::gui {

class IGroupBox : public IContainer {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IGroupBox";
};

}  // namespace s::gui
