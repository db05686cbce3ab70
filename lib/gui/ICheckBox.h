// A check box on the system's button control: it tells its check (1) and uncheck (2) listeners when
// the user changes it, and can enable or disable other components as it is toggled. The operation
// order below is the slot order after the component's.
#pragma once

#include <cstdint>

#include "gui/IComponent.h"

namespace s::gui::drawer {
class ICheckBox;
}

namespace s::gui {

class ICheckBox : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_ICheckBox";
  static constexpr int32_t kChecked = 1;
  static constexpr int32_t kUnchecked = 2;

  virtual void setText(const char16_t* text) = 0;
  virtual const char16_t* getText() = 0;
  virtual void setTextId(int32_t id) = 0;
  virtual int32_t getTextId() = 0;
  virtual void setSizeCode(int32_t code) = 0;
  virtual void setBold(bool on) = 0;
  virtual void setTextColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual bool isChecked() = 0;
  // Both change the check without telling the listeners.
  virtual void setChecked(bool on) = 0;
  virtual void setCheckedQuietly(bool on) = 0;
  virtual void setEventsEnabled(bool on) = 0;
  virtual void setDrawer(s::gui::drawer::ICheckBox* drawer, bool owned) = 0;
  virtual void addCheckListener(s::gui::events::IEventListener* listener) = 0;
  virtual void addUncheckListener(s::gui::events::IEventListener* listener) = 0;
  virtual void enableWhenChecked(IComponent* target) = 0;
  virtual void disableWhenUnchecked(IComponent* target) = 0;
  virtual void followChecked(IComponent* target) = 0;
  virtual void enableWhenUnchecked(IComponent* target) = 0;
  virtual void disableWhenChecked(IComponent* target) = 0;
  virtual void followUnchecked(IComponent* target) = 0;
};

}  // namespace s::gui
