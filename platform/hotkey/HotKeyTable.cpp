/*
 * Keeps the process's hot keys in a vector guarded by a mutex. Registering a key first checks the
 * vector for a clash, then claims the combination for the session with an exclusive lock on a file
 * named after it, then grabs it on the display if a grabber exists. A failure at any step refuses
 * the key. Removal closes the lock file and releases the grab, and a press finds the matching
 * entry under the lock but posts WM_HOTKEY after leaving it.
 */
#include "hotkey/HotKeyTable.h"

#include "hotkey/KeyGrabber.h"
#include "session/SessionDirectory.h"

#include <win/error.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace platform::hotkey {

namespace {

// MOD_NOREPEAT is left out, so it plays no part in matching or in the lock file's name.
constexpr UINT kModifierMask = MOD_ALT | MOD_CONTROL | MOD_SHIFT | MOD_WIN;

// Claims the combination for the session: an open, exclusively locked file, -1 when no session
// directory exists, -2 when another holder has it.
int claim(UINT modifiers, UINT virtualKey) {
  const std::string& dir = session::SessionDirectory::path();
  if (dir.empty()) return -1;
  // With the standard MOD values, Ctrl+Alt+A (3 and 65) gives "hotkey-3-65".
  std::string path = dir + "/hotkey-" + std::to_string(modifiers & kModifierMask) + "-" + std::to_string(virtualKey);
  // O_NOFOLLOW refuses to open a symbolic link at this path.
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  // The non-blocking lock fails at once when another process holds it. EWOULDBLOCK is mapped to -2
  // and any other error to -1.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return errno == EWOULDBLOCK ? -2 : -1;
  }
  return fd;
}

}  // namespace

HotKeyTable& HotKeyTable::instance() {
  static HotKeyTable* table = new HotKeyTable();
  return *table;
}

DWORD HotKeyTable::add(HWND window, DWORD threadId, int id, UINT modifiers, UINT virtualKey) {
  // Only the four modifiers plus MOD_NOREPEAT are accepted, and the key must be 1 to 254.
  if ((modifiers & ~(kModifierMask | MOD_NOREPEAT)) != 0 || virtualKey == 0 || virtualKey > 254)
    return ERROR_INVALID_PARAMETER;
  std::lock_guard lock(mutex_);
  for (const HotKey& k : keys_) {
    // The same window and id clash. With no window, the id clashes only for the same thread.
    if (k.window == window && k.id == id && (window || k.threadId == threadId)) return ERROR_HOTKEY_ALREADY_REGISTERED;
    // Any existing registration of the same combination clashes, whatever its MOD_NOREPEAT flag.
    if ((k.modifiers & kModifierMask) == (modifiers & kModifierMask) && k.virtualKey == virtualKey)
      return ERROR_HOTKEY_ALREADY_REGISTERED;
  }
  int fd = claim(modifiers, virtualKey);
  // -1 still registers the key, but with no session-wide lock.
  if (fd == -2) return ERROR_HOTKEY_ALREADY_REGISTERED;
  // Programs outside the session hold keys on the display itself.
  if (hotkey::KeyGrabber* grabber = KeyGrabber::forDisplay(); grabber && !grabber->grab(modifiers, virtualKey)) {
    // The session lock taken above is given back when the display refuses the grab.
    if (fd >= 0) ::close(fd);
    return ERROR_HOTKEY_ALREADY_REGISTERED;
  }
  keys_.push_back(HotKey{window, threadId, id, modifiers, virtualKey, fd});
  return ERROR_SUCCESS;
}

DWORD HotKeyTable::remove(HWND window, DWORD threadId, int id) {
  std::lock_guard lock(mutex_);
  for (auto it = keys_.begin(); it != keys_.end(); ++it) {
    // The same identity test as add: window and id, plus the thread when there is no window.
    if (it->window != window || it->id != id || (!window && it->threadId != threadId)) continue;
    if (it->claim >= 0) ::close(it->claim);
    if (KeyGrabber* grabber = KeyGrabber::forDisplay()) grabber->release(it->modifiers, it->virtualKey);
    keys_.erase(it);
    return ERROR_SUCCESS;
  }
  return ERROR_HOTKEY_NOT_REGISTERED;
}

bool HotKeyTable::press(UINT virtualKey, UINT modifiers, bool repeat) {
  // Copied out so the message is posted after the mutex is released.
  HotKey hit{};
  {
    std::lock_guard lock(mutex_);
    bool found = false;
    for (const HotKey& k : keys_)
      if (k.virtualKey == virtualKey && (k.modifiers & kModifierMask) == (modifiers & kModifierMask)) {
        hit = k;
        found = true;
        break;
      }
    if (!found) return false;
  }
  // A held key repeats its hot key unless it was registered without repeats; the press is taken
  // either way.
  if (repeat && (hit.modifiers & MOD_NOREPEAT)) return true;
  // The low word carries the modifiers without MOD_NOREPEAT, and the high word carries the virtual
  // key.
  LPARAM lParam = MAKELPARAM(modifiers & kModifierMask, virtualKey);
  if (hit.window)
    PostMessageW(hit.window, WM_HOTKEY, static_cast<WPARAM>(hit.id), lParam);
  else
    PostThreadMessageW(hit.threadId, WM_HOTKEY, static_cast<WPARAM>(hit.id), lParam);
  return true;
}

}  // namespace platform::hotkey
