/*
 * Runs the flow pass with a default Alignment, so lines start left and top with no gaps, and asks
 * for no sizes.
 */
#include "gui/layout/FlowH.h"

#include "base/thread/EasyPooler.h"
#include "gui/layout/Algorithms.h"

namespace s::gui::layout {

S_POOLED_IMPL(FlowH, ::s::thread::EasyPooler::kDefaultLimit)

FlowH* FlowH::shared() {
  // Set by the first caller only.
  static FlowH* const instance = acquire();
  return instance;
}

void FlowH::layoutContainer(s::gui::IContainer* container) {
  if (container) layOutFlow(container, Alignment{}, nullptr);
}

}  // namespace s::gui::layout
