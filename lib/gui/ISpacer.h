// An empty component that only takes space along one direction of a box: horizontal spacers widen
// rows, vertical spacers lengthen columns.
#pragma once

#include "gui/IComponent.h"

namespace s::gui {

class ISpacer : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_ISpacer";

  // Exchange the width and height settings (fixed and percent) and set the orientation.
  virtual void setHorizontal() = 0;
  virtual void setVertical() = 0;
  virtual void setPercentWidth(int32_t percent) = 0;
  virtual void setPercentHeight(int32_t percent) = 0;
  virtual void setFixedWidth(int32_t pixels) = 0;
  virtual void setFixedHeight(int32_t pixels) = 0;
  virtual bool isVertical() = 0;
};

}  // namespace s::gui
