// The clipboard-viewer chain: windows that want to hear of clipboard changes join the chain; the
// newest viewer gets WM_DRAWCLIPBOARD and passes it on to the next one it was given, and a window
// leaving the chain is announced with WM_CHANGECBCHAIN (wParam the leaving window, lParam its next).
//
// How the Win32 semantics are met on Linux: the chain is kept per process; changes of the desktop's
// clipboard (on X11 the XFixes selection notifications of CLIPBOARD) start WM_DRAWCLIPBOARD at the
// head of the chain, and so does every change made through this process.
#pragma once

#include <win/messages.h>
#include <win/types.h>

struct HWND__;
typedef HWND__* HWND;

// Makes the window the head of the chain and answers the previous head (the window's next viewer).
// The new viewer gets one WM_DRAWCLIPBOARD at once.
HWND WINAPI SetClipboardViewer(HWND window);
// Takes `leaving` out of the chain by sending WM_CHANGECBCHAIN to the head; `next` is its next viewer.
BOOL WINAPI ChangeClipboardChain(HWND leaving, HWND next);
HWND WINAPI GetClipboardViewer();
