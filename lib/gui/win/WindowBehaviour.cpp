// The messages of the window's frame: closing without destroying, the user messages, wake-up, keys,
// activation, mouse buttons and resizing, each reported to its listeners with its event code; and
// the operations that reach the frame's thread from outside (close, activation, the user message).
#include <win/thread.h>
#include <win/time.h>

#include "app/IAppWindow.h"
#include "gui/win/Window.h"

namespace s::gui::win {

namespace {

// The four values of a posted user message travel in a block the receiving thread frees.
constexpr LPARAM kPostedValues = 0x504F5354;

}  // namespace

void Window::close() {
  if (closeToTray && !iconized) iconized = true;
  if (m_hWnd) ::SendMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

void Window::waitUntilClosed() {
  while (!closed.load()) ::Sleep(10);
}

void Window::activate(bool bring) {
  if (bring) {
    bool wasOnTop = keepOnTop;
    setKeepOnTop(true);
    if (m_hWnd) ::SetForegroundWindow(m_hWnd);
    if (!wasOnTop) setKeepOnTop(false);
    active = true;
    deactivatedAt = 0;
    return;
  }
  if (m_hWnd) ::SendMessageW(m_hWnd, WM_ACTIVATE, WA_INACTIVE, 0);
  if (active) deactivatedAt = ::GetTickCount64();
}

void Window::minimize() {
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_MINIMIZE);
}

void Window::maximize() {
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_MAXIMIZE);
}

void Window::restore() {
  if (isMaximized() && record) record->setMaximized(false);
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_RESTORE);
}

void Window::showNormal() {
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
}

int32_t Window::sendUserMessage(int32_t a, int32_t b, int32_t c, int32_t d) {
  if (!m_hWnd) return 0;
  int32_t values[4] = {a, b, c, d};
  return static_cast<int32_t>(::SendMessageW(m_hWnd, UM_USER_MESSAGE, reinterpret_cast<WPARAM>(values), 0));
}

bool Window::postUserMessage(int32_t a, int32_t b, int32_t c, int32_t d) {
  if (!m_hWnd) return false;
  auto* values = new (std::nothrow) int32_t[4]{a, b, c, d};
  if (!values) return false;
  if (::PostMessageW(m_hWnd, UM_USER_MESSAGE, reinterpret_cast<WPARAM>(values), kPostedValues)) return true;
  delete[] values;
  return false;
}

bool Window::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      *result = 0;
      if (closed) return true;
      closeCancelled = false;
      raise(kClose);
      if (closeCancelled) return true;
      show(false, false);
      closed = true;
      return true;
    case UM_USER_MESSAGE: {
      auto* values = reinterpret_cast<int32_t*>(wParam);
      if (values)
        for (int i = 0; i < 4; ++i) userMessage[i] = values[i];
      if (lParam == kPostedValues) delete[] values;
      raise(kUserMessage);
      *result = userMessageReply;
      return true;
    }
    case UM_USER_MESSAGE2: {
      s::col::_array::ArrayP& list = listeners[kUserMessage];
      for (uint32_t i = 0; i < list.size(); ++i)
        static_cast<IListener*>(list.get(i))->onEvent(static_cast<s::base::IObject*>(this), kUserMessage2);
      *result = 0;
      return true;
    }
    case UM_WAKE_UP:
      if (isMinimized()) restore();
      activate(true);
      *result = 0;
      return true;
    case WM_KEYDOWN:
      lastKey = static_cast<uint32_t>(wParam);
      raise(kKeyDown);
      if (wParam == VK_RETURN) {
        *result = 0;
        return true;
      }
      return false;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        // The owner is shown without taking the activation: taking it would deactivate the frame,
        // whose default processing takes it back, and so on without end.
        if (owner.m_hWnd) ::ShowWindow(owner.m_hWnd, SW_SHOWNA);
        raise(kActivate);
        active = true;
        deactivatedAt = 0;
      } else {
        raise(kDeactivate);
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
      return false;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      raise(kMouseMove);
      return false;
    default:
      return Container::handleMessage(result, message, wParam, lParam);
  }
}

void Window::afterMessage(LRESULT* result, UINT message, WPARAM, LPARAM) {
  switch (message) {
    case WM_GETDLGCODE:
      *result |= DLGC_WANTALLKEYS;
      break;
    case WM_SIZE:
      layout();
      raise(kResize);
      break;
    case WM_MOVE:
      raise(kMove);
      break;
    default:
      break;
  }
}

}  // namespace s::gui::win
