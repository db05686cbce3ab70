// The toolkit's private window messages. Components talk to their own native windows through them,
// so that work on a native window always runs on the thread that owns it; the window procedure of
// the toolkit's class turns child notifications into them, addressed to the child itself.
#pragma once

#include <win/types.h>

namespace s::gui {

// To a top-level window: closes it as WM_CLOSE's default processing does (destroys it).
inline constexpr UINT UM_CLOSE = 0x8001;
// A container to its own window, wParam the child component: attach the child on this thread.
inline constexpr UINT UM_ATTACH = 0x8002;
// Reflected WM_CTLCOLOR family to the control in lParam; wParam the device context; answers a brush.
inline constexpr UINT UM_CTLCOLOR = 0x8003;
// Reflected WM_COMMAND notifications, by notification code, to the control in lParam.
inline constexpr UINT UM_COMMAND = 0x8004;            // code 0, click
inline constexpr UINT UM_COMMAND_DOUBLE = 0x8005;     // code 5, double click
inline constexpr UINT UM_COMMAND_SELECT = 0x800A;     // code 1, selection changed
inline constexpr UINT UM_COMMAND_CODE7 = 0x800F;      // code 7
inline constexpr UINT UM_COMMAND_CODE8 = 0x8010;      // code 8
inline constexpr UINT UM_COMMAND_CHANGE = 0x800C;     // code 0x300, edit text changed
inline constexpr UINT UM_COMMAND_KILLFOCUS = 0x8015;  // code 0x200, edit lost focus
// Reflected WM_NOTIFY codes, to the sender named in the notification header.
inline constexpr UINT UM_NOTIFY_ITEMCHANGED = 0x8006;    // -101
inline constexpr UINT UM_NOTIFY_STATECHANGED = 0x8007;   // -115
inline constexpr UINT UM_NOTIFY_BEGINDRAG = 0x8008;      // -109
inline constexpr UINT UM_NOTIFY_ENDLABELEDIT = 0x8009;   // -176
inline constexpr UINT UM_NOTIFY_TABSELCHANGE = 0x800B;   // -551
inline constexpr UINT UM_NOTIFY_COLUMNCLICK = 0x800D;    // -108
inline constexpr UINT UM_NOTIFY_CUSTOMDRAW = 0x800E;     // -12
inline constexpr UINT UM_NOTIFY_HEADERBEGIN = 0x8011;    // -310
inline constexpr UINT UM_NOTIFY_HEADEREND = 0x8012;      // -311
inline constexpr UINT UM_NOTIFY_ITEMCHANGING = 0x8013;   // -100
// A component being detached, to its own window: destroy yourself on your thread.
inline constexpr UINT UM_DETACH = 0x040F;
// A text component to its own window; wParam points at {text, redraw flag}.
inline constexpr UINT UM_SET_TEXT = 0x1401;
// A label to its own window; wParam points at {text, redraw flag, milliseconds}.
inline constexpr UINT UM_FLASH_TEXT = 0x1402;
// To a window: the user message with four values (per class, a button's default style on).
inline constexpr UINT UM_USER_MESSAGE = 0x0401;
// To a window: the tray icon's callback (per class, a button's default style off).
inline constexpr UINT UM_TRAY_CALLBACK = 0x0402;
// To a window: restore and come to the front (a second start of the program sends it).
inline constexpr UINT UM_WAKE_UP = 0x0403;
// To a window's frame: message boxes on the window's thread; wParam the text.
inline constexpr UINT UM_SHOW_INFORMATION = 0x0404;
inline constexpr UINT UM_SHOW_ERROR = 0x0405;
inline constexpr UINT UM_ASK_YES_NO = 0x0406;
// To a window: the second user message (event 15).
inline constexpr UINT UM_USER_MESSAGE2 = 0x0407;
// To a window: hot keys and user timers, run on the window's thread.
inline constexpr UINT UM_REGISTER_HOTKEY = 0x040C;
inline constexpr UINT UM_UNREGISTER_HOTKEY = 0x040D;
inline constexpr UINT UM_UNREGISTER_ALL_HOTKEYS = 0x040E;
inline constexpr UINT UM_START_TIMER = 0x0414;
inline constexpr UINT UM_STOP_TIMER = 0x0415;

// The one window class of every toolkit window.
inline constexpr char16_t kWindowClassName[] = u"KestrelWindowClass";

}  // namespace s::gui
