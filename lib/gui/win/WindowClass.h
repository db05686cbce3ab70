// The toolkit's one window class, "KestrelWindowClass", shared by every top-level window and every
// component, with its default procedure: child notifications become private messages addressed to
// the child itself, so each control handles its own clicks and colours. Also the helpers that every
// component uses to reach its native window and the failure boxes of window creation.
#pragma once

#include <win/user.h>

#include <cstdint>

class CWnd;

namespace s::gui {
class IComponent;
class IWindow;
class IContainer;
}

namespace s::gui::win {

class WindowClass {
 public:
  // Registers the class once per process; false (after the "Window Registration Failed!" box)
  // when the system refuses it.
  static bool ensureRegistered();
  // The class's window procedure, reached for every message a component does not handle itself.
  static LRESULT CALLBACK defaultProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // "Window Creation Failed!" under "Error!", with a warning icon and no owner.
  static void showCreationFailed();
};

// The native window wrapper of a toolkit component (every implementation class is one), or null.
CWnd* nativeOf(IComponent* component);
// The native window of a component; null while it has none.
HWND handleOf(IComponent* component);
// Whether the calling thread owns the native window.
bool isOwnThread(HWND window);
// Offers a wheel message to each showing child container under the cursor, in order; true when one
// took it (answered 0).
bool offerWheel(s::gui::IContainer* container, WPARAM wParam, LPARAM lParam);
// The system's wheel-scroll lines, negative when the wheel turned towards the user.
int32_t wheelLinesOf(WPARAM wParam);
// Whether the window's thread stopped answering while the window was given back; its components
// then leave their native windows without sending to it.
bool isWindowThreadLost(IWindow* window);

}  // namespace s::gui::win
