// The window's tray icon and what it does: iconizing hides the window behind its icon, clicks on the
// icon bring it back or hide it again, and its menu opens on a right click.
#include <win/notifyicon.h>
#include <win/time.h>

#include "gui/IPopupMenu.h"
#include "gui/win/Window.h"

namespace s::gui::win {

namespace {

// A click on the tray icon takes the activation from the window just before the icon hears it; a
// window deactivated this recently counts as active.
constexpr uint64_t kTrayClickActivationMs = 150;

}  // namespace

bool Window::notifyTray(DWORD action, UINT flags) {
  if (!m_hWnd) return false;
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof(data);
  data.hWnd = m_hWnd;
  data.uID = 0;
  data.uFlags = flags;
  data.uCallbackMessage = UM_TRAY_CALLBACK;
  data.hIcon = smallIcon;
  // The tip is the title, cut to the record's 127 characters.
  if (flags & NIF_TIP) ::GetWindowTextW(m_hWnd, data.szTip, 128);
  return ::Shell_NotifyIconW(action, &data) != FALSE;
}

void Window::showTrayIcon(bool on) {
  if (on) {
    if (!trayIconShown) trayIconShown = notifyTray(NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    return;
  }
  if (trayIconLocked || !trayIconShown) return;
  notifyTray(NIM_DELETE, 0);
  trayIconShown = false;
}

void Window::updateTrayIcon() {
  if (trayIconShown) notifyTray(NIM_MODIFY, NIF_MESSAGE | NIF_ICON | NIF_TIP);
}

void Window::removeTrayIcon() {
  if (!trayIconShown) return;
  notifyTray(NIM_DELETE, 0);
  trayIconShown = false;
}

void Window::iconize() {
  if (iconized) return;
  minimize();
  showTrayIcon(true);
  // Without a tray there would be no way back to a hidden window: it stays minimized instead.
  if (!trayIconShown) return;
  setVisible(false, false);
  iconized = true;
}

void Window::restore() {
  if (isMaximized() && record) record->setMaximized(false);
  if (iconized) {
    show(true, false);
    if (m_hWnd) ::SetForegroundWindow(m_hWnd);
    if (!trayIconAlways) {
      bool wasLocked = trayIconLocked;
      trayIconLocked = false;
      showTrayIcon(false);
      trayIconLocked = wasLocked;
    }
    iconized = false;
  }
  if (m_hWnd) ::ShowWindow(m_hWnd, SW_RESTORE);
}

void Window::trayCallback(LPARAM mouseMessage) {
  switch (mouseMessage) {
    case WM_LBUTTONDOWN:
      if (trayClickToggles) {
        bool recentlyActive = deactivatedAt != 0 && ::GetTickCount64() - deactivatedAt <= kTrayClickActivationMs;
        if (iconized) {
          restore();
        } else if (active || recentlyActive) {
          iconize();
        } else {
          activate(true);
          if (isMinimized()) restore();
        }
      }
      raise(kTrayClick);
      break;
    case WM_RBUTTONDOWN:
      if (!trayMenu) break;
      raise(kTrayRightClick);
      {
        POINT at{0, 0};
        ::GetCursorPos(&at);
        ::SetForegroundWindow(m_hWnd);
        trayMenu->showAt(at.x, at.y, this);
        ::SetForegroundWindow(m_hWnd);
      }
      break;
    case WM_MOUSEMOVE:
      if (hideCursor) ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
      break;
    default:
      break;
  }
}

}  // namespace s::gui::win
