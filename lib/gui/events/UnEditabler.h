// The listener that makes read-only every target component whenever its source raises an event.
#pragma once

#include "gui/events/StateSwitch.h"

namespace s::gui::events {

class UnEditabler final : public StateSwitch {
  S_CLASS_NAME(u"s_gui_events_UnEditabler")
  S_POOLED(UnEditabler)

 protected:
  void apply(s::gui::IComponent* target) override { target->setEditable(false); }
};

}  // namespace s::gui::events
