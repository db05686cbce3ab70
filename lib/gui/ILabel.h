// A text on a window: plain, or a link that opens an address or tells its listeners when clicked; painted by the text drawer.
#pragma once

#include "gui/IComponent.h"

namespace s::gui {

class ILabel : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_ILabel";
};

}  // namespace s::gui
