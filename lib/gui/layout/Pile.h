// The shared pile manager: lays every showing child over the same area, with no alignment, no gaps and no
// content sizes reported. It holds no state, so shared() serves every container that uses it.
#pragma once

#include "gui/ClassIds.h"
#include "gui/ILayoutManager.h"

namespace s::gui::layout {

class Pile final : public s::gui::ILayoutManager {
  S_CLASS_ID(s::gui::classid::Pile)
  S_POOLED(Pile)

 public:
  // The one instance every container shares; made on first use, kept until the process ends.
  static Pile* shared();
  void reset() override {}
  void layoutContainer(s::gui::IContainer* container) override;
};

}  // namespace s::gui::layout
