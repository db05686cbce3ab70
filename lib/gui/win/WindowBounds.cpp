// The window's bounds and sizes, which are the frame's in screen coordinates, and showing and hiding.
#include <win/process.h>

#include <atomic>

#include "app/IAppWindow.h"
#include "base/thread/ObjLocker.h"
#include "gui/win/Window.h"

namespace s::gui::win {

// A window without a handle yields an empty rectangle, so every size derived below reads 0.
RECT Window::frameRect() {
  RECT r{0, 0, 0, 0};
  if (m_hWnd) ::GetWindowRect(m_hWnd, &r);
  return r;
}

RECT Window::clientRect() {
  RECT r{0, 0, 0, 0};
  if (m_hWnd) ::GetClientRect(m_hWnd, &r);
  return r;
}

int32_t Window::getX() { return frameRect().left; }
int32_t Window::getY() { return frameRect().top; }
int32_t Window::getWidth() {
  RECT r = frameRect();
  return r.right - r.left;
}
int32_t Window::getHeight() {
  RECT r = frameRect();
  return r.bottom - r.top;
}
int32_t Window::getClientWidth() {
  RECT r = clientRect();
  return r.right - r.left;
}
int32_t Window::getClientHeight() {
  RECT r = clientRect();
  return r.bottom - r.top;
}
// Borders and caption: for example, an 816 outer and 800 client width give 16.
int32_t Window::getFrameWidth() { return getWidth() - getClientWidth(); }
int32_t Window::getFrameHeight() { return getHeight() - getClientHeight(); }

// All four edges are inclusive, and a window that is not showing contains nothing.
bool Window::containsScreenPoint(int32_t px, int32_t py) {
  if (!isShowing()) return false;
  RECT r = frameRect();
  return px >= r.left && px <= r.right && py >= r.top && py <= r.bottom;
}

// The z-order is kept, and the callers' flags say whether position or size is ignored.
void Window::placeFrame(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight, UINT flags) {
  if (!m_hWnd) return;
  // Positioning never shows a hidden window.
  ::SetWindowPos(m_hWnd, nullptr, newX, newY, newWidth, newHeight, SWP_NOZORDER | flags | (shown ? SWP_SHOWWINDOW : 0));
}

void Window::setLocation(int32_t newX, int32_t newY) { placeFrame(newX, newY, 0, 0, SWP_NOSIZE); }

void Window::setSize(int32_t newWidth, int32_t newHeight) { placeFrame(0, 0, newWidth, newHeight, SWP_NOMOVE); }

void Window::setBounds(int32_t newX, int32_t newY, int32_t newWidth, int32_t newHeight) {
  placeFrame(newX, newY, newWidth, newHeight, 0);
}

// Precedence is the explicit minimum, then the fixed width, then the widest child plus the frame.
// A window without children has minimum 0.
int32_t Window::getMinWidth() {
  if (explicitMinWidth >= 0) return explicitMinWidth;
  if (fixedWidth >= 0) return fixedWidth;
  if (children.size() == 0) return 0;
  return getMinClientWidth() + getFrameWidth();
}

int32_t Window::getMinHeight() {
  if (explicitMinHeight >= 0) return explicitMinHeight;
  if (fixedHeight >= 0) return fixedHeight;
  if (children.size() == 0) return 0;
  return getMinClientHeight() + getFrameHeight();
}

int32_t Window::getMinClientWidth() {
  // A fixed width less the frame: fixed 400 with 16 pixels of frame gives 384.
  if (fixedWidth >= 0) return fixedWidth + getClientWidth() - getWidth();
  int32_t widest = 0;
  for (uint32_t i = 0; i < children.size(); ++i) {
    int32_t w = getChild(i)->getMinWidth();
    if (w > widest) widest = w;
  }
  return widest;
}

int32_t Window::getMinClientHeight() {
  if (fixedHeight >= 0) return fixedHeight + getClientHeight() - getHeight();
  // The default layout stacks the children.
  int32_t sum = 0;
  for (uint32_t i = 0; i < children.size(); ++i) sum += getChild(i)->getMinHeight();
  return sum;
}

namespace {

// Uses the work area of the monitor nearest the frame, or the primary work area if that query
// fails.
RECT workAreaNear(const RECT& frame) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (::GetMonitorInfoW(::MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &info)) return info.rcWork;
  RECT work{0, 0, 0, 0};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

}  // namespace

// Unless fixed, the preferred size is the whole work area of the nearest monitor.
int32_t Window::getPreferredWidth() {
  if (fixedWidth >= 0) return fixedWidth;
  RECT work = workAreaNear(frameRect());
  return work.right - work.left;
}

int32_t Window::getPreferredHeight() {
  if (fixedHeight >= 0) return fixedHeight;
  RECT work = workAreaNear(frameRect());
  return work.bottom - work.top;
}

// A negative width clears the fixed width without resizing.
void Window::setFixedWidth(int32_t w) {
  fixedWidth = w;
  if (w >= 0) setWidth(w);
}

void Window::setFixedHeight(int32_t h) {
  fixedHeight = h;
  if (h >= 0) setHeight(h);
}

// Width is corrected before height, each against its own minimum.
void Window::enforceMinimumSize() {
  int32_t minimum = getMinWidth();
  if (getWidth() < minimum) setWidth(minimum);
  minimum = getMinHeight();
  if (getHeight() < minimum) setHeight(minimum);
}

void Window::repaint() {
  if (!shown || !::IsWindow(m_hWnd)) return;
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
}

void Window::repaintArea(int32_t rx, int32_t ry, int32_t rw, int32_t rh) {
  if (!shown || !::IsWindow(m_hWnd)) return;
  RECT r{rx, ry, rx + rw, ry + rh};
  ::RedrawWindow(m_hWnd, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
}

// Centres on the primary work area and pins an oversize window to its top-left. An area 1920 wide
// with a 2000-wide window gives x -40, which becomes 0.
void Window::centerInParent() {
  RECT work{0, 0, 0, 0};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int32_t newX = work.left + (work.right - work.left - getWidth()) / 2;
  int32_t newY = work.top + (work.bottom - work.top - getHeight()) / 2;
  setLocation(newX < work.left ? work.left : newX, newY < work.top ? work.top : newY);
}

// Pulls the frame inside the virtual screen, right and bottom first, so an oversize window aligns
// left and top. A maximized window is left alone.
void Window::keepOnScreen() {
  if (isMaximized()) return;
  int32_t left = ::GetSystemMetrics(SM_XVIRTUALSCREEN), top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  int32_t screenWidth = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), screenHeight = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  RECT r = frameRect();
  int32_t newX = r.left, newY = r.top, w = r.right - r.left, h = r.bottom - r.top;
  if (newX + w - left >= screenWidth) newX = left + screenWidth - w;
  if (newY + h - top >= screenHeight) newY = top + screenHeight - h;
  if (newX < left) newX = left;
  if (newY < top) newY = top;
  if (newX != r.left || newY != r.top) setLocation(newX, newY);
}

// Showing with activation and a task-bar button goes through minimize and restore first. A saved
// maximized state is restored; otherwise the window is centred when the record has no position or
// the placement is invalid. Hiding saves the placement while the frame is still visible.
void Window::show(bool showIt, bool activateIt) {
  if (showIt) {
    if (shown) return;
    if (activateIt && taskbarButton) {
      minimize();
      restore();
    }
    if (!isMaximized() && record) {
      if (record->getMaximized()) {
        maximize();
      } else if (!keepInsideScreen && checkPlacement && !followMouse) {
        if (!record->hasPosition()) centerInParent();
        if (!isPlacementValid()) centerInParent();
      }
    }
    if (activateIt) activate(true);
    if (m_hWnd) {
      ::ShowWindow(m_hWnd, SW_SHOW);
      ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
    }
    shown = true;
  } else {
    if (!shown) return;
    savePlacement(true);
    if (m_hWnd) ::ShowWindow(m_hWnd, SW_HIDE);
    shown = false;
  }
  // Each real change of visibility ends with a trim.
  trimWorkingSet();
}

namespace {

std::atomic<uint32_t> trims{0};

}  // namespace

// One lock, created once, serialises trims across threads. Passing -1 for both sizes asks the
// system to remove as many pages as it can from the working set.
void Window::trimWorkingSet() {
  static s::thread::ObjLocker* const lock = new s::thread::ObjLocker();
  s::thread::ObjLocker::Scope scope(*lock);
  ::SetProcessWorkingSetSize(::GetCurrentProcess(), static_cast<SIZE_T>(-1), static_cast<SIZE_T>(-1));
  ++trims;
}

// The number of trims so far, readable from any thread.
uint32_t Window::workingSetTrims() { return trims.load(); }

}  // namespace s::gui::win
