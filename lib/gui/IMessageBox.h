// A message box shown on a window's thread: information, error or a yes/no question.
#pragma once

#include "base/IObject.h"
#include "base/thread/IPoolable.h"

namespace s::gui {

class IMessageBox : public s::base::IObject, public s::thread::IPoolable {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IMessageBox";
  using IObject::destroy;
};

}  // namespace s::gui
