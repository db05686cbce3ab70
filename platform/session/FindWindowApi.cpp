// FindWindowW over this process's top-level windows, then those of the session's other processes.
#include <win/error.h>
#include <win/resource.h>
#include <win/user.h>

#include "session/ForeignWindows.h"
#include "session/SessionServer.h"
#include "user/WindowManager.h"

#include <string>

using platform::session::ForeignWindows;
using platform::session::SessionServer;
using platform::session::WindowRecord;

namespace {

// Folds only ASCII letters and reads b up to its terminating null. The strings are equal only when
// both end together, so "Edit" matches "EDIT" but not "Edit2".
bool sameIgnoringCase(const std::u16string& a, const char16_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return i == a.size() && !b[i];
}

// A null class or title matches any window. The first record that passes both filters wins, and
// its window number is cast to an HWND.
HWND firstMatch(const std::vector<WindowRecord>& records, const std::u16string* className, LPCWSTR title) {
  for (const WindowRecord& r : records) {
    if (className && !sameIgnoringCase(r.className, className->c_str())) continue;
    if (title && !sameIgnoringCase(r.title, title)) continue;
    return reinterpret_cast<HWND>(static_cast<uintptr_t>(r.window));
  }
  return nullptr;
}

}  // namespace

HWND WINAPI FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  std::u16string wanted;
  if (className) {
    // An atom is looked up under the window manager's lock. An unknown atom fails with
    // ERROR_CANNOT_FIND_WND_CLASS before any window is searched.
    if (IS_INTRESOURCE(className)) {
      // A class atom names a class of this process.
      auto& manager = platform::user::WindowManager::instance();
      auto guard = manager.lock();
      auto c = manager.classes().find(className);
      if (!c) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
      }
      wanted = c->name;
    } else {
      wanted = className;
    }
  }
  const std::u16string* cls = className ? &wanted : nullptr;
  // Windows of this process are searched first, so they win over a foreign window with the same
  // class and title. A class name taken from an atom is still compared by name against foreign
  // windows.
  if (HWND own = firstMatch(SessionServer::localWindows(), cls, windowName)) return own;
  return firstMatch(ForeignWindows::list(), cls, windowName);
}
