// The face of an object that places the children of a container: the shared column, flow and pile
// managers. Managers hold no state, so one instance serves every container.
#pragma once

#include "base/IObject.h"
#include "base/thread/IPoolable.h"

namespace s::gui {

class IContainer;

class ILayoutManager : public s::base::IObject, public s::thread::IPoolable {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_ILayoutManager";
  using IObject::destroy;

  virtual void layoutContainer(IContainer* container) = 0;
};

}  // namespace s::gui
