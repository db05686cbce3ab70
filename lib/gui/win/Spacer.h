// An empty component that takes space along one direction: 1 x 1 pixel fixed by default, it is
// given a fixed or percentage size along its direction, and inside a box it takes no room across
// that box's direction (a vertical spacer in a row, a horizontal one in a column).
#pragma once

#include "gui/ClassIds.h"
#include "gui/ISpacer.h"
#include "gui/win/Component.h"

namespace s::gui::win {

class Spacer final : public Component<s::gui::ISpacer> {
  S_CLASS_ID(s::gui::classid::Spacer)
  S_POOLED(Spacer)

 public:
  Spacer();
  ~Spacer() override;

  void reset() override;

  int32_t getMinWidth() override;
  int32_t getMinHeight() override;
  int32_t getPreferredWidth() override;
  int32_t getPreferredHeight() override;

  void setHorizontal() override;
  void setVertical() override;
  void setPercentWidth(int32_t percent) override;
  void setPercentHeight(int32_t percent) override;
  void setFixedWidth(int32_t pixels) override;
  void setFixedHeight(int32_t pixels) override;
  bool isVertical() override { return orientation == 1; }

 protected:
  int32_t defaultFixedSize() const override { return 1; }

 private:
  // The layout kind of the box holding the spacer, or -1 when the parent is not a box.
  int32_t parentBoxKind();
  void exchangeDimensions();

  int32_t orientation = 0;
};

}  // namespace s::gui::win
