// Notification-area icons as StatusNotifierItems on the session bus: each icon gets a connection and
// a bus name of its own ("org.kde.StatusNotifierItem-<pid>-<n>"), publishes its title, tip and icon at
// /StatusNotifierItem, and registers with the desktop's org.kde.StatusNotifierWatcher. The panel's
// Activate, SecondaryActivate and ContextMenu calls come back to the window as left, middle and right
// clicks. Without a watcher, or with one that has no host to show items, the icon is refused.
#pragma once

#include "tray/TrayBackend.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace platform::tray::statusnotifier {

class StatusNotifierItem;

class StatusNotifierTray : public TrayBackend {
 public:
  StatusNotifierTray();
  ~StatusNotifierTray() override;

  bool add(const TrayIcon& icon) override;
  bool modify(const TrayIcon& icon) override;
  void remove(HWND window, UINT id) override;

 private:
  std::mutex mutex_;
  std::map<std::pair<HWND, UINT>, std::unique_ptr<StatusNotifierItem>> items_;
  unsigned next_ = 1;
};

}  // namespace platform::tray::statusnotifier
