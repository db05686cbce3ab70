// No tray at all: every icon is refused, so the window knows it has to stay reachable itself.
#pragma once

#include "tray/TrayBackend.h"

namespace platform::tray {

class NoTray : public TrayBackend {
 public:
  bool add(const TrayIcon&) override { return false; }
  bool modify(const TrayIcon&) override { return false; }
  void remove(HWND, UINT) override {}
};

}  // namespace platform::tray
