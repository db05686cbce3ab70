/*
 * Sizes an empty component for box layouts. Inside a box it reports zero across its direction, and
 * switching direction swaps its width and height settings.
 */
#include "gui/win/Spacer.h"

#include <utility>

#include "base/thread/EasyPooler.h"
#include "gui/IBox.h"

namespace s::gui::win {

S_POOLED_IMPL(Spacer, ::s::thread::EasyPooler::kDefaultLimit)

Spacer::Spacer() { fixedWidth = fixedHeight = 1; }

Spacer::~Spacer() { detach(); }

void Spacer::reset() {
  resetComponent();
  orientation = 0;
}

// The class id is checked before the cast, so a parent of any other kind gives -1 and the spacer
// keeps its own sizes.
int32_t Spacer::parentBoxKind() {
  if (!parent || parent->getClassName() != s::gui::classid::Box) return -1;
  return static_cast<s::gui::IBox*>(parent)->getLayoutKind();
}

int32_t Spacer::getMinWidth() {
  if (orientation == 1 && parentBoxKind() == s::gui::IBox::kRow) return 0;
  return Component::getMinWidth();
}

int32_t Spacer::getPreferredWidth() {
  if (orientation == 1 && parentBoxKind() == s::gui::IBox::kRow) return 0;
  return Component::getPreferredWidth();
}

int32_t Spacer::getMinHeight() {
  if (orientation == 0 && parentBoxKind() == s::gui::IBox::kColumn) return 0;
  return Component::getMinHeight();
}

int32_t Spacer::getPreferredHeight() {
  if (orientation == 0 && parentBoxKind() == s::gui::IBox::kColumn) return 0;
  return Component::getPreferredHeight();
}

// Example: a horizontal spacer fixed at 20 x 1 becomes 1 x 20 after setVertical. Both setters
// swap, so calling setVertical twice swaps the sizes back while the orientation stays vertical.
void Spacer::exchangeDimensions() {
  std::swap(fixedWidth, fixedHeight);
  std::swap(percentWidth, percentHeight);
}

void Spacer::setHorizontal() {
  exchangeDimensions();
  orientation = 0;
}

void Spacer::setVertical() {
  exchangeDimensions();
  orientation = 1;
}

void Spacer::setPercentWidth(int32_t percent) {
  percentWidth = percent;
  fixedWidth = -1;
}

void Spacer::setPercentHeight(int32_t percent) {
  percentHeight = percent;
  fixedHeight = -1;
}

void Spacer::setFixedWidth(int32_t pixels) { fixedWidth = pixels; }
void Spacer::setFixedHeight(int32_t pixels) { fixedHeight = pixels; }

}  // namespace s::gui::win
