// The auxiliary listeners switch their targets' enabled or editable state on any event of their
// source and ignore every other source.
#include <gtest/gtest.h>

#include "gui/events/Disabler.h"
#include "gui/events/Enabler.h"
#include "gui/events/UnEditabler.h"
#include "lib/gui/GuiTestSupport.h"

namespace {

// The disabler ignores an event from another source and, on any type from its own source, disables
// both targets. The enabler turns on only its own target b, and the uneditabler makes a read-only.
// A disabler acquired after the releases comes back with no targets and no source.
TEST(StateSwitch, FollowsItsSourceOnly) {
  guitest::Probe source(0, 0, 0, 0), other(0, 0, 0, 0), a(0, 0, 0, 0), b(0, 0, 0, 0);
  auto* disabler = s::gui::events::Disabler::acquire();
  disabler->setSource(&source);
  disabler->addTarget(&a);
  disabler->addTarget(&b);
  // The cast picks the IObject base, the type onEvent takes as its source.
  disabler->onEvent(static_cast<s::base::IObject*>(&other), 1);
  EXPECT_TRUE(a.isEnabled());
  disabler->onEvent(static_cast<s::base::IObject*>(&source), 7);
  EXPECT_FALSE(a.isEnabled());
  EXPECT_FALSE(b.isEnabled());
  auto* enabler = s::gui::events::Enabler::acquire();
  enabler->setSource(&source);
  enabler->addTarget(&b);
  enabler->onEvent(static_cast<s::base::IObject*>(&source), 0);
  EXPECT_TRUE(b.isEnabled());
  EXPECT_FALSE(a.isEnabled());
  auto* readOnly = s::gui::events::UnEditabler::acquire();
  readOnly->setSource(&source);
  readOnly->addTarget(&a);
  readOnly->onEvent(static_cast<s::base::IObject*>(&source), 0);
  EXPECT_FALSE(a.isEditable());
  disabler->release();
  enabler->release();
  readOnly->release();
  auto* again = s::gui::events::Disabler::acquire();
  EXPECT_EQ(again->getTargetCount(), 0u);
  EXPECT_EQ(again->getSource(), nullptr);
  again->release();
}

}  // namespace
