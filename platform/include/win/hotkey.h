// System-wide hot keys and the global atoms that name them.
//
// How the Win32 semantics are met on Linux: a hot key belongs to a window (or, without one, to the
// registering thread), which gets WM_HOTKEY with the identifier in wParam and the modifiers and key in
// lParam; the key press itself goes nowhere else. A combination is claimed for the whole session (a
// lock in the session directory, and on X11 a grab on the root window), so a combination that another
// program holds fails with ERROR_HOTKEY_ALREADY_REGISTERED. Global atoms are counted names of this
// process (0xC000 to 0xFFFF; "#123" and MAKEINTATOM values are integer atoms), ASCII case ignored.
#pragma once

#include <win/types.h>

struct HWND__;
typedef HWND__* HWND;
typedef WORD ATOM;

#define MOD_ALT 0x0001u
#define MOD_CONTROL 0x0002u
#define MOD_SHIFT 0x0004u
#define MOD_WIN 0x0008u
#define MOD_NOREPEAT 0x4000u

#ifndef VK_LWIN
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#endif

// FALSE with ERROR_HOTKEY_ALREADY_REGISTERED when the combination is held (here or by another
// program) or the window already has a hot key with that identifier; ERROR_INVALID_PARAMETER for
// unknown modifier flags or key; ERROR_INVALID_WINDOW_HANDLE for a window of another thread or none.
BOOL WINAPI RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey);
// FALSE with ERROR_HOTKEY_NOT_REGISTERED when the window has no hot key with that identifier.
BOOL WINAPI UnregisterHotKey(HWND window, int id);

ATOM WINAPI GlobalAddAtomW(LPCWSTR name);
ATOM WINAPI GlobalFindAtomW(LPCWSTR name);
// 0 on success; the atom itself when it was not there.
ATOM WINAPI GlobalDeleteAtom(ATOM atom);
UINT WINAPI GlobalGetAtomNameW(ATOM atom, LPWSTR buffer, int size);
