/*
 * A status bar that holds one content box, with the fields box inside it. It paints its face with
 * the current skin's drawer, or with its own basic drawer when none is set. Sizes come from fixed
 * or percentage values, or else from the insets plus the content sizes that layout measures.
 * Painting goes through an off-screen buffer that is kept between paints; the fields use that
 * buffer as their background, and their rectangles are excluded when the buffer is copied to the
 * screen. makeStatusBar assembles the usual content, with the fields on the left and a grip button
 * on the right.
 */
#include "gui/win/StatusBar.h"

#include <win/messages.h>

#include "base/thread/EasyPooler.h"
#include "gui/drawer/ISkin.h"
#include "gui/drawer/IStatusBar.h"
#include "gui/drawer/Skinner.h"
#include "gui/drawer/statusbar/win/Basic.h"
#include "gui/layout/Algorithms.h"
#include "gui/layout/Pile.h"
#include "gui/win/Box.h"
#include "gui/win/Button.h"
#include "gui/win/ControlSupport.h"
#include "gui/win/MemDC.h"
#include "image/win/BufferedImage.h"
#include "image/win/Images.h"

namespace s::gui::win {

S_POOLED_IMPL(StatusBar, ::s::thread::EasyPooler::kDefaultLimit)

namespace {

int32_t atLeastZero(int32_t v) { return v > 0 ? v : 0; }

}  // namespace

// The bar spans its parent's full width by default, and the built-in drawer is told not to paint a
// grip; makeStatusBar adds a grip button instead.
StatusBar::StatusBar() {
  percentWidth = 100;
  ownDrawer.setShowGrip(false);
}

StatusBar::~StatusBar() { reset(); }

void StatusBar::reset() {
  setVisible(true, false);
  resetContainer();
  percentWidth = 100;
  content = fields = nullptr;
  sizeGrip = false;
  // Only a drawer handed over as owned is released; a skin's drawer is just dropped.
  if (drawerOwned && drawer) drawer->release();
  drawer = nullptr;
  drawerOwned = false;
  if (paintBuffer) paintBuffer->release();
  paintBuffer = nullptr;
  bufferAllocations = 0;
}

// A change of the window's skin swaps in the new skin's status bar drawer, not owned.
int32_t StatusBar::onEvent(s::base::IObject* source, int32_t) {
  s::gui::drawer::Skinner* skinner = skinnerOf(window);
  if (skinner && source == static_cast<s::base::IObject*>(skinner)) {
    if (s::gui::drawer::ISkin* skin = skinner->getCurrentSkin()) setDrawer(skin->getStatusBarDrawer(), false);
  }
  return 0;
}

// Pairs with leaveSkinDrawers, which stops the skinner from calling onEvent on this bar.
void StatusBar::takeSkinDrawers() {
  s::gui::drawer::Skinner* skinner = skinnerOf(window);
  if (!skinner) return;
  if (s::gui::drawer::ISkin* skin = skinner->getCurrentSkin()) setDrawer(skin->getStatusBarDrawer(), false);
  skinner->addListener(this);
}

void StatusBar::leaveSkinDrawers() {
  if (s::gui::drawer::Skinner* skinner = skinnerOf(window)) skinner->removeListener(this);
}

// Sizes.

int32_t StatusBar::getClientWidth() { return atLeastZero(width - insetLeft - insetRight); }
int32_t StatusBar::getClientHeight() { return atLeastZero(height - insetTop - insetBottom); }

int32_t StatusBar::getMinWidth() { return fixedWidth >= 0 ? fixedWidth : insetLeft + insetRight + contentMinWidth; }

int32_t StatusBar::getPreferredWidth() {
  if (fixedWidth >= 0) return fixedWidth;
  // Example: a parent client width of 800 gives 800 at 100 percent and 400 at 50 percent; without
  // a parent the content sizes are used.
  if (percentWidth >= 0 && parent) return parent->getClientWidth() * percentWidth / 100;
  // The larger of the content's minimum and preferred width, plus the insets.
  return insetLeft + insetRight + (contentMinWidth > contentPreferredWidth ? contentMinWidth : contentPreferredWidth);
}

int32_t StatusBar::getMinHeight() {
  if (fixedHeight >= 0) return fixedHeight;
  s::gui::drawer::IStatusBar* d = getDrawer();
  // The height is the drawer's, so it follows the skin.
  return d ? d->getHeight() : 0;
}

int32_t StatusBar::getPreferredHeight() { return getMinHeight(); }

// Content and layout.

void StatusBar::layout() {
  // The depth check allows one nested call and returns on any deeper one.
  if (attaching || layoutDepth > 1) return;
  ++layoutDepth;
  contentMinWidth = contentMinHeight = contentPreferredWidth = contentPreferredHeight = 0;
  if (content) {
    // With a layout manager the content sizes stay 0, so the minimum width falls back to the
    // insets alone.
    if (layoutManager) {
      layoutManager->layoutContainer(this);
    } else {
      s::gui::layout::ContentSizes sizes;
      s::gui::layout::layOutPile(this, s::gui::layout::Alignment{}, &sizes);
      contentMinWidth = sizes.minWidth;
      contentMinHeight = sizes.minHeight;
      contentPreferredWidth = sizes.preferredWidth;
      contentPreferredHeight = sizes.preferredHeight;
    }
  }
  --layoutDepth;
}

s::gui::ILayoutManager* StatusBar::getLayoutManager() {
  return layoutManager ? layoutManager : s::gui::layout::Pile::shared();
}

void StatusBar::relayout() {
  if (!m_hWnd) return;
  layout();
  relayoutParent();
}

// Children go into the fields box, not the bar; before setContent they are dropped.
void StatusBar::add(s::gui::IComponent* child) {
  if (!child || !fields) return;
  fields->add(child);
  relayout();
}

// Only the content box becomes a direct child; the fields box is expected to lie inside it, as
// makeStatusBar arranges.
void StatusBar::setContent(s::gui::IBox* newContent, s::gui::IBox* newFields) {
  content = newContent;
  fields = newFields;
  if (newContent) Container::add(newContent);
  relayout();
}

void StatusBar::setLayoutManager(s::gui::ILayoutManager* manager) { layoutManager = manager; }

void StatusBar::setPercentWidth(int32_t percent) {
  percentWidth = percent;
  fixedWidth = -1;
}
void StatusBar::setPercentHeight(int32_t percent) {
  percentHeight = percent;
  fixedHeight = -1;
}
void StatusBar::setFixedWidth(int32_t pixels) {
  fixedWidth = pixels;
  percentWidth = -1;
}
void StatusBar::setFixedHeight(int32_t pixels) {
  fixedHeight = pixels;
  percentHeight = -1;
}

void StatusBar::setSizeGrip(bool on) {
  sizeGrip = on;
  // Turning the grip off clears the right inset; turning it on leaves the insets as they are.
  if (!on) insetRight = 0;
  relayout();
}

void StatusBar::setDrawer(s::gui::drawer::IStatusBar* newDrawer, bool owned) {
  // Setting the same drawer again does not release it.
  if (drawerOwned && drawer && drawer != newDrawer) drawer->release();
  drawer = newDrawer;
  // A null drawer is never counted as owned, and getDrawer then falls back to the built-in one.
  drawerOwned = owned && newDrawer;
  if (!m_hWnd) return;
  if (parent) parent->relayoutChildren();
  repaint();
}

s::gui::drawer::IStatusBar* StatusBar::getDrawer() { return drawer ? drawer : &ownDrawer; }

void StatusBar::setVisible(bool show, bool deep) {
  Container::setVisible(show, deep);
  if (content) content->setVisible(show, deep);
}

// Painting.

bool StatusBar::prepareBuffer(int32_t w, int32_t h) {
  // Example: a 200 x 50 buffer (10000 pixels) asked for 100 x 50 (5000) is remade at 100 x 50,
  // since 50000 is below 70000. Asked for 250 x 40, it is too narrow and is remade at 250 x 50,
  // keeping the larger height.
  if (paintBuffer) {
    int64_t have = static_cast<int64_t>(bufferWidth) * bufferHeight;
    int64_t need = static_cast<int64_t>(w) * h;
    bool muchTooLarge = need * 10 < have * 7;
    bool tooSmall = bufferWidth < w || bufferHeight < h;
    if (!muchTooLarge && !tooSmall) return true;
    if (!muchTooLarge) {
      // Enlarged: never narrower or lower than before.
      if (bufferWidth > w) w = bufferWidth;
      if (bufferHeight > h) h = bufferHeight;
    }
    paintBuffer->release();
    paintBuffer = nullptr;
  }
  paintBuffer = s::image::win::makeImage(w, h);
  if (!paintBuffer) return false;
  ++bufferAllocations;
  bufferWidth = w;
  bufferHeight = h;
  return true;
}

void StatusBar::paintBar() {
  PAINTSTRUCT ps;
  HDC target = ::BeginPaint(m_hWnd, &ps);
  if (!target) return;
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  int32_t w = client.right, h = client.bottom;
  // When the buffer cannot be made nothing is drawn, but EndPaint still runs.
  if (w > 0 && h > 0 && prepareBuffer(w, h)) {
    if (MemDC* image = makeMemDC(this, paintBuffer, false)) {
      // Behind the face: what the parent shows, not this buffer itself.
      paintingFace = true;
      fillBackground(this, image->m_hDC, client);
      paintingFace = false;
      if (s::gui::drawer::IStatusBar* d = getDrawer()) d->paint(image, 0, 0, w, h);
      // The fields paint themselves; the face goes only around them.
      for (uint32_t i = 0; i < children.size(); ++i) {
        IComponent* child = getChild(i);
        if (!child->isShowing()) continue;
        // Child positions are relative to the area inside the insets, hence the offsets.
        int32_t left = child->getX() + insetLeft, top = child->getY() + insetTop;
        ::ExcludeClipRect(target, left, top, left + child->getWidth(), top + child->getHeight());
      }
      ::BitBlt(target, 0, 0, w, h, image->m_hDC, 0, 0, SRCCOPY);
      image->release();
    }
  }
  ::EndPaint(m_hWnd, &ps);
}

s::image::win::BufferedImage* StatusBar::getBackgroundImage(int32_t* dx, int32_t* dy) {
  // What lies behind the fields is the bar's face, kept in its buffer.
  if (paintBuffer && !paintingFace) {
    *dx = 0;
    *dy = 0;
    return paintBuffer;
  }
  return Container::getBackgroundImage(dx, dy);
}

bool StatusBar::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paintBar();
      *result = 0;
      return true;
    case WM_NCHITTEST: {
      // The default answer is asked first, and a hit in the client area becomes HTTRANSPARENT, so
      // the mouse over the bar's face goes to the window underneath.
      LRESULT answer = CWnd::WindowProc(message, wParam, lParam);
      *result = answer == HTCLIENT ? HTTRANSPARENT : answer;
      return true;
    }
    // The default dialog code is kept, and all keys are requested on top of it.
    case WM_GETDLGCODE:
      *result = CWnd::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
      return true;
    default:
      return Container::handleMessage(result, message, wParam, lParam);
  }
}

// The standard assembly.

Box* makeBox(int32_t percentWidth, int32_t percentHeight, int32_t horizontalAlign, int32_t verticalAlign,
             int32_t horizontalGap, int32_t verticalGap, int32_t horizontalInsets, int32_t verticalInsets,
             int32_t layoutKind) {
  // Layout kinds other than row, flow and pile give a column. An alignment of 0 or less means left
  // or top, 1 means center or middle, and anything higher means right or bottom. A negative
  // percentage, or a gap or inset of 0 or less, leaves that setting untouched.
  Box* box = Box::acquire();
  if (!box) return nullptr;
  switch (layoutKind) {
    case s::gui::IBox::kRow: box->setRowLayout(); break;
    case s::gui::IBox::kFlow: box->setFlowLayout(); break;
    case s::gui::IBox::kPile: box->setPileLayout(); break;
    default: box->setColumnLayout(); break;
  }
  if (percentWidth >= 0) box->setPercentWidth(percentWidth, false);
  if (percentHeight >= 0) box->setPercentHeight(percentHeight, false);
  if (horizontalAlign <= 0)
    box->alignLeft();
  else if (horizontalAlign == 1)
    box->alignCenter();
  else
    box->alignRight();
  if (verticalAlign <= 0)
    box->alignTop();
  else if (verticalAlign == 1)
    box->alignMiddle();
  else
    box->alignBottom();
  if (horizontalGap > 0) box->setHorizontalGap(horizontalGap);
  if (verticalGap > 0) box->setVerticalGap(verticalGap);
  if (horizontalInsets > 0) box->setHorizontalInsets(horizontalInsets);
  if (verticalInsets > 0) box->setVerticalInsets(verticalInsets);
  return box;
}

StatusBar* makeStatusBar() {
  StatusBar* bar = StatusBar::acquire();
  if (!bar) return nullptr;
  Button* grip = Button::acquire();
  grip->setText(u"#Resizer");
  grip->setEnabled(true);
  grip->setFixedWidth(12);
  grip->setFixedHeight(12);
  grip->setDrawerFlag(false);
  // A row sized by its content across and at full height, with the grip at its right and bottom.
  Box* gripBox = makeBox(-1, 100, 2, 2, 0, 0, 0, 0, s::gui::IBox::kRow);
  gripBox->add(grip);
  // The fields take the full width and height, aligned left and centred vertically, with 2-pixel
  // insets.
  Box* fieldsBox = makeBox(100, 100, 0, 1, 0, 0, 2, 2, s::gui::IBox::kRow);
  Box* contentBox = makeBox(100, 100, 0, 0, 0, 0, 0, 0, s::gui::IBox::kRow);
  contentBox->add(fieldsBox);
  contentBox->add(gripBox);
  // The fields box becomes the target of add.
  bar->setContent(contentBox, fieldsBox);
  bar->setPercentWidth(100);
  return bar;
}

}  // namespace s::gui::win
