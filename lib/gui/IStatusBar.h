// The bar along the bottom of a window: a container of boxes that shows texts and links, with an optional size grip; painted by its status-bar drawer.
#pragma once

#include "gui/IContainer.h"

namespace s::gui {

class IStatusBar : public IContainer {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IStatusBar";
};

}  // namespace s::gui
