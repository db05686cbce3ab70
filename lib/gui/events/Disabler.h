// The listener that disables every target component whenever its source raises an event.
#pragma once

#include "gui/events/StateSwitch.h"

namespace s::gui::events {

class Disabler final : public StateSwitch {
  S_CLASS_NAME(u"s_gui_events_Disabler")
  S_POOLED(Disabler)

 protected:
  void apply(s::gui::IComponent* target) override { target->setEnabled(false); }
};

}  // namespace s::gui::events
