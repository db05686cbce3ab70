// The messages of the window's frame: closing without destroying, the user messages, wake-up, keys,
// activation, mouse buttons and resizing, each reported to its listeners with its event code; and
// the operations that reach the frame's thread from outside (close, activation, the user message).
#include <win/thread.h>
#include <win/time.h>

#include "app/IAppBase.h"
#include "app/IAppWindow.h"
#include "gui/IPopupMenu.h"
#include "gui/menuitem/MenuItem.h"
#include "gui/win/MessageBox.h"
#include "gui/win/Window.h"

namespace s::gui::win {

namespace {

// The four values of a posted user message travel in a block the receiving thread frees.
constexpr LPARAM kPostedValues = 0x504F5354;

}  // namespace

// With close-to-tray on, the window is marked iconized before the close is sent. WM_CLOSE goes
// through SendMessage, so the close handling in handleMessage has finished before this returns.
// Without a handle nothing is sent.
void Window::close() {
  if (closeToTray && !iconized) iconized = true;
  if (m_hWnd) ::SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

// Polls every 10 ms until the WM_CLOSE handling sets closed. There is no timeout, so it returns
// only once some close has gone through.
void Window::waitUntilClosed() {
  while (!closed.load()) ::Sleep(10);
}

// With bring set, the window is forced to the front and marked active. Otherwise a WA_INACTIVE
// activation is sent and the time of leaving is stamped.
void Window::activate(bool bring) {
  if (bring) {
    // Passing through the topmost band brings the window in front of every other. The record keeps
    // the user's choice throughout: written and written back, it would reach the disk twice each
    // time, and a program ended in between would start on top from then on.
    bool wasOnTop = keepOnTop;
    applyKeepOnTop(true);
    if (m_hWnd) ::SetForegroundWindow(m_hWnd);
    // Only a window that was not already topmost is taken back out of the band, so one the user
    // pinned on top stays pinned.
    if (!wasOnTop) applyKeepOnTop(false);
    active = true;
    // Zero marks an active window. Otherwise deactivatedAt holds the tick count at which it last
    // stopped being active.
    deactivatedAt = 0;
    return;
  }
  // If this message reaches handleMessage, its WM_ACTIVATE branch raises kDeactivate, stamps the
  // time and clears active. The check below then stamps only a window that had no handle.
  if (m_hWnd) ::SendMessageW(m_hWnd, WM_ACTIVATE, WA_INACTIVE, 0);
  if (active) deactivatedAt = ::GetTickCount64();
}

void Window::minimize() {
  stopEffects();
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_MINIMIZE);
}

void Window::maximize() {
  stopEffects();
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_MAXIMIZE);
}

void Window::showNormal() {
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
}

// Gives the wheel message to the first showing child container whose screen bounds hold the cursor
// and that answers zero; WM_MOUSEWHEEL carries screen coordinates. A child that answers nonzero
// does not end the search, so the next matching child is tried.
bool offerWheel(s::gui::IContainer* container, WPARAM wParam, LPARAM lParam) {
  int32_t px = GET_X_LPARAM(lParam), py = GET_Y_LPARAM(lParam);
  for (uint32_t i = 0; i < container->getChildCount(); ++i) {
    s::gui::IComponent* child = container->getChild(i);
    if (!child->isContainer() || !child->isShowing() || !child->containsScreenPoint(px, py)) continue;
    HWND handle = handleOf(child);
    if (handle && ::SendMessageW(handle, WM_MOUSEWHEEL, wParam, lParam) == 0) return true;
  }
  return false;
}

// Turns the wheel direction into a signed line count from the system's lines-per-notch setting,
// which stays 3 if the query fails. For example, a setting of 3 and a negative delta give -3. The
// size of the delta does not scale the count.
int32_t wheelLinesOf(WPARAM wParam) {
  UINT lines = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  int32_t n = static_cast<int32_t>(lines);
  return GET_WHEEL_DELTA_WPARAM(wParam) < 0 ? -n : n;
}

// Acts only when the session really ends and lParam carries no flags. sessionEnding is set even
// for a window already closed or without a live handle, but the close and the save are then
// skipped. The close is sent first, so kClose listeners run before the application saves its
// settings.
void Window::endSession(WPARAM ending, LPARAM flags) {
  if (!ending || flags != 0) return;
  sessionEnding = true;
  if (closed || !::IsWindow(m_hWnd)) return;
  ::SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
  if (record && record->getApplication()) record->getApplication()->saveSettings();
}

void Window::setEasyDrag(bool on) {
  easyDrag = on;
  if (record) record->setEasyDrag(on);
}

void Window::setOnMClick(const char16_t* action) {
  using s::app::IAppWindow;
  // Actions are compared by pointer, so text equal to an action but stored elsewhere falls back to
  // do-nothing. The result is what WM_MBUTTONDOWN acts on.
  mouseWheelClickAction = action == IAppWindow::kIconize || action == IAppWindow::kClose ? action : IAppWindow::kDoNothing;
  if (record) record->setOnMClick(mouseWheelClickAction);
}

void Window::setKeepInsideScreen(bool on) {
  keepInsideScreen = on;
  // Turning the option on pulls a shown window back on screen at once. Later moves are clamped in
  // WM_WINDOWPOSCHANGING.
  if (on && shown) keepOnScreen();
}

// Writes only values that differ from the record, so an unchanged window writes nothing. A
// maximized window records just the flag, keeping the earlier normal bounds, and a minimized one
// records nothing.
void Window::savePlacement(bool stopFirst) {
  if (!record || !shown) return;
  if (isMaximized()) {
    if (!record->getMaximized()) record->setMaximized(true);
    return;
  }
  if (isMinimized()) return;
  if (record->getMaximized()) record->setMaximized(false);
  if (stopFirst) stopEffects();
  // A faded or collapsed window is not where and how big the user left it.
  if (isFaded() || isCollapsed()) return;
  int32_t values[4] = {getX(), getY(), getWidth(), getHeight()};
  if (!record->hasX() || record->getX() != values[0]) record->setX(values[0]);
  if (!record->hasY() || record->getY() != values[1]) record->setY(values[1]);
  if (!record->hasWidth() || record->getWidth() != values[2]) record->setWidth(values[2]);
  if (!record->hasHeight() || record->getHeight() != values[3]) record->setHeight(values[3]);
}

// Rejects a frame 10 pixels or smaller in either dimension, or one overlapping the virtual screen
// by less than 10 pixels on an axis. With the screen at left 0 and 1920 wide, x 1915 fails because
// 1915 > 1910, while x -300 with width 320 passes because 20 >= 10.
bool Window::isPlacementValid() {
  if (!checkPlacement) return true;
  int32_t left = ::GetSystemMetrics(SM_XVIRTUALSCREEN), top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
  int32_t screenWidth = ::GetSystemMetrics(SM_CXVIRTUALSCREEN), screenHeight = ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  int32_t px = getX(), py = getY(), w = getWidth(), h = getHeight();
  if (w <= 10 || h <= 10) return false;
  return px <= left + screenWidth - 10 && px + w - left >= 10 && py <= top + screenHeight - 10 && py + h - top >= 10;
}

namespace {

// Carries a timer request to the frame's thread on the caller's stack. That is enough because
// SendMessage returns only after the handler has read it.
struct TimerRequest {
  int32_t number;
  uint32_t milliseconds;
};

// User timer numbers are offset by this base to form timer ids. WM_TIMER treats ids below it as
// follow-mouse or effect timers, or passes them on unhandled.
constexpr UINT_PTR kUserTimerBase = 10000;
constexpr UINT_PTR kFollowMouseTimer = 100;
constexpr UINT kFollowMouseMs = 100;

}  // namespace

// Runs the start on the frame's thread. It is true only when SetTimer succeeded there, and false
// without a handle or for a closed window.
bool Window::startUserTimer(int32_t number, uint32_t milliseconds) {
  if (!m_hWnd) return false;
  TimerRequest request{number, milliseconds};
  return ::SendMessageW(m_hWnd, UM_START_TIMER, reinterpret_cast<WPARAM>(&request), 0) == 1;
}

void Window::stopUserTimer(int32_t number) {
  if (!m_hWnd) return;
  TimerRequest request{number, 0};
  ::SendMessageW(m_hWnd, UM_STOP_TIMER, reinterpret_cast<WPARAM>(&request), 0);
}

// Removes the first matching entry. UM_START_TIMER forgets a number before adding it again, so
// each number is listed at most once.
void Window::forgetUserTimer(int32_t number) {
  for (auto it = userTimers.begin(); it != userTimers.end(); ++it) {
    if (*it != number) continue;
    userTimers.erase(it);
    return;
  }
}

// Without a handle nothing is killed and userTimers is left as it is.
void Window::stopTimersAndEffects() {
  if (!m_hWnd) return;
  for (int32_t number : userTimers) KillTimer(kUserTimerBase + static_cast<UINT_PTR>(number));
  userTimers.clear();
  KillTimer(kFollowMouseTimer);
  killEffectTimers();
}

// Centres the frame on the cursor, moving it only when it is off centre, then rearms a one-shot
// 100 ms timer while the window is shown. The timer is killed first, so steps started by mouse
// moves or activation never leave two pending. A 200×100 frame with the cursor at (500, 400) moves
// to (400, 350).
void Window::followStep() {
  KillTimer(kFollowMouseTimer);
  if (closed || !followMouse) return;
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  RECT r = frameRect();
  int32_t w = r.right - r.left, h = r.bottom - r.top;
  if (cursor.x != r.left + w / 2 || cursor.y != r.top + h / 2) setLocation(cursor.x - w / 2, cursor.y - h / 2);
  if (shown && followMouse) SetTimer(kFollowMouseTimer, kFollowMouseMs);
}

// Capture sends all mouse messages to the frame. Losing it in WM_CAPTURECHANGED ends the drag.
void Window::beginDrag() {
  if (!m_hWnd) return;
  dragging = true;
  ::SetCapture(m_hWnd);
}

// Maps a point relative to the frame's top-left to a resize hit code: within 5 pixels of an edge
// gives that edge, or a corner within 30 pixels of its end. The right edge is tested first, then
// bottom, left and top. On a 400×300 frame, (398, 290) gives HTBOTTOMRIGHT and (200, 2) gives
// HTTOP.
LRESULT Window::frameZone(int32_t px, int32_t py, LRESULT fallback) {
  constexpr int32_t border = 5, corner = 30;
  int32_t w = getWidth(), h = getHeight();
  if (px > w - border) return py > h - corner ? HTBOTTOMRIGHT : py < corner ? HTTOPRIGHT : HTRIGHT;
  if (py > h - border) return px > w - corner ? HTBOTTOMRIGHT : px < corner ? HTBOTTOMLEFT : HTBOTTOM;
  if (px < border) return py > h - corner ? HTBOTTOMLEFT : py < corner ? HTTOPLEFT : HTLEFT;
  if (py < border) return px > w - corner ? HTTOPRIGHT : px < corner ? HTTOPLEFT : HTTOP;
  return fallback;
}

// Caps the height at the monitor's work area, lets kSizing listeners adjust, then enforces the
// minimums on the dragged side, so listeners cannot go below a minimum. Dragging the left edge to
// width 150 with minimum 200 sets left to right minus 200.
void Window::handleSizing(WPARAM edge, RECT* proposed) {
  sizingEdge = static_cast<int32_t>(edge);
  sizingRect = *proposed;
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (::GetMonitorInfoW(::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONEAREST), &info)) {
    int32_t workHeight = info.rcWork.bottom - info.rcWork.top;
    if (sizingRect.bottom - sizingRect.top > workHeight) {
      // The edge being dragged is the one cut back.
      if (edge == WMSZ_BOTTOM || edge == WMSZ_BOTTOMLEFT || edge == WMSZ_BOTTOMRIGHT)
        sizingRect.bottom = sizingRect.top + workHeight;
      else
        sizingRect.top = sizingRect.bottom - workHeight;
    }
  }
  // Listeners read and may rewrite sizingRect and sizingEdge. What they leave is copied into the
  // rectangle the system applies.
  raise(kSizing);
  *proposed = sizingRect;
  int32_t minimum = getMinWidth();
  if (enforceMinWidth && proposed->right - proposed->left < minimum) {
    if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT)
      proposed->left = proposed->right - minimum;
    else
      proposed->right = proposed->left + minimum;
  }
  minimum = getMinHeight();
  if (enforceMinHeight && proposed->bottom - proposed->top < minimum) {
    if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT)
      proposed->top = proposed->bottom - minimum;
    else
      proposed->bottom = proposed->top + minimum;
  }
}

// With two or more monitors the bound is the whole virtual screen; with one it is the primary work
// area. Right and bottom are pulled in before left and top, so an oversize window lands at the
// area's top-left. In an area 0 to 1920 wide, x 1800 with width 400 becomes 1520.
void Window::clampInsideScreen(WINDOWPOS* position) {
  RECT area{0, 0, 0, 0};
  if (::GetSystemMetrics(SM_CMONITORS) >= 2) {
    area.left = ::GetSystemMetrics(SM_XVIRTUALSCREEN);
    area.top = ::GetSystemMetrics(SM_YVIRTUALSCREEN);
    area.right = area.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN);
    area.bottom = area.top + ::GetSystemMetrics(SM_CYVIRTUALSCREEN);
  } else {
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  }
  RECT now = frameRect();
  int32_t px = (position->flags & SWP_NOMOVE) ? now.left : position->x;
  int32_t py = (position->flags & SWP_NOMOVE) ? now.top : position->y;
  int32_t w = (position->flags & SWP_NOSIZE) ? now.right - now.left : position->cx;
  int32_t h = (position->flags & SWP_NOSIZE) ? now.bottom - now.top : position->cy;
  int32_t nx = px, ny = py;
  if (nx + w > area.right) nx = area.right - w;
  if (ny + h > area.bottom) ny = area.bottom - h;
  if (nx < area.left) nx = area.left;
  if (ny < area.top) ny = area.top;
  if (nx == px && ny == py) return;
  position->x = nx;
  position->y = ny;
  // The move flag is cleared, or the system would ignore the new position.
  position->flags &= ~static_cast<UINT>(SWP_NOMOVE);
}

void Window::afterPositionChanged(const WINDOWPOS* position) {
  if (!(position->flags & SWP_NOMOVE)) raise(kMove);
  // Normal bounds are kept only outside maximize and minimize, so afterSize can store where the
  // window returns to.
  if (!isMaximized() && !isMinimized()) {
    RECT r = frameRect();
    normalX = r.left;
    normalY = r.top;
    normalWidth = r.right - r.left;
    normalHeight = r.bottom - r.top;
  }
}

// Maximize and minimize store the last normal bounds, not the current frame. A restore from
// maximized lays out again, saves the placement and raises kRestore. Every size change ends with
// kResize.
void Window::afterSize(WPARAM kind) {
  if (kind == SIZE_MAXIMIZED) {
    layout();
    wasMaximized = true;
    if (record) {
      record->setMaximized(true);
      record->setBounds(normalX, normalY, normalWidth, normalHeight);
    }
  } else if (kind == SIZE_MINIMIZED) {
    wasMaximized = false;
    // Only a window the user sees has bounds to keep: the minimize that gives a window being shown
    // its task-bar button would otherwise store a position, and a first start would not be centred.
    if (record && shown) {
      record->setMaximized(false);
      record->setBounds(normalX, normalY, normalWidth, normalHeight);
    }
  } else if (wasMaximized) {
    layout();
    wasMaximized = false;
    savePlacement(false);
    raise(kRestore);
  } else if (!isCollapsed()) {
    // While a collapse is pending the children keep their places for the size the window returns to.
    layout();
  }
  raise(kResize);
}

// The values live on the caller's stack, which SendMessage keeps valid until the handler copies
// them. The reply is whatever a kUserMessage listener left in userMessageReply.
int32_t Window::sendUserMessage(int32_t a, int32_t b, int32_t c, int32_t d) {
  if (!m_hWnd) return 0;
  int32_t values[4] = {a, b, c, d};
  return static_cast<int32_t>(::SendMessageW(m_hWnd, UM_USER_MESSAGE, reinterpret_cast<WPARAM>(values), 0));
}

// PostMessage returns before the message is handled, so the values go on the heap tagged with
// kPostedValues, and the handler deletes them. If posting fails the message never arrives, so the
// block is freed here.
bool Window::postUserMessage(int32_t a, int32_t b, int32_t c, int32_t d) {
  if (!m_hWnd) return false;
  auto* values = new (std::nothrow) int32_t[4]{a, b, c, d};
  if (!values) return false;
  if (::PostMessageW(m_hWnd, UM_USER_MESSAGE, reinterpret_cast<WPARAM>(values), kPostedValues)) return true;
  delete[] values;
  return false;
}

// With a handle, the frame's thread answers. Without one, answerBoxMessage answers on the calling
// thread into answer.
LRESULT Window::sendBoxMessage(UINT message, const char16_t* text) {
  LRESULT answer = 0;
  if (m_hWnd) return ::SendMessageW(m_hWnd, message, reinterpret_cast<WPARAM>(text), 0);
  answerBoxMessage(message, reinterpret_cast<WPARAM>(text), &answer);
  return answer;
}

void Window::showInformationOnWindow(const char16_t* text) { sendBoxMessage(UM_SHOW_INFORMATION, text); }
void Window::showErrorOnWindow(const char16_t* text) { sendBoxMessage(UM_SHOW_ERROR, text); }
bool Window::askYesNoOnWindow(const char16_t* text) { return sendBoxMessage(UM_ASK_YES_NO, text) == 1; }

// Searches the native, tray and context menus in that order and selects the first item with the
// id. False sends WM_COMMAND on to the container.
bool Window::offerCommand(int32_t command) {
  for (s::gui::IPopupMenu* menu : {nativeMenu, trayMenu, contextMenu}) {
    if (!menu) continue;
    if (s::gui::menuitem::MenuItem* item = menu->findItem(command)) {
      menu->select(item);
      return true;
    }
  }
  return false;
}

// True means handled, with *result as the answer; false lets default processing go on. Box,
// hot-key and clipboard messages are tried before the switch.
bool Window::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
  if (answerBoxMessage(message, wParam, result)) return true;
  if (handleHotKeyMessage(result, message, wParam)) return true;
  if (handleClipboardMessage(message, wParam, lParam)) {
    *result = 0;
    return true;
  }
  switch (message) {
    // A kClose listener may set closeCancelled to keep the window. Otherwise it is hidden,
    // untrayed and stopped but not destroyed, because returning true keeps default processing
    // away. A repeated WM_CLOSE is ignored.
    case WM_CLOSE:
      *result = 0;
      if (closed) return true;
      closeCancelled = false;
      raise(kClose);
      if (closeCancelled) return true;
      stopEffects();
      show(false, false);
      removeTrayIcon();
      // Setting closed lets waitUntilClosed return.
      closed = true;
      stopTimersAndEffects();
      return true;
    case UM_USER_MESSAGE: {
      auto* values = reinterpret_cast<int32_t*>(wParam);
      if (values)
        for (int i = 0; i < 4; ++i) userMessage[i] = values[i];
      // Only a posted block is freed; a sent one lives on sendUserMessage's stack.
      if (lParam == kPostedValues) delete[] values;
      raise(kUserMessage);
      *result = userMessageReply;
      return true;
    }
    case UM_USER_MESSAGE2: {
      // Notifies the kUserMessage listeners, but with the code kUserMessage2 and without copying
      // any values.
      s::col::_array::ArrayP& list = listeners[kUserMessage];
      for (uint32_t i = 0; i < list.size(); ++i)
        static_cast<IListener*>(list.get(i))->onEvent(static_cast<s::base::IObject*>(this), kUserMessage2);
      *result = 0;
      return true;
    }
    case WM_CAPTURECHANGED:
      // Losing capture ends a drag: the cursor position goes to dragEndedAt before kDragEnd is
      // raised. Default processing still runs.
      if (!dragging) return false;
      ::GetCursorPos(&dragEndedAt);
      dragging = false;
      ::ReleaseCapture();
      raise(kDragEnd);
      return false;
    case WM_DESTROY:
      stopTimersAndEffects();
      releaseSystemHolds();
      return Container::handleMessage(result, message, wParam, lParam);
    case UM_TRAY_CALLBACK:
      trayCallback(lParam);
      *result = 0;
      return true;
    case UM_WAKE_UP:
      if (iconized || isMinimized()) restore();
      activate(true);
      *result = 0;
      return true;
    case WM_KEYDOWN:
      lastKey = static_cast<uint32_t>(wParam);
      raise(kKeyDown);
      // Enter is swallowed after listeners see it; other keys go on to default processing.
      if (wParam == VK_RETURN) {
        *result = 0;
        return true;
      }
      return false;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        if (followMouse) followStep();
        // The owner is shown without taking the activation: taking it would deactivate the frame,
        // whose default processing takes it back, and so on without end.
        if (owner.m_hWnd) ::ShowWindow(owner.m_hWnd, SW_SHOWNA);
        raise(kActivate);
        active = true;
        deactivatedAt = 0;
      } else {
        raise(kDeactivate);
        // The time is stamped only when leaving the active state, so a repeated deactivation keeps
        // the first time.
        if (active) deactivatedAt = ::GetTickCount64();
        active = false;
      }
      return false;
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
      raise(kLeftButtonDown);
      return false;
    case WM_LBUTTONUP:
    case WM_NCLBUTTONUP:
      raise(kLeftButtonUp);
      return false;
    case WM_LBUTTONDBLCLK:
    case WM_NCLBUTTONDBLCLK:
      raise(kDoubleClick);
      // With doubleClickDefault off the double click is swallowed, including on the caption.
      if (doubleClickDefault) return false;
      *result = 0;
      return true;
    case WM_RBUTTONDOWN:
      raise(kRightButtonDown);
      return false;
    case WM_RBUTTONUP:
      raise(kRightButtonUp);
      return false;
    case WM_MBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      raise(kMiddleButton);
      if (mouseWheelClickAction == s::app::IAppWindow::kClose)
        close();
      else if (mouseWheelClickAction == s::app::IAppWindow::kIconize)
        iconize();
      return false;
    case WM_NCHITTEST: {
      // Refines the default hit code. A drawn frame turns the edges into resize zones, and easy
      // drag makes any client hit a caption hit so the window drags from anywhere. This does not
      // apply while the right button is down, which makes GetAsyncKeyState negative.
      if (!easyDrag && !frameDrawer) return false;
      LRESULT hit = DefWindowProc(message, wParam, lParam);
      if (frameDrawer) {
        RECT r = frameRect();
        hit = frameZone(GET_X_LPARAM(lParam) - r.left, GET_Y_LPARAM(lParam) - r.top, hit);
      }
      if (easyDrag && hit == HTCLIENT && ::GetAsyncKeyState(VK_RBUTTON) >= 0) hit = HTCAPTION;
      *result = hit;
      return true;
    }
    case WM_SYSCOMMAND:
      // The low four bits of wParam are the system's own, so they are masked off. With
      // close-to-tray the close box only iconizes; an already iconized window closes.
      if ((wParam & 0xFFF0) == SC_CLOSE && closeToTray && !iconized) {
        iconize();
        *result = 0;
        return true;
      }
      return false;
    case WM_SIZING:
      handleSizing(wParam, reinterpret_cast<RECT*>(lParam));
      return false;
    case WM_WINDOWPOSCHANGING:
      // Clamping comes first, so kPositionChanging listeners see the adjusted WINDOWPOS.
      if (keepInsideScreen) clampInsideScreen(reinterpret_cast<WINDOWPOS*>(lParam));
      raise(kPositionChanging);
      return false;
    // A child container under the cursor gets the wheel first. Only if none takes it are kWheel
    // listeners told, with wheelLines set. The message counts as handled either way.
    case WM_MOUSEWHEEL:
      *result = 0;
      if (offerWheel(static_cast<s::gui::IContainer*>(this), wParam, lParam)) return true;
      if (listeners[kWheel].size() > 0) {
        wheelLines = wheelLinesOf(wParam);
        raise(kWheel);
      }
      return true;
    case WM_SETCURSOR:
      // While following the mouse or hiding the cursor, a shown window removes the cursor.
      // Answering 1 keeps default processing from setting it again.
      if (!(followMouse || hideCursor) || !shown) return false;
      ::SetCursor(nullptr);
      *result = 1;
      return true;
    case WM_POWERBROADCAST:
      if (wParam == 4) suspended = true;
      if (wParam == 7 || wParam == 0x12) suspended = false;
      return false;
    case WM_ENDSESSION:
      endSession(wParam, lParam);
      return false;
    // Any running timer for the number is killed and forgotten before SetTimer, so a repeat call
    // restarts it with the new interval.
    case UM_START_TIMER: {
      auto* request = reinterpret_cast<const TimerRequest*>(wParam);
      UINT_PTR id = kUserTimerBase + static_cast<UINT_PTR>(request->number);
      KillTimer(id);
      forgetUserTimer(request->number);
      *result = 0;
      // A closed window starts nothing: its timers would fire on a window nobody shows.
      if (closed || !SetTimer(id, request->milliseconds)) return true;
      userTimers.push_back(request->number);
      *result = 1;
      return true;
    }
    case UM_STOP_TIMER:
      KillTimer(kUserTimerBase + static_cast<UINT_PTR>(reinterpret_cast<const TimerRequest*>(wParam)->number));
      forgetUserTimer(reinterpret_cast<const TimerRequest*>(wParam)->number);
      *result = 0;
      return true;
    case WM_TIMER:
      // Follow-mouse comes first, then effects. Unclaimed ids below the base go on unhandled, and
      // a user timer counts as handled only if a listener set timerHandled.
      if (wParam == kFollowMouseTimer) {
        followStep();
        *result = 0;
        return true;
      }
      if (effectTick(wParam)) {
        *result = 0;
        return true;
      }
      if (wParam < kUserTimerBase) return false;
      timerNumber = static_cast<int32_t>(wParam - kUserTimerBase);
      timerHandled = false;
      raise(kTimer);
      *result = 0;
      return timerHandled;
    case WM_COMMAND:
      // Only commands with a zero high word are offered to the menus; everything else goes to the
      // container.
      if (HIWORD(wParam) != 0 || !offerCommand(static_cast<int32_t>(LOWORD(wParam))))
        return Container::handleMessage(result, message, wParam, lParam);
      *result = 0;
      return true;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      // A follow-mouse window is kept on the cursor and effects are started before listeners hear
      // of the move.
      if (followMouse) followStep();
      startEffects();
      raise(kMouseMove);
      return false;
    default:
      return Container::handleMessage(result, message, wParam, lParam);
  }
}

void Window::afterMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      *result |= DLGC_WANTALLKEYS;
      break;
    case WM_SIZE:
      afterSize(wParam);
      break;
    case WM_WINDOWPOSCHANGED:
      afterPositionChanged(reinterpret_cast<const WINDOWPOS*>(lParam));
      break;
    default:
      break;
  }
}

}  // namespace s::gui::win
