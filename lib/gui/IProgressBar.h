// A progress bar on the system's progress control; its range and position are kept so that they
// reach the control when it is made.
#pragma once

#include <cstdint>

#include "gui/IComponent.h"

namespace s::gui {

class IProgressBar : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IProgressBar";

  virtual void setRange(int32_t minimum, int32_t maximum) = 0;
  virtual void setPosition(int32_t position) = 0;
  virtual void setPercentWidth(int32_t percent) = 0;
  virtual void setPercentHeight(int32_t percent) = 0;
  virtual void setFixedWidth(int32_t pixels) = 0;
  virtual void setFixedHeight(int32_t pixels) = 0;
};

}  // namespace s::gui
