// The four ways a container places its children: a row, a column, a wrapping flow and a pile. Each
// works on the container's children in order through their component operations, sizes each child
// within its limits, shares out extra space towards the preferred sizes, aligns, and reports the
// content sizes it found. Children are suspended for the pass and moved once at its end.
#pragma once

#include <cstdint>

namespace s::gui {
class IContainer;
}

namespace s::gui::layout {

struct Alignment {
  int32_t horizontal = 0;  // 0 left, 1 centre, 2 right
  int32_t vertical = 0;    // 0 top, 1 middle, 2 bottom
  int32_t horizontalGap = 0;
  int32_t verticalGap = 0;
};

// The sizes of the content without insets, as the last pass found them.
struct ContentSizes {
  int32_t minWidth = 0;
  int32_t minHeight = 0;
  int32_t preferredWidth = 0;
  int32_t preferredHeight = 0;
};

void layOutRow(IContainer* container, const Alignment& alignment, ContentSizes* sizes);
void layOutColumn(IContainer* container, const Alignment& alignment, ContentSizes* sizes);
void layOutFlow(IContainer* container, const Alignment& alignment, ContentSizes* sizes);
void layOutPile(IContainer* container, const Alignment& alignment, ContentSizes* sizes);

}  // namespace s::gui::layout
