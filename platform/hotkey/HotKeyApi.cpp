// RegisterHotKey and UnregisterHotKey: a window's hot keys are registered on its own thread.
#include <win/error.h>
#include <win/hotkey.h>
#include <win/sync.h>
#include <win/user.h>

#include "hotkey/HotKeyTable.h"

using platform::hotkey::HotKeyTable;

namespace {

// ERROR_SUCCESS when the window may take hot keys from this thread.
DWORD checkWindow(HWND window) {
  if (!window) return ERROR_SUCCESS;
  if (!IsWindow(window)) return ERROR_INVALID_WINDOW_HANDLE;
  DWORD process = 0;
  if (GetWindowThreadProcessId(window, &process) != GetCurrentThreadId()) return ERROR_WINDOW_OF_OTHER_THREAD;
  return ERROR_SUCCESS;
}

BOOL answer(DWORD error) {
  if (error == ERROR_SUCCESS) return TRUE;
  SetLastError(error);
  return FALSE;
}

}  // namespace

BOOL WINAPI RegisterHotKey(HWND window, int id, UINT modifiers, UINT virtualKey) {
  if (DWORD error = checkWindow(window)) return answer(error);
  return answer(HotKeyTable::instance().add(window, GetCurrentThreadId(), id, modifiers, virtualKey));
}

BOOL WINAPI UnregisterHotKey(HWND window, int id) {
  if (DWORD error = checkWindow(window)) return answer(error);
  return answer(HotKeyTable::instance().remove(window, GetCurrentThreadId(), id));
}
