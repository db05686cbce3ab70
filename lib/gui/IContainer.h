// A component that holds other components and places them with a layout: boxes, the status bar,
// the group box and the top-level window. A container owns its children.
#pragma once

#include "gui/IComponent.h"

namespace s::gui {

class ILayoutManager;

class IContainer : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IContainer";

  // Asks the layout manager to place the children (getLayoutManager, then layoutContainer (this)).
  virtual void layout() = 0;
  // The explicit manager, or the shared one the container uses without it.
  virtual ILayoutManager* getLayoutManager() = 0;
};

}  // namespace s::gui
