// A pop-up menu on the system's menu: shown at a point, it carries out the command chosen by
// telling the item's listeners. Not a component: it has no window of its own.
#pragma once

#include "base/IObject.h"
#include "base/thread/IPoolable.h"
#include "gui/events/IEventListener.h"

namespace s::gui {

class IPopupMenu : public s::gui::events::IEventListener,
                   public s::base::IObject,
                   public s::thread::IPoolable {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IPopupMenu";
  using IObject::destroy;
};

}  // namespace s::gui
