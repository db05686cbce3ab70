// A component that shows a picture, painted by the image drawer.
#pragma once

#include "gui/IComponent.h"

namespace s::gui {

class IImage : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IImage";
};

}  // namespace s::gui
