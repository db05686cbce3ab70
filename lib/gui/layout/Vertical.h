// The shared column manager: stacks the children from top to bottom, each as wide as it may be, with no alignment, no gaps and no
// content sizes reported. It holds no state, so shared() serves every container that uses it.
#pragma once

#include "gui/ClassIds.h"
#include "gui/ILayoutManager.h"

namespace s::gui::layout {

class Vertical final : public s::gui::ILayoutManager {
  S_CLASS_ID(s::gui::classid::Vertical)
  S_POOLED(Vertical)

 public:
  // The one instance every container shares; made on first use, kept until the process ends.
  static Vertical* shared();
  void reset() override {}
  void layoutContainer(s::gui::IContainer* container) override;
};

}  // namespace s::gui::layout
