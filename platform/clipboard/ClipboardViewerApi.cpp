// SetClipboardViewer, ChangeClipboardChain and GetClipboardViewer on the process's chain.
#include <win/clipboard.h>
#include <win/error.h>
#include <win/user.h>

#include "clipboard/ClipboardViewers.h"

using platform::clipboard::ClipboardViewers;

HWND WINAPI SetClipboardViewer(HWND window) {
  if (!IsWindow(window)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // Cleared so that a null return (no earlier viewer) reads as success.
  SetLastError(ERROR_SUCCESS);
  return ClipboardViewers::instance().join(window);
}

BOOL WINAPI ChangeClipboardChain(HWND leaving, HWND next) {
  if (!leaving) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The table answers false only when the chain is empty; otherwise the chain mends itself through
  // WM_CHANGECBCHAIN.
  return ClipboardViewers::instance().leave(leaving, next);
}

HWND WINAPI GetClipboardViewer() { return ClipboardViewers::instance().head(); }
