// Notification-area icons in the XEmbed system tray of an X display (the panel that owns the
// _NET_SYSTEM_TRAY_S<screen> selection): each icon is a small window of a connection of its own that
// asks the tray to dock it, paints the icon's picture over the panel's background, and reports the
// presses and releases of the mouse buttons on it as clicks. Without a tray owner the icon is refused.
#pragma once

#include "tray/TrayBackend.h"

#include <memory>

namespace platform::display::x11 {

class X11XEmbedTray : public tray::TrayBackend {
 public:
  X11XEmbedTray();
  ~X11XEmbedTray() override;

  bool add(const tray::TrayIcon& icon) override;
  bool modify(const tray::TrayIcon& icon) override;
  void remove(HWND window, UINT id) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace platform::display::x11
