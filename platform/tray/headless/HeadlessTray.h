// The tray of the headless display: it keeps the icons it is given so that tests can read them and
// click them. It can be switched off to stand for a desktop without any tray.
#pragma once

#include "tray/TrayBackend.h"

#include <mutex>
#include <optional>
#include <vector>

namespace platform::tray::headless {

class HeadlessTray : public TrayBackend {
 public:
  static HeadlessTray& instance();

  bool add(const TrayIcon& icon) override;
  bool modify(const TrayIcon& icon) override;
  void remove(HWND window, UINT id) override;

  // For the tests.
  std::vector<TrayIcon> icons() const;
  std::optional<TrayIcon> icon(HWND window, UINT id) const;
  // Clicks an icon: its window gets the callback message with `mouseMessage`. False: no such icon.
  bool click(HWND window, UINT id, UINT mouseMessage) const;
  // Off: there is no tray, and icons already shown are gone.
  void setAvailable(bool available);

 private:
  mutable std::mutex mutex_;
  std::vector<TrayIcon> icons_;
  bool available_ = true;
};

}  // namespace platform::tray::headless
