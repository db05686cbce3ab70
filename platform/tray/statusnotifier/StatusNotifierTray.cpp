/*
 * Keeps one published item per window and id under a mutex: add publishes a new item and stores it
 * only on success, modify forwards to it, and remove takes it out.
 */
#include "tray/statusnotifier/StatusNotifierTray.h"

#include "tray/statusnotifier/StatusNotifierItem.h"

#include <unistd.h>

#include <string>

namespace platform::tray::statusnotifier {

StatusNotifierTray::StatusNotifierTray() = default;
StatusNotifierTray::~StatusNotifierTray() = default;

bool StatusNotifierTray::add(const TrayIcon& icon) {
  std::lock_guard lock(mutex_);
  auto item = std::make_unique<StatusNotifierItem>(icon);
  // The counter advances even when publishing fails, so each attempt gets a name of its own.
  std::string name = "org.kde.StatusNotifierItem-" + std::to_string(::getpid()) + "-" + std::to_string(next_++);
  if (!item->publish(name)) return false;
  items_[{icon.window, icon.id}] = std::move(item);
  return true;
}

bool StatusNotifierTray::modify(const TrayIcon& icon) {
  std::lock_guard lock(mutex_);
  auto it = items_.find({icon.window, icon.id});
  if (it == items_.end()) return false;
  it->second->update(icon);
  return true;
}

void StatusNotifierTray::remove(HWND window, UINT id) {
  std::unique_ptr<StatusNotifierItem> gone;
  {
    std::lock_guard lock(mutex_);
    auto it = items_.find({window, id});
    if (it == items_.end()) return;
    // Moved out so that the item is destroyed after the lock is released, since its destructor
    // joins the item's thread.
    gone = std::move(it->second);
    items_.erase(it);
  }
}

}  // namespace platform::tray::statusnotifier
