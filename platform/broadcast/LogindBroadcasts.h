// Listens to systemd-logind for the process and turns its signals into the system's broadcasts to
// every top-level window of the process (see win/broadcast.h). It starts with the first top-level
// window, runs on a thread of its own, and follows DBUS_SYSTEM_BUS_ADDRESS when that changes. While
// it listens it holds a logind delay lock for sleep and shutdown, so the windows hear of a suspension
// or a shutdown before it happens. With VESPER_POWER_LOG set it does not listen at all.
#pragma once

#include <win/user.h>

namespace platform::broadcast {

class LogindBroadcasts {
 public:
  static void ensureListening();

  // Sent to every top-level window of the process, one after the other, each with a time limit so
  // that a hung window does not hold up the others.
  static void broadcast(UINT message, WPARAM wParam, LPARAM lParam);
  // WM_QUERYENDSESSION and then WM_ENDSESSION (TRUE) to every top-level window.
  static void endSession(LPARAM flags);
};

}  // namespace platform::broadcast
