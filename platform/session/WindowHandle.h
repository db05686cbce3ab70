// Window handles are unique across the processes of a session: the upper 32 bits carry the id of the
// process that made the window, the lower 32 bits its place in that process's handle table. A handle
// whose process is not this one is a foreign window, reached through that process's socket.
#pragma once

#include <win/user.h>

#include <sys/types.h>

#include <cstdint>

namespace platform::session {

// This process's id. Every window call checks its handle against it, so the kernel is asked once; a
// child made by fork asks again.
pid_t ownProcessId();

inline HWND windowHandle(pid_t process, uint32_t value) {
  return reinterpret_cast<HWND>((static_cast<uintptr_t>(static_cast<uint32_t>(process)) << 32) | value);
}

inline pid_t processOf(HWND window) {
  return static_cast<pid_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(window) >> 32));
}

// The table value of one of this process's windows, or 0 for a handle of another process or none.
inline uint32_t localValue(HWND window) {
  uintptr_t v = reinterpret_cast<uintptr_t>(window);
  if (processOf(window) != ownProcessId()) return 0;
  return static_cast<uint32_t>(v);
}

inline bool isForeign(HWND window) {
  pid_t owner = processOf(window);
  // Negative values are the special handles (HWND_TOPMOST and its kind), never windows.
  return owner > 0 && owner != ownProcessId() && static_cast<intptr_t>(reinterpret_cast<uintptr_t>(window)) > 0;
}

}  // namespace platform::session
