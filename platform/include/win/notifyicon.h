// The notification-area icon: Shell_NotifyIconW adds, changes and removes a window's icon with its
// tip; clicks on it come back to the window as its callback message, with the icon's identifier in
// wParam and the mouse message (WM_LBUTTONDOWN, WM_RBUTTONUP, ...) in lParam.
//
// How the Win32 semantics are met on Linux: the icon is a StatusNotifierItem on the session bus (the
// tray of KDE, of GNOME with its extension and of most panels), or the headless tray that the tests
// read and click. VESPER_TRAY chooses: "headless", "statusnotifier" or "none"; unset, the headless
// display has the headless tray, a real display the StatusNotifierItem, and no display no tray.
// Without a tray NIM_ADD fails (ERROR_NOT_SUPPORTED) and the window has to stay reachable itself.
#pragma once

#include <win/types.h>

struct HWND__;
typedef HWND__* HWND;
struct HICON__;
typedef HICON__* HICON;

#define NIM_ADD 0x00000000u
#define NIM_MODIFY 0x00000001u
#define NIM_DELETE 0x00000002u

#define NIF_MESSAGE 0x00000001u
#define NIF_ICON 0x00000002u
#define NIF_TIP 0x00000004u

typedef struct _NOTIFYICONDATAW {
  DWORD cbSize;  // the caller sets sizeof(NOTIFYICONDATAW)
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  WCHAR szTip[128];
  DWORD dwState;
  DWORD dwStateMask;
  WCHAR szInfo[256];
  union {
    UINT uTimeout;
    UINT uVersion;
  };
  WCHAR szInfoTitle[64];
  DWORD dwInfoFlags;
  BYTE guidItem[16];
  HICON hBalloonIcon;
} NOTIFYICONDATAW, *PNOTIFYICONDATAW;

// TRUE on success; FALSE with the last error: ERROR_INVALID_PARAMETER for a bad record or message,
// ERROR_ALREADY_EXISTS / ERROR_NOT_FOUND for adding an icon twice or changing one that is not there,
// ERROR_NOT_SUPPORTED when no tray is available.
BOOL WINAPI Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data);
