/*
 * Joins two backends: add tries the first and then the second, and remembers under the lock which
 * one took each window and id, so that modify and remove reach only that backend.
 */
#include "tray/DesktopTray.h"

namespace platform::tray {

DesktopTray::DesktopTray(std::unique_ptr<TrayBackend> first, std::unique_ptr<TrayBackend> second)
    : first_(std::move(first)), second_(std::move(second)) {}

TrayBackend* DesktopTray::holder(HWND window, UINT id) {
  std::lock_guard lock(mutex_);
  auto it = holders_.find({window, id});
  return it == holders_.end() ? nullptr : it->second;
}

bool DesktopTray::add(const TrayIcon& icon) {
  // The backends are called outside the lock, so a slow publish does not hold up lookups for other
  // icons.
  TrayBackend* taker = nullptr;
  if (first_->add(icon))
    taker = first_.get();
  else if (second_->add(icon))
    taker = second_.get();
  if (!taker) return false;
  std::lock_guard lock(mutex_);
  holders_[{icon.window, icon.id}] = taker;
  return true;
}

bool DesktopTray::modify(const TrayIcon& icon) {
  TrayBackend* h = holder(icon.window, icon.id);
  return h && h->modify(icon);
}

void DesktopTray::remove(HWND window, UINT id) {
  TrayBackend* h = holder(window, id);
  if (!h) return;
  h->remove(window, id);
  std::lock_guard lock(mutex_);
  holders_.erase({window, id});
}

}  // namespace platform::tray
