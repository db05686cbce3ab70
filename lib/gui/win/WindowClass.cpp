/*
 * Registers the toolkit's shared window class and supplies its default window procedure. The
 * procedure sends child notifications back to the child control that raised them, as private
 * messages, so each control answers its own commands, notifications, colour requests and scroll
 * messages. Anything it neither reflects nor handles goes to DefWindowProcW. Registration runs at
 * most once per process, and its result is cached in a function-local static. Small helpers turn a
 * component into its CWnd wrapper and native handle, and test whether the calling thread owns a
 * window.
 */
#include "gui/win/WindowClass.h"

#include <framework/Wnd.h>
#include <win/menu.h>
#include <win/sync.h>
#include <win/thread.h>

#include "gui/IComponent.h"
#include "gui/Messages.h"
#include "gui/win/MessageBox.h"

namespace s::gui::win {

namespace {

// The private message of each WM_COMMAND notification code that has one; 0 for the others.
UINT commandMessageOf(WORD code) {
  // An unlisted code returns 0, which the procedure reads as "not reflected" and passes on to
  // DefWindowProcW.
  switch (code) {
    case 0: return UM_COMMAND;
    case 1: return UM_COMMAND_SELECT;
    case 5: return UM_COMMAND_DOUBLE;
    case 7: return UM_COMMAND_CODE7;
    case 8: return UM_COMMAND_CODE8;
    case 0x200: return UM_COMMAND_KILLFOCUS;
    case 0x300: return UM_COMMAND_CHANGE;
    default: return 0;
  }
}

// The private message of each WM_NOTIFY code that has one; 0 for the others.
UINT notifyMessageOf(int code) {
  // The unsigned NMHDR code arrives cast to int, so the negative cases match; an unlisted code
  // returns 0 and the notification falls through to DefWindowProcW.
  switch (code) {
    case -101: return UM_NOTIFY_ITEMCHANGED;
    case -115: return UM_NOTIFY_STATECHANGED;
    case -109: return UM_NOTIFY_BEGINDRAG;
    case -176: return UM_NOTIFY_ENDLABELEDIT;
    case -551: return UM_NOTIFY_TABSELCHANGE;
    case -108: return UM_NOTIFY_COLUMNCLICK;
    case -12: return UM_NOTIFY_CUSTOMDRAW;
    case -310: return UM_NOTIFY_HEADERBEGIN;
    case -311: return UM_NOTIFY_HEADEREND;
    case -100: return UM_NOTIFY_ITEMCHANGING;
    default: return 0;
  }
}

bool isControlColour(UINT message) {
  // Besides WM_CTLCOLOR, a contiguous block of message numbers is treated as colour requests, each
  // answered by the control named in lParam.
  return message == WM_CTLCOLOR || (message >= 0x0133 && message <= 0x0138);
}

}  // namespace

bool WindowClass::ensureRegistered() {
  // Function-local statics are made once, even when two windows start at the same time.
  static const bool registered = [] {
    // Only the procedure, background and name are set; the class has no cursor of its own, which
    // is why WM_SETCURSOR sets the arrow below.
    WNDCLASSW windowClass{};
    windowClass.style = CS_GLOBALCLASS;
    windowClass.lpfnWndProc = &WindowClass::defaultProcedure;
    // System colour brushes are given as the colour index plus one, so the background follows the
    // button-face colour.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
    windowClass.lpszClassName = kWindowClassName;
    // A refusal shows the box once and is cached; later calls return false without trying again.
    if (::RegisterClassW(&windowClass)) return true;
    showDirectError(u"Window Registration Failed!");
    return false;
  }();
  return registered;
}

void WindowClass::showCreationFailed() {
  showDirectError(u"Window Creation Failed!");
}

LRESULT CALLBACK WindowClass::defaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (isControlColour(message)) {
    HWND control = reinterpret_cast<HWND>(lParam);
    // With no control handle there is nobody to ask, and 0 is returned.
    return control ? ::SendMessageW(control, UM_CTLCOLOR, wParam, lParam) : 0;
  }
  switch (message) {
    case WM_COMMAND: {
      // The notification code is the high word of wParam; menu and accelerator commands have no
      // control in lParam and so fall through to DefWindowProcW.
      UINT reflected = commandMessageOf(HIWORD(wParam));
      HWND control = reinterpret_cast<HWND>(lParam);
      if (!reflected || !control) break;
      ::SendMessageW(control, reflected, wParam, lParam);
      return 0;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (!header) break;
      int code = static_cast<int>(header->code);
      UINT reflected = notifyMessageOf(code);
      if (!reflected) break;
      LRESULT result = ::SendMessageW(header->hwndFrom, reflected, wParam, lParam);
      // For the codes mapped to the state-changed, begin-drag and item-changed messages, the
      // control's answer is dropped and 0 returned; every other mapped code returns the control's
      // answer, such as a custom-draw reply.
      return (code == -115 || code == -109 || code == -101) ? 0 : result;
    }
    case WM_HSCROLL:
      // The scroll message goes back, under the same number, to the control in lParam, and its
      // answer is returned.
      if (lParam) return ::SendMessageW(reinterpret_cast<HWND>(lParam), WM_HSCROLL, wParam, lParam);
      break;
    case WM_INITMENU:
    case WM_LBUTTONDOWN:
      ::SendMessageW(window, WM_ACTIVATE, WA_CLICKACTIVE, 0);
      break;
    case WM_INITMENUPOPUP: {
      MENUINFO info{};
      info.cbSize = sizeof(info);
      info.fMask = MIM_MENUDATA;
      HWND owner = nullptr;
      // The popup's menu data holds the owner window, which is asked to fill it unless that owner
      // is this window or no longer exists.
      if (::GetMenuInfo(reinterpret_cast<HMENU>(wParam), &info)) owner = reinterpret_cast<HWND>(info.dwMenuData);
      if (owner && owner != window && ::IsWindow(owner)) ::SendMessageW(owner, message, wParam, lParam);
      break;
    }
    case WM_SETCURSOR: {
      LRESULT result = ::DefWindowProcW(window, message, wParam, lParam);
      // A nonzero answer means a window already chose the cursor.
      if (result) return result;
      ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
      return 0;
    }
    case UM_CLOSE:
      // DefWindowProcW handles WM_CLOSE by destroying the window.
      return ::DefWindowProcW(window, WM_CLOSE, 0, 0);
    default:
      break;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

// dynamic_cast yields null for a component that is not a CWnd.
CWnd* nativeOf(IComponent* component) { return component ? dynamic_cast<CWnd*>(component) : nullptr; }

HWND handleOf(IComponent* component) {
  CWnd* native = nativeOf(component);
  return native ? native->m_hWnd : nullptr;
}

bool isOwnThread(HWND window) { return ::GetWindowThreadProcessId(window, nullptr) == ::GetCurrentThreadId(); }

}  // namespace s::gui::win
