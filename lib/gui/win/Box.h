// The toolkit's general container: a box places its children itself in a row, a column, a wrapping
// flow or a pile, with its own alignment, gaps and insets (or hands them to an explicit layout
// manager), reports its size from its content, and tells listeners when it laid out, was moved,
// is about to paint, was pressed, or got a wheel turn or a drop.
#pragma once

#include "base/str/strarray/StrArray.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "gui/ClassIds.h"
#include "gui/IBox.h"
#include "gui/layout/Algorithms.h"
#include "gui/win/Container.h"

namespace s::gui::win {

// Each event kind has its own listener list. Listeners are held as pointers and the lists are
// cleared on reset.
class Box final : public Container<s::gui::IBox> {
  S_CLASS_ID(s::gui::classid::Box)
  S_POOLED(Box)

 public:
  using IEventListener = s::gui::events::IEventListener;

  Box() = default;
  ~Box() override;

  void reset() override;

  int32_t getClientWidth() override;
  void setClientWidth(int32_t w) override;
  int32_t getClientHeight() override;
  void setClientHeight(int32_t h) override;
  int32_t getMinWidth() override;
  int32_t getMinHeight() override;
  int32_t getMinClientWidth() override;
  int32_t getMinClientHeight() override;
  int32_t getPreferredWidth() override;
  int32_t getPreferredHeight() override;
  int32_t getPreferredClientWidth() override;
  int32_t getPreferredClientHeight() override;
  void setVisible(bool show, bool deep) override;

  void layout() override;
  s::gui::ILayoutManager* getLayoutManager() override;

  void setLayoutManager(s::gui::ILayoutManager* manager) override { layoutManager = manager; }
  void setHorizontalGap(int32_t gap) override { horizontalGap = gap; }
  void setVerticalGap(int32_t gap) override { verticalGap = gap; }
  void setInsetLeft(int32_t inset) override;
  void setInsetRight(int32_t inset) override;
  void setInsetTop(int32_t inset) override;
  void setInsetBottom(int32_t inset) override;
  void setHorizontalInsets(int32_t inset) override;
  void setVerticalInsets(int32_t inset) override;
  void setInsets(int32_t inset) override;
  // Alignment codes are 0 for top or left, 1 for middle or center, and 2 for bottom or right; they
  // are passed to the built-in algorithms as they stand.
  void alignTop() override { verticalAlign = 0; }
  void alignMiddle() override { verticalAlign = 1; }
  void alignBottom() override { verticalAlign = 2; }
  void alignLeft() override { horizontalAlign = 0; }
  void alignCenter() override { horizontalAlign = 1; }
  void alignRight() override { horizontalAlign = 2; }
  int32_t getLayoutKind() override { return layoutKind; }
  // The kind takes effect at the next layout(); nothing is relaid out here.
  void setRowLayout() override { layoutKind = kRow; }
  void setColumnLayout() override { layoutKind = kColumn; }
  void setFlowLayout() override { layoutKind = kFlow; }
  void setPileLayout() override { layoutKind = kPile; }
  // Sets only the percents, so a fixed size set earlier still wins in the size getters, and no
  // relayout is triggered.
  void fillParent() override { percentWidth = percentHeight = 100; }
  void setPercentWidth(int32_t percent, bool relayoutParent) override;
  void setPercentHeight(int32_t percent, bool relayoutParent) override;
  void setFixedWidth(int32_t pixels, bool relayoutParent) override;
  void setFixedHeight(int32_t pixels, bool relayoutParent) override;
  // A width of -1 turns the floor off.
  void setMinWidthFloor(int32_t width) override { minWidthFloor = width; }
  void setZeroMinWidth(bool on) override { zeroMinWidth = on; }
  void setZeroMinHeight(bool on) override { zeroMinHeight = on; }
  void showOnly(uint32_t index) override;
  void showPage(uint32_t index) override;
  // While locked, setVisible does nothing in either direction.
  void lockVisibility(bool on) override { visibilityLocked = on; }
  void setDragThrough(bool on) override { dragThrough = on; }
  void setBorderDrawer(s::gui::drawer::IDrawer* drawer, bool owned) override;
  void setHoverColour(uint8_t red, uint8_t green, uint8_t blue) override;
  // Non-null only while paintBox is calling the paint listeners, when it holds that paint's device
  // context.
  void* getPaintContext() override { return paintContext; }
  // A paint listener calls this to tell paintBox it has drawn the box itself.
  void markPainted() override { painted = true; }
  // A null listener is ignored by addTo.
  void addDropListener(IEventListener* listener) override { addTo(dropListeners, listener); }
  void addWheelListener(IEventListener* listener) override { addTo(wheelListeners, listener); }
  void addLayoutListener(IEventListener* listener) override { addTo(layoutListeners, listener); }
  void addBoundsListener(IEventListener* listener) override { addTo(boundsListeners, listener); }
  void addPaintListener(IEventListener* listener) override { addTo(paintListeners, listener); }
  void addPressListener(IEventListener* listener) override;
  void addLinkDropListener(IEventListener* listener) override { addTo(linkDropListeners, listener); }
  // The line count of the latest wheel message handed to wheel listeners.
  int32_t getWheelLines() override { return wheelLines; }
  s::str::strarray::StrArray* getDroppedPaths() override { return &droppedPaths; }
  const char16_t* getDroppedLink() override { return droppedLink.getText(); }

  bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;

  int32_t getHorizontalAlign() const { return horizontalAlign; }
  int32_t getVerticalAlign() const { return verticalAlign; }
  int32_t getHorizontalGap() const { return horizontalGap; }
  int32_t getVerticalGap() const { return verticalGap; }
  bool isVisibilityLocked() const { return visibilityLocked; }
  bool isDragThrough() const { return dragThrough; }
  s::gui::drawer::IDrawer* getBorderDrawer() const { return borderDrawer; }

 protected:
  // A flow box asks its parent for two layout passes; the other kinds ask for one.
  int parentPasses() override { return layoutKind == kFlow ? 2 : 1; }
  void afterCreate() override;
  // Bounds listeners are told through this hook each time Container reports that bounds were set.
  void boundsSet() override { raise(boundsListeners, kBoundsSet); }
  void paintBox();
  // The border drawer over the client rectangle of the off-screen image.
  void paintBorder(HDC dc, const RECT& client);
  // A mouse message passed on to the window's frame, in its client coordinates.
  void forwardToWindow(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  // Null listeners are skipped, so raise never calls through a null pointer.
  static void addTo(s::col::_array::ArrayP& list, IEventListener* listener) {
    if (listener) list.appendPointer(listener);
  }
  void raise(s::col::_array::ArrayP& list, int32_t code);
  // Child origins follow the insets.
  void applyChildOrigins();
  void changeSize(bool andParent);
  // The percentage of a parent's client size, rounded to the nearest pixel (halves away from 0).
  static int32_t percentOf(int32_t size, int32_t percent);

  // One of kRow, kColumn, kFlow or kPile; any other value runs no algorithm.
  int32_t layoutKind = kColumn;
  int32_t horizontalAlign = 0;
  int32_t verticalAlign = 0;
  int32_t horizontalGap = 0;
  int32_t verticalGap = 0;
  // -1 means no floor; otherwise it is the least outer minimum width.
  int32_t minWidthFloor = -1;
  // Forces a zero minimum in that direction, checked before any fixed size.
  bool zeroMinWidth = false;
  bool zeroMinHeight = false;
  bool visibilityLocked = false;
  // Hit-tests pass through the box while this is set; adding a press listener clears it.
  bool dragThrough = false;
  bool hoverFill = false;
  bool hovering = false;
  // A COLORREF built with RGB.
  uint32_t hoverColour = 0;
  s::gui::drawer::IDrawer* borderDrawer = nullptr;
  // True only when the box must release borderDrawer itself.
  bool borderDrawerOwned = false;
  void* paintContext = nullptr;
  // Cleared before each paint's listeners run and set by markPainted.
  bool painted = false;
  int32_t wheelLines = 0;
  // Read by drop listeners through getDroppedPaths.
  s::str::strarray::StrArray droppedPaths;
  s::str::strbuffer::StrBuffer droppedLink;
  s::col::_array::ArrayP dropListeners;
  s::col::_array::ArrayP wheelListeners;
  s::col::_array::ArrayP layoutListeners;
  s::col::_array::ArrayP boundsListeners;
  s::col::_array::ArrayP paintListeners;
  s::col::_array::ArrayP pressListeners;
  s::col::_array::ArrayP linkDropListeners;
};

}  // namespace s::gui::win
