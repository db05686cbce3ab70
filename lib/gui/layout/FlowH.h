// The shared flow manager: fills lines from left to right and wraps, with no alignment, no gaps and no
// content sizes reported. It holds no state, so shared() serves every container that uses it.
#pragma once

#include "gui/ClassIds.h"
#include "gui/ILayoutManager.h"

namespace s::gui::layout {

class FlowH final : public s::gui::ILayoutManager {
  S_CLASS_ID(s::gui::classid::FlowH)
  S_POOLED(FlowH)

 public:
  // The one instance every container shares; made on first use, kept until the process ends.
  static FlowH* shared();
  void reset() override {}
  void layoutContainer(s::gui::IContainer* container) override;
};

}  // namespace s::gui::layout
