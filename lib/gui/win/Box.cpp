/*
 * Implements the general container box. It lays its children out with a built-in row, column, flow
 * or pile algorithm, or hands them to an explicit layout manager. It caches the content sizes that
 * layout reports and derives its min, preferred and client sizes from them, its insets, and any
 * fixed or percent setting. Paint, hit-test, press and wheel messages are handled here and each is
 * raised to its own listener list. Visibility changes ripple down to children unless a box is
 * locked, and showPage relies on that lock to keep hidden pages hidden. Child positions are
 * relative to the top-left inset, which both the inset setters and the painter depend on.
 */
#include "gui/win/Box.h"

#include <cmath>

#include "base/thread/EasyPooler.h"
#include "gui/drawer/IDrawer.h"
#include "gui/layout/FlowH.h"

namespace s::gui::win {

S_POOLED_IMPL(Box, ::s::thread::EasyPooler::kDefaultLimit)

namespace {

// Clamps a derived size so that insets wider than the box give 0 rather than a negative size; a
// width of 10 with insets 8 and 8 gives 0.
int32_t atLeastZero(int32_t v) { return v > 0 ? v : 0; }

}  // namespace

Box::~Box() { reset(); }

// Returns the box to its default state. The lock is cleared before setVisible, because a locked
// box ignores that call. The border drawer is released only when the box owns it.
void Box::reset() {
  visibilityLocked = false;
  setVisible(true, false);
  resetContainer();
  layoutKind = kColumn;
  horizontalAlign = verticalAlign = 0;
  horizontalGap = verticalGap = 0;
  minWidthFloor = -1;
  zeroMinWidth = zeroMinHeight = false;
  dragThrough = false;
  hoverFill = hovering = false;
  hoverColour = 0;
  if (borderDrawerOwned && borderDrawer) borderDrawer->release();
  borderDrawer = nullptr;
  borderDrawerOwned = false;
  paintContext = nullptr;
  painted = false;
  wheelLines = 0;
  droppedPaths.reset();
  droppedLink.freeMemory();
  for (auto* list : {&dropListeners, &wheelListeners, &layoutListeners, &boundsListeners, &paintListeners,
                     &pressListeners, &linkDropListeners})
    list->freeMemory();
}

// Client sizes are the outer size less the insets, and setClientWidth adds them back; a client
// width of 100 with insets 4 and 6 gives an outer width of 110.
int32_t Box::getClientWidth() { return atLeastZero(width - insetLeft - insetRight); }
int32_t Box::getClientHeight() { return atLeastZero(height - insetTop - insetBottom); }
void Box::setClientWidth(int32_t w) { setWidth(atLeastZero(w + insetLeft + insetRight)); }
void Box::setClientHeight(int32_t h) { setHeight(atLeastZero(h + insetTop + insetBottom)); }

// zeroMinWidth overrides everything, then a fixed width applies. Otherwise the result is the
// insets plus the content minimum, raised to minWidthFloor when that is set (-1 means none).
// Insets 2+2 with content 30 give 34, or 60 with a floor of 60.
int32_t Box::getMinWidth() {
  if (zeroMinWidth) return 0;
  if (fixedWidth >= 0) return fixedWidth;
  int32_t w = insetLeft + insetRight + contentMinWidth;
  return minWidthFloor >= 0 && w < minWidthFloor ? minWidthFloor : w;
}

// Follows the same order as the width, but without a floor.
int32_t Box::getMinHeight() {
  if (zeroMinHeight) return 0;
  if (fixedHeight >= 0) return fixedHeight;
  return insetTop + insetBottom + contentMinHeight;
}

// 250 px at 33% is 82.5, which rounds to 83.
int32_t Box::percentOf(int32_t size, int32_t percent) {
  return static_cast<int32_t>(std::lround(static_cast<double>(size) * percent / 100.0));
}

// A fixed width wins. A percent applies only when there is a parent to take it from. Otherwise the
// result is the insets plus the larger of the two content sizes, so insets 4+4 with minimum 50 and
// preferred 40 give 58.
int32_t Box::getPreferredWidth() {
  if (fixedWidth >= 0) return fixedWidth;
  if (percentWidth < 0 || !parent)
    return insetLeft + insetRight + (contentMinWidth > contentPreferredWidth ? contentMinWidth : contentPreferredWidth);
  return percentOf(parent->getClientWidth(), percentWidth);
}

int32_t Box::getPreferredHeight() {
  if (fixedHeight >= 0) return fixedHeight;
  if (percentHeight < 0 || !parent)
    return insetTop + insetBottom +
           (contentMinHeight > contentPreferredHeight ? contentMinHeight : contentPreferredHeight);
  return percentOf(parent->getClientHeight(), percentHeight);
}

// The client sizes follow the outer ones less the insets; from the content they are the content's.
int32_t Box::getMinClientWidth() {
  if (zeroMinWidth) return 0;
  if (fixedWidth >= 0) return atLeastZero(fixedWidth - insetLeft - insetRight);
  // Going through getMinWidth keeps minWidthFloor in the client minimum.
  return atLeastZero(getMinWidth() - insetLeft - insetRight);
}

int32_t Box::getMinClientHeight() {
  if (zeroMinHeight) return 0;
  if (fixedHeight >= 0) return atLeastZero(fixedHeight - insetTop - insetBottom);
  // Height has no floor, so the cached content minimum is the client minimum.
  return contentMinHeight;
}

int32_t Box::getPreferredClientWidth() { return atLeastZero(getPreferredWidth() - insetLeft - insetRight); }
int32_t Box::getPreferredClientHeight() { return atLeastZero(getPreferredHeight() - insetTop - insetBottom); }

// A locked box ignores both showing and hiding. Showing deep makes every descendant visible first,
// even when this box is already visible. A box without a native window only records the flag and
// asks for no parent relayout.
void Box::setVisible(bool show, bool deep) {
  if (visibilityLocked) return;
  if (show) {
    if (deep)
      for (uint32_t i = 0; i < children.size(); ++i) getChild(i)->setVisible(true, true);
    if (visible) return;
    visible = true;
    if (!m_hWnd) return;
    ::ShowWindow(m_hWnd, SW_SHOW);
    if (parent) {
      parent->relayoutChildren();
      parent->relayoutChildren();
    }
    return;
  }
  // Hiding always goes deep for the children before the container hides itself.
  for (uint32_t i = 0; i < children.size(); ++i) getChild(i)->setVisible(false, true);
  Container::setVisible(false, deep);
}

// Skips while attaching and allows one nested call, for instance from a layout listener, but no
// deeper. Content sizes are zeroed first, so a box without children reports only its insets. This
// method copies sizes back only on the built-in algorithm path.
void Box::layout() {
  if (attaching) return;
  if (layoutDepth > 1) return;
  ++layoutDepth;
  contentMinWidth = contentMinHeight = contentPreferredWidth = contentPreferredHeight = 0;
  if (children.size() > 0) {
    if (layoutManager) {
      layoutManager->layoutContainer(this);
    } else {
      s::gui::layout::Alignment alignment{horizontalAlign, verticalAlign, horizontalGap, verticalGap};
      s::gui::layout::ContentSizes sizes;
      switch (layoutKind) {
        case kRow: layOutRow(this, alignment, &sizes); break;
        case kColumn: layOutColumn(this, alignment, &sizes); break;
        case kFlow: layOutFlow(this, alignment, &sizes); break;
        case kPile: layOutPile(this, alignment, &sizes); break;
        default: break;
      }
      contentMinWidth = sizes.minWidth;
      contentMinHeight = sizes.minHeight;
      contentPreferredWidth = sizes.preferredWidth;
      contentPreferredHeight = sizes.preferredHeight;
    }
  }
  // Layout listeners hear of every pass, with or without children, while the depth is still
  // raised.
  raise(layoutListeners, kLaidOut);
  --layoutDepth;
}

// Falls back to a shared FlowH manager without storing it, so layout() still takes the built-in
// path.
s::gui::ILayoutManager* Box::getLayoutManager() {
  return layoutManager ? layoutManager : s::gui::layout::FlowH::shared();
}

// Only the left and top insets move the children's origin; the right and bottom insets change only
// the client size.
void Box::applyChildOrigins() {
  for (uint32_t i = 0; i < children.size(); ++i) getChild(i)->setOrigin(insetLeft, insetTop);
}

void Box::setInsetLeft(int32_t inset) {
  insetLeft = inset;
  applyChildOrigins();
}
void Box::setInsetRight(int32_t inset) {
  insetRight = inset;
  applyChildOrigins();
}
void Box::setInsetTop(int32_t inset) {
  insetTop = inset;
  applyChildOrigins();
}
void Box::setInsetBottom(int32_t inset) {
  insetBottom = inset;
  applyChildOrigins();
}
void Box::setHorizontalInsets(int32_t inset) {
  insetLeft = insetRight = inset;
  applyChildOrigins();
}
void Box::setVerticalInsets(int32_t inset) {
  insetTop = insetBottom = inset;
  applyChildOrigins();
}
void Box::setInsets(int32_t inset) {
  insetLeft = insetRight = insetTop = insetBottom = inset;
  applyChildOrigins();
}

// Without a native window nothing is laid out now; the new size is read at the next layout.
void Box::changeSize(bool andParent) {
  if (!m_hWnd) return;
  layout();
  if (andParent) relayoutParent();
}

// Percent and fixed sizes exclude each other. Setting one sets the other to -1, since the size
// getters let a fixed size win.
void Box::setPercentWidth(int32_t percent, bool relayoutParent) {
  percentWidth = percent;
  fixedWidth = -1;
  changeSize(relayoutParent);
}

void Box::setPercentHeight(int32_t percent, bool relayoutParent) {
  percentHeight = percent;
  fixedHeight = -1;
  changeSize(relayoutParent);
}

void Box::setFixedWidth(int32_t pixels, bool relayoutParent) {
  fixedWidth = pixels;
  percentWidth = -1;
  changeSize(relayoutParent);
}

void Box::setFixedHeight(int32_t pixels, bool relayoutParent) {
  fixedHeight = pixels;
  percentHeight = -1;
  changeSize(relayoutParent);
}

// An index past the end hides every child.
void Box::showOnly(uint32_t index) {
  for (uint32_t i = 0; i < children.size(); ++i)
    if (i != index) getChild(i)->setVisible(false, false);
  if (index < children.size()) getChild(index)->setVisible(true, false);
}

// Hidden pages are also moved to y=3000. Those that are boxes are locked after hiding, so a later
// deep show of the parent cannot bring them back. The chosen page is unlocked before it is shown,
// because a locked box would ignore setVisible.
void Box::showPage(uint32_t index) {
  for (uint32_t i = 0; i < children.size(); ++i) {
    if (i == index) continue;
    IComponent* child = getChild(i);
    child->setVisible(false, false);
    child->setOrigin(0, 3000);
    if (child->getClassName() == s::gui::classid::Box) static_cast<IBox*>(child)->lockVisibility(true);
  }
  if (index >= children.size()) return;
  IComponent* shown = getChild(index);
  if (shown->getClassName() == s::gui::classid::Box) static_cast<IBox*>(shown)->lockVisibility(false);
  shown->setOrigin(0, 0);
  shown->setVisible(true, false);
}

// Releases the previous owned drawer unless the same one is set again, then repaints with the new
// one.
void Box::setBorderDrawer(s::gui::drawer::IDrawer* drawer, bool owned) {
  if (borderDrawerOwned && borderDrawer && borderDrawer != drawer) borderDrawer->release();
  borderDrawer = drawer;
  borderDrawerOwned = owned;
  repaint();
}

// Turns the hover fill on and stores the colour, which paintBox uses while hovering is set.
void Box::setHoverColour(uint8_t red, uint8_t green, uint8_t blue) {
  hoverFill = true;
  hoverColour = RGB(red, green, blue);
}

// A box with press listeners stops passing hit-tests through, so it receives the button-down
// message.
void Box::addPressListener(IEventListener* listener) {
  dragThrough = false;
  addTo(pressListeners, listener);
}

// Each listener gets this box as the source along with the event code, in the order the listeners
// were added.
void Box::raise(s::col::_array::ArrayP& list, int32_t code) {
  for (uint32_t i = 0; i < list.size(); ++i)
    static_cast<IEventListener*>(list.get(i))->onEvent(static_cast<s::base::IObject*>(this), code);
}

// WS_EX_CONTROLPARENT lets dialog keyboard navigation step into the box's child controls.
void Box::afterCreate() {
  ModifyStyleEx(0, WS_EX_CONTROLPARENT);
  Container::afterCreate();
}

bool Box::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paintBox();
      *result = 0;
      return true;
    // With dragThrough set, the box reports itself transparent, so the mouse goes to the window
    // beneath it.
    case WM_NCHITTEST:
      if (!dragThrough) return false;
      *result = HTTRANSPARENT;
      return true;
    case WM_LBUTTONDOWN:
      // Listeners hear the press, and returning false leaves default handling in place.
      raise(pressListeners, kPressed);
      return false;
    case WM_MOUSEWHEEL:
      // A child box under the cursor has the first say; otherwise the box's listeners take it.
      *result = 0;
      if (offerWheel(this, wParam, lParam)) return true;
      // Without wheel listeners the wheel is still consumed, with 1 as the answer.
      if (wheelListeners.size() == 0) {
        *result = 1;
        return true;
      }
      // The line count is stored before raising, so listeners can read it through getWheelLines.
      wheelLines = wheelLinesOf(wParam);
      raise(wheelListeners, kWheel);
      return true;
    default:
      return Container::handleMessage(result, message, wParam, lParam);
  }
}

// A paint listener can draw into paintContext, which is set only while the listeners run, and can
// call markPainted to skip the default painting.
void Box::paintBox() {
  PAINTSTRUCT ps;
  HDC target = ::BeginPaint(m_hWnd, &ps);
  if (!target) return;
  painted = false;
  paintContext = target;
  raise(paintListeners, kPainting);
  paintContext = nullptr;
  if (!painted) {
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    // The children paint themselves; the box only paints around them.
    for (uint32_t i = 0; i < children.size(); ++i) {
      IComponent* child = getChild(i);
      if (!child->isShowing()) continue;
      // Child coordinates are relative to the inset origin, so the insets are added back to build
      // the clip rectangle.
      int32_t left = child->getX() + insetLeft, top = child->getY() + insetTop;
      ::ExcludeClipRect(target, left, top, left + child->getWidth(), top + child->getHeight());
    }
    // When no off-screen context is available nothing is drawn, but EndPaint still runs.
    OffscreenPaint offscreen(this, client);
    if (HDC dc = offscreen.context()) {
      if (hoverFill && hovering) {
        HBRUSH brush = ::CreateSolidBrush(hoverColour);
        ::FillRect(dc, &client, brush);
        ::DeleteObject(brush);
      } else {
        fillBackground(this, dc, client);
      }
      paintContent(dc, client);
      offscreen.copyTo(target);
    }
  }
  ::EndPaint(m_hWnd, &ps);
}

}  // namespace s::gui::win
