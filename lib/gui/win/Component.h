// What every component class of the toolkit shares, written once: the component state (tree
// pointers, bounds, size limits, visibility, colours), the bound setters with layout suspension, the
// sizing rules, attaching to a container (the native child window is made on the window's thread)
// and detaching, and the message dispatch handleMessage -> default processing -> afterMessage.
// A class derives from Component<its interface, its native base> and overrides what differs.
#pragma once

#include <framework/Wnd.h>
#include <win/user.h>

#include <cstdint>

#include "base/col/_array/ArrayP.h"
#include "gui/IComponent.h"
#include "gui/IWindow.h"
#include "gui/Messages.h"
#include "gui/win/ComponentPainting.h"
#include "gui/win/WindowClass.h"
#include "lang/Localizer.h"

namespace s::gui::win {

// How a class hides: only the native window, or also parked out of sight (labels above, the others
// below) with the parent asked to lay out again when shown.
enum class HideStyle { NativeOnly, ParkAbove, ParkBelow };

template <class Interface, class Native = CWnd>
class Component : public Interface, public Native {
 public:
  using IComponent = s::gui::IComponent;
  using IWindow = s::gui::IWindow;
  using ArrayP = s::col::_array::ArrayP;
  using Interface::destroy;

  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  int32_t onEvent(s::base::IObject*, int32_t) override { return 0; }

  // Position and size.
  int32_t getX() override { return x; }
  void setX(int32_t value) override { this->setLocation(value, y); }
  int32_t getY() override { return y; }
  void setY(int32_t value) override { this->setLocation(x, value); }
  int32_t getScreenX() override {
    if (!this->m_hWnd) return originX + x;
    POINT p{0, 0};
    ::ClientToScreen(this->m_hWnd, &p);
    return p.x;
  }
  int32_t getScreenY() override {
    if (!this->m_hWnd) return originY + y;
    POINT p{0, 0};
    ::ClientToScreen(this->m_hWnd, &p);
    return p.y;
  }
  bool containsScreenPoint(int32_t px, int32_t py) override {
    if (!this->isShowing()) return false;
    int32_t left = this->getScreenX(), top = this->getScreenY();
    return px >= left && px <= left + width && py >= top && py <= top + height;
  }
  int32_t getWidth() override { return width; }
  void setWidth(int32_t value) override { this->setSize(value, height); }
  int32_t getHeight() override { return height; }
  void setHeight(int32_t value) override { this->setSize(width, value); }
  int32_t getClientWidth() override { return width; }
  void setClientWidth(int32_t value) override { this->setWidth(value + width - this->getClientWidth()); }
  int32_t getClientHeight() override { return height; }
  void setClientHeight(int32_t value) override { this->setHeight(value + height - this->getClientHeight()); }
  void setLocation(int32_t newX, int32_t newY) override {
    x = newX;
    y = newY;
    applyOrDefer(SWP_NOSIZE);
  }
  void setSize(int32_t newWidth, int32_t newHeight) override {
    width = newWidth;
    height = newHeight;
    applyOrDefer(SWP_NOMOVE);
  }
  void setBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) override {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    applyOrDefer(0);
  }
  void setOrigin(int32_t ox, int32_t oy) override {
    originX = ox;
    originY = oy;
    applyOrDefer(SWP_NOSIZE);
  }
  void moveOrigin(int32_t dx, int32_t dy) override { this->setOrigin(originX + dx, originY + dy); }

  // Sizing rules.
  int32_t getMinWidth() override { return fixedWidth >= 0 ? fixedWidth : minWidth; }
  int32_t getMinHeight() override { return fixedHeight >= 0 ? fixedHeight : minHeight; }
  int32_t getMinClientWidth() override { return this->getMinWidth(); }
  int32_t getMinClientHeight() override { return this->getMinHeight(); }
  int32_t getPreferredWidth() override {
    if (fixedWidth >= 0) return fixedWidth;
    if (percentWidth >= 0 && parent) return parent->getClientWidth() * percentWidth / 100;
    return minWidth > preferredWidth ? minWidth : preferredWidth;
  }
  int32_t getPreferredHeight() override {
    if (fixedHeight >= 0) return fixedHeight;
    if (percentHeight >= 0 && parent) return parent->getClientHeight() * percentHeight / 100;
    return minHeight > preferredHeight ? minHeight : preferredHeight;
  }
  int32_t getPreferredClientWidth() override { return this->getPreferredWidth(); }
  int32_t getPreferredClientHeight() override { return this->getPreferredHeight(); }

  // Visibility and state.
  bool isShowing() override { return visible && this->m_hWnd; }
  void setVisible(bool show, bool) override {
    HideStyle style = hideStyle();
    if (style == HideStyle::NativeOnly) {
      if (this->m_hWnd) ::ShowWindow(this->m_hWnd, show ? SW_SHOW : SW_HIDE);
      visible = show;
      return;
    }
    if (show) {
      if (visible) return;
      visible = true;
      if (!this->m_hWnd) return;
      ::ShowWindow(this->m_hWnd, SW_SHOW);
      if (parent) parent->relayoutChildren();
      return;
    }
    if (!visible) return;
    visible = false;
    if (!this->m_hWnd) return;
    ::ShowWindow(this->m_hWnd, SW_HIDE);
    if (::IsWindow(this->m_hWnd)) this->setLocation(-10000, style == HideStyle::ParkAbove ? -10000 : 10000);
  }
  bool isVisible() const { return visible; }
  bool isEnabled() override { return enabled; }
  void setEnabled(bool on) override {
    enabled = on;
    if (this->m_hWnd) ::EnableWindow(this->m_hWnd, on);
  }
  bool isEditable() override { return false; }
  void setEditable(bool) override {}
  void centerInParent() override {
    if (!parent) return;
    this->setLocation(centred(parent->getClientWidth(), width), centred(parent->getClientHeight(), height));
  }
  void centerHorizontally() override {
    if (parent) this->setLocation(centred(parent->getClientWidth(), width), y);
  }
  void centerVertically() override {
    if (parent) this->setLocation(x, centred(parent->getClientHeight(), height));
  }

  // Background.
  uint32_t getBackground() override { return background; }
  bool isBackgroundTransparent() override { return transparentBackground; }
  void setBackgroundTransparent(bool redraw) override {
    transparentBackground = true;
    repaintIf(redraw);
  }
  void setBackgroundWhite(bool redraw) override { setOpaque(RGB(255, 255, 255), redraw); }
  void setBackgroundSystem(bool redraw) override { setOpaque(::GetSysColor(COLOR_BTNFACE), redraw); }
  void setBackgroundBlack(bool redraw) override { setOpaque(RGB(0, 0, 0), redraw); }
  void setBackgroundPale(bool redraw) override {
    COLORREF c = ::GetSysColor(COLOR_INACTIVECAPTIONTEXT);
    auto half = [](uint32_t channel) { return static_cast<BYTE>(255 - ((255 - channel) >> 1)); };
    setOpaque(RGB(half(GetRValue(c)), half(GetGValue(c)), half(GetBValue(c))), redraw);
  }
  void setBackground(uint8_t red, uint8_t green, uint8_t blue, bool redraw) override {
    setOpaque(RGB(red, green, blue), redraw);
  }

  // The tree.
  IWindow* getWindow() override { return window; }
  IComponent* getParent() override { return parent; }
  bool setParent(IComponent* container) override {
    if (!container) {
      detach();
      return true;
    }
    HWND parentHandle = handleOf(container);
    // The native window is made on the thread that owns the container's window.
    if (parentHandle && !isOwnThread(parentHandle))
      return ::SendMessageW(parentHandle, UM_ATTACH, reinterpret_cast<WPARAM>(static_cast<IComponent*>(this)), 0) != 0;
    if (this->m_hWnd) {
      if (parent == container) return true;
      detach();
    }
    leaveListeners();
    parent = container;
    window = container->getWindow();
    joinListeners();
    if (!parentHandle) return true;
    if (!createNative(parentHandle)) {
      WindowClass::showCreationFailed();
      return false;
    }
    afterCreate();
    if (visible) this->setVisible(true, true);
    return true;
  }
  void add(IComponent*) override {}
  void remove(IComponent*, bool) override {}
  void removeAll(bool) override {}
  bool isContainer() override { return false; }
  void repaintArea(int32_t rx, int32_t ry, int32_t rw, int32_t rh) override {
    if (!this->isShowing() || !::IsWindow(this->m_hWnd)) return;
    RECT r{rx, ry, rx + rw, ry + rh};
    ::RedrawWindow(this->m_hWnd, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  void repaint() override {
    if (!this->isShowing() || !::IsWindow(this->m_hWnd)) return;
    ::RedrawWindow(this->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  void setSizeWithin(int32_t w, int32_t h) override {
    this->setSize(clampSize(w, this->getMinWidth(), this->getPreferredWidth()),
                  clampSize(h, this->getMinHeight(), this->getPreferredHeight()));
  }
  void relayoutChildren() override {}
  uint32_t getChildCount() override { return 0; }
  IComponent* getChild(uint32_t) override { return nullptr; }
  ArrayP* getChildren() override {
    static ArrayP none;
    return &none;
  }
  s::image::win::BufferedImage* getBackgroundImage(int32_t* dx, int32_t* dy) override {
    *dx = 0;
    *dy = 0;
    if (!parent) return nullptr;
    s::image::win::BufferedImage* image = parent->getBackgroundImage(dx, dy);
    *dx += x + originX;
    *dy += y + originY;
    return image;
  }
  bool isLayoutSuspended() override { return layoutSuspended; }
  void suspendLayout() override { layoutSuspended = true; }
  void resumeLayout() override {
    layoutSuspended = false;
    if (!boundsPending) return;
    boundsPending = false;
    this->setBounds(x, y, width, height);
  }

  // Fields for tests and the layouts of this library.
  int32_t getOriginX() const { return originX; }
  int32_t getOriginY() const { return originY; }
  void setMinSize(int32_t w, int32_t h) {
    minWidth = w;
    minHeight = h;
  }
  void setPreferredSize(int32_t w, int32_t h) {
    preferredWidth = w;
    preferredHeight = h;
  }
  void setPercentSize(int32_t w, int32_t h) {
    percentWidth = w;
    percentHeight = h;
  }
  void setFixedSize(int32_t w, int32_t h) {
    fixedWidth = w;
    fixedHeight = h;
  }

  // Every message of the native window: the class's own handling first, then default processing.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    LRESULT result = 0;
    if (handleMessage(&result, message, wParam, lParam)) return result;
    result = Native::WindowProc(message, wParam, lParam);
    afterMessage(&result, message, wParam, lParam);
    return result;
  }
  virtual bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)wParam;
    (void)lParam;
    switch (message) {
      case WM_ERASEBKGND:
        *result = 1;
        return true;
      case WM_PAINT:
        paintWindow();
        *result = 0;
        return true;
      case UM_DETACH:
        this->DestroyWindow();
        *result = 0;
        return true;
      default:
        return false;
    }
  }
  virtual void afterMessage(LRESULT*, UINT, WPARAM, LPARAM) {}

 protected:
  virtual HideStyle hideStyle() const { return HideStyle::ParkBelow; }
  // Makes the native child window; classes on other native controls override it.
  virtual bool createNative(HWND parentHandle) {
    return this->CreateEx(0, kWindowClassName, u"", WS_CHILD, 0, 0, 0, 0, parentHandle, nullptr);
  }
  // Runs on the window's thread right after the native window was made.
  virtual void afterCreate() {}
  // Hooks of the skin: a drawn control takes its drawer from the window's skin manager when it is
  // attached and leaves it when detached.
  virtual void takeSkinDrawers() {}
  virtual void leaveSkinDrawers() {}
  // Paints the content over the filled background of the off-screen image; a drawer does it for
  // drawn controls.
  virtual void paintContent(HDC, const RECT&) {}
  // Whether the component paints its background itself (opaque colour or the parent's image).
  virtual void paintBackground(HDC dc, const RECT& client) { fillBackground(this, dc, client); }

  void paintWindow() {
    PAINTSTRUCT ps;
    HDC target = ::BeginPaint(this->m_hWnd, &ps);
    if (!target) return;
    RECT client;
    ::GetClientRect(this->m_hWnd, &client);
    if (this->isContainer()) excludeChildren(this, this->m_hWnd, target);
    OffscreenPaint offscreen(this, client);
    if (HDC dc = offscreen.context()) {
      this->paintBackground(dc, client);
      this->paintContent(dc, client);
      offscreen.copyTo(target);
    }
    ::EndPaint(this->m_hWnd, &ps);
  }

  // Back to the state of a fresh object: visible, detached, every field at its default.
  void resetComponent() {
    visible = true;
    detach();
    enabled = true;
    layoutSuspended = false;
    boundsPending = false;
    x = y = originX = originY = width = height = 0;
    minWidth = minHeight = preferredWidth = preferredHeight = 0;
    percentWidth = percentHeight = -1;
    fixedWidth = fixedHeight = defaultFixedSize();
    background = ::GetSysColor(COLOR_BTNFACE);
    transparentBackground = true;
  }
  virtual int32_t defaultFixedSize() const { return -1; }

  // setParent (null): the native window destroys itself on its own thread; the component leaves
  // its window's localizer and skin manager.
  void detach() {
    if (HWND h = this->m_hWnd) {
      if (isOwnThread(h))
        ::DestroyWindow(h);
      else if (!isWindowThreadLost(window))
        ::SendMessageW(h, UM_DETACH, 0, 0);
      // A window that could not be destroyed keeps running without its wrapper.
      if (this->m_hWnd) this->Detach();
    }
    leaveListeners();
    parent = nullptr;
    window = nullptr;
  }

  static int32_t centred(int32_t outer, int32_t inner) { return outer > inner ? (outer - inner) >> 1 : 0; }
  // The request clamped to [minimum, preferred]; the minimum wins over a smaller preferred size.
  static int32_t clampSize(int32_t wanted, int32_t minimum, int32_t preferred) {
    int32_t v = wanted < preferred ? wanted : preferred;
    return v > minimum ? v : minimum;
  }

  IWindow* window = nullptr;
  IComponent* parent = nullptr;
  bool visible = true;
  bool enabled = true;
  bool layoutSuspended = false;
  bool boundsPending = false;
  int32_t x = 0;
  int32_t y = 0;
  int32_t originX = 0;
  int32_t originY = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t minWidth = 0;
  int32_t minHeight = 0;
  int32_t preferredWidth = 0;
  int32_t preferredHeight = 0;
  int32_t percentWidth = -1;
  int32_t percentHeight = -1;
  int32_t fixedWidth = -1;
  int32_t fixedHeight = -1;
  uint32_t background = ::GetSysColor(COLOR_BTNFACE);
  bool transparentBackground = true;

 private:
  void applyOrDefer(UINT flags) {
    if (layoutSuspended)
      boundsPending = true;
    else if (this->m_hWnd)
      ::SetWindowPos(this->m_hWnd, nullptr, x + originX, y + originY, width, height,
                     SWP_NOZORDER | SWP_SHOWWINDOW | flags);
    boundsSet();
  }
  void setOpaque(uint32_t colour, bool redraw) {
    transparentBackground = false;
    background = colour;
    repaintIf(redraw);
  }
  void repaintIf(bool redraw) {
    if (redraw && this->isShowing()) this->repaint();
  }
  s::lang::Localizer* localizer() const { return window ? window->getLocalizer() : nullptr; }
  void joinListeners() {
    if (s::lang::Localizer* l = localizer()) l->addListener(this);
    takeSkinDrawers();
  }
  void leaveListeners() {
    if (s::lang::Localizer* l = localizer()) l->removeListener(this);
    leaveSkinDrawers();
  }

 protected:
  // Told after every bound setter (a box raises its bounds event).
  virtual void boundsSet() {}
};

}  // namespace s::gui::win
