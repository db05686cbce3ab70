// What the four auxiliary listeners share: one source component and a list of target components
// whose enabled or editable state follows every event of the source (a check box that enables a
// group of controls, for example). Events of other sources are ignored. Targets are not owned.
#pragma once

#include "base/col/_array/ArrayP.h"
#include "base/thread/IPoolable.h"
#include "gui/IComponent.h"

namespace s::gui::events {

class StateSwitch : public IEventListener, public s::base::IObject, public s::thread::IPoolable {
 public:
  using IObject::destroy;

  void setSource(s::gui::IComponent* component) { source = component; }
  s::gui::IComponent* getSource() const { return source; }
  void addTarget(s::gui::IComponent* target) {
    if (target) targets.appendPointer(target);
  }
  uint32_t getTargetCount() const { return targets.size(); }
  void reset() override {
    source = nullptr;
    targets.freeMemory();
  }
  int32_t onEvent(s::base::IObject* from, int32_t) override {
    if (!source || from != static_cast<s::base::IObject*>(source)) return 0;
    for (uint32_t i = 0; i < targets.size(); ++i) apply(static_cast<s::gui::IComponent*>(targets.get(i)));
    return 0;
  }

 protected:
  virtual void apply(s::gui::IComponent* target) = 0;

 private:
  s::gui::IComponent* source = nullptr;
  s::col::_array::ArrayP targets;
};

}  // namespace s::gui::events
