// A container that places its children itself, in a row, a column, a wrapping flow or a pile, with
// its own alignment, gaps and insets; it can paint a border, a hover fill, take dropped files and
// links, and show one child at a time as pages.
#pragma once

#include "gui/IContainer.h"

namespace s::str::strarray {
class StrArray;
}
namespace s::gui::drawer {
class IDrawer;
}

namespace s::gui {

class IBox : public IContainer {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IBox";

  // Layout kinds.
  static constexpr int32_t kRow = 0;
  static constexpr int32_t kColumn = 1;
  static constexpr int32_t kFlow = 2;
  static constexpr int32_t kPile = 3;

  // Alignments of the children on each axis, as the box maker takes them: left or top, centre or
  // middle, right or bottom.
  static constexpr int32_t kAlignStart = 0;
  static constexpr int32_t kAlignCentre = 1;
  static constexpr int32_t kAlignEnd = 2;

  // Event codes raised with the box as source.
  static constexpr int32_t kFilesDropped = 1;
  static constexpr int32_t kWheel = 2;
  static constexpr int32_t kLaidOut = 3;
  static constexpr int32_t kBoundsSet = 4;
  static constexpr int32_t kPainting = 5;
  static constexpr int32_t kPressed = 6;
  static constexpr int32_t kLinkDropped = 7;

  virtual void setLayoutManager(ILayoutManager* manager) = 0;
  virtual void setHorizontalGap(int32_t gap) = 0;
  virtual void setVerticalGap(int32_t gap) = 0;
  virtual void setInsetLeft(int32_t inset) = 0;
  virtual void setInsetRight(int32_t inset) = 0;
  virtual void setInsetTop(int32_t inset) = 0;
  virtual void setInsetBottom(int32_t inset) = 0;
  virtual void setHorizontalInsets(int32_t inset) = 0;
  virtual void setVerticalInsets(int32_t inset) = 0;
  virtual void setInsets(int32_t inset) = 0;
  virtual void alignTop() = 0;
  virtual void alignMiddle() = 0;
  virtual void alignBottom() = 0;
  virtual void alignLeft() = 0;
  virtual void alignCenter() = 0;
  virtual void alignRight() = 0;
  virtual int32_t getLayoutKind() = 0;
  virtual void setRowLayout() = 0;
  virtual void setColumnLayout() = 0;
  virtual void setFlowLayout() = 0;
  virtual void setPileLayout() = 0;
  virtual void fillParent() = 0;
  virtual void setPercentWidth(int32_t percent, bool relayoutParent) = 0;
  virtual void setPercentHeight(int32_t percent, bool relayoutParent) = 0;
  virtual void setFixedWidth(int32_t pixels, bool relayoutParent) = 0;
  virtual void setFixedHeight(int32_t pixels, bool relayoutParent) = 0;
  virtual void setMinWidthFloor(int32_t width) = 0;
  virtual void setZeroMinWidth(bool on) = 0;
  virtual void setZeroMinHeight(bool on) = 0;
  // Hides every child but the one at index, then shows that one.
  virtual void showOnly(uint32_t index) = 0;
  // As showOnly, parking hidden children at (0, 3000) and locking the visibility of hidden boxes.
  virtual void showPage(uint32_t index) = 0;
  virtual void lockVisibility(bool on) = 0;
  virtual void setDragThrough(bool on) = 0;
  // The drawer that paints the box's frame; an owned one goes back to its pool with the box.
  virtual void setBorderDrawer(s::gui::drawer::IDrawer* drawer, bool owned) = 0;
  virtual void setHoverColour(uint8_t red, uint8_t green, uint8_t blue) = 0;
  // During a painting event: the context being painted, and how a listener says it painted.
  virtual void* getPaintContext() = 0;
  virtual void markPainted() = 0;
  virtual void addDropListener(s::gui::events::IEventListener* listener) = 0;
  virtual void addWheelListener(s::gui::events::IEventListener* listener) = 0;
  virtual void addLayoutListener(s::gui::events::IEventListener* listener) = 0;
  virtual void addBoundsListener(s::gui::events::IEventListener* listener) = 0;
  virtual void addPaintListener(s::gui::events::IEventListener* listener) = 0;
  // Turns drag-through off.
  virtual void addPressListener(s::gui::events::IEventListener* listener) = 0;
  virtual void addLinkDropListener(s::gui::events::IEventListener* listener) = 0;
  // What the events above leave for their listeners to read.
  virtual int32_t getWheelLines() = 0;
  virtual s::str::strarray::StrArray* getDroppedPaths() = 0;
  virtual const char16_t* getDroppedLink() = 0;
};

}  // namespace s::gui
