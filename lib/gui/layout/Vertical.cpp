/*
 * Runs the column pass with a default Alignment, so children sit top left with no gaps, and asks
 * for no sizes.
 */
#include "gui/layout/Vertical.h"

#include "base/thread/EasyPooler.h"
#include "gui/layout/Algorithms.h"

namespace s::gui::layout {

S_POOLED_IMPL(Vertical, ::s::thread::EasyPooler::kDefaultLimit)

Vertical* Vertical::shared() {
  // Set by the first caller only.
  static Vertical* const instance = acquire();
  return instance;
}

void Vertical::layoutContainer(s::gui::IContainer* container) {
  if (container) layOutColumn(container, Alignment{}, nullptr);
}

}  // namespace s::gui::layout
