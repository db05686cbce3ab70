/*
 * Runs the pile pass with a default Alignment, so children sit top left, and asks for no sizes.
 */
#include "gui/layout/Pile.h"

#include "base/thread/EasyPooler.h"
#include "gui/layout/Algorithms.h"

namespace s::gui::layout {

S_POOLED_IMPL(Pile, ::s::thread::EasyPooler::kDefaultLimit)

Pile* Pile::shared() {
  // Set by the first caller only.
  static Pile* const instance = acquire();
  return instance;
}

void Pile::layoutContainer(s::gui::IContainer* container) {
  if (container) layOutPile(container, Alignment{}, nullptr);
}

}  // namespace s::gui::layout
