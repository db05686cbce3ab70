// The listener that makes editable every target component whenever its source raises an event.
#pragma once

#include "gui/events/StateSwitch.h"

namespace s::gui::events {

class Editabler final : public StateSwitch {
  S_CLASS_NAME(u"s_gui_events_Editabler")
  S_POOLED(Editabler)

 protected:
  void apply(s::gui::IComponent* target) override { target->setEditable(true); }
};

}  // namespace s::gui::events
