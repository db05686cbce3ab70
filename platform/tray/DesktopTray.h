// The tray of a real desktop: each icon becomes a StatusNotifierItem where a host shows those, and
// otherwise docks in the XEmbed system tray of the X display; with neither it is refused.
#pragma once

#include "tray/TrayBackend.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace platform::tray {

class DesktopTray : public TrayBackend {
 public:
  DesktopTray(std::unique_ptr<TrayBackend> first, std::unique_ptr<TrayBackend> second);

  bool add(const TrayIcon& icon) override;
  bool modify(const TrayIcon& icon) override;
  void remove(HWND window, UINT id) override;

 private:
  TrayBackend* holder(HWND window, UINT id);

  std::unique_ptr<TrayBackend> first_;
  std::unique_ptr<TrayBackend> second_;
  std::mutex mutex_;
  std::map<std::pair<HWND, UINT>, TrayBackend*> holders_;
};

}  // namespace platform::tray
