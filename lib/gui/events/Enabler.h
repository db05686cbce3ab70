// The listener that enables every target component whenever its source raises an event.
#pragma once

#include "gui/events/StateSwitch.h"

namespace s::gui::events {

class Enabler final : public StateSwitch {
  S_CLASS_NAME(u"s_gui_events_Enabler")
  S_POOLED(Enabler)

 protected:
  void apply(s::gui::IComponent* target) override { target->setEnabled(true); }
};

}  // namespace s::gui::events
