/*
 * Keeps the icons in a vector under one mutex and refuses adds while switched off. Tests read
 * copies of the icons and simulate clicks, which post each icon's callback message to its window.
 */
#include "tray/headless/HeadlessTray.h"

#include <algorithm>

namespace platform::tray::headless {

HeadlessTray& HeadlessTray::instance() {
  static HeadlessTray* tray = new HeadlessTray();
  return *tray;
}

bool HeadlessTray::add(const TrayIcon& icon) {
  std::lock_guard lock(mutex_);
  if (!available_) return false;
  // There is no duplicate check; Shell_NotifyIconW refuses a second NIM_ADD for the same window
  // and id before it gets here.
  icons_.push_back(icon);
  return true;
}

bool HeadlessTray::modify(const TrayIcon& icon) {
  std::lock_guard lock(mutex_);
  for (TrayIcon& shown : icons_)
    if (shown.window == icon.window && shown.id == icon.id) {
      shown = icon;
      return true;
    }
  return false;
}

void HeadlessTray::remove(HWND window, UINT id) {
  std::lock_guard lock(mutex_);
  icons_.erase(std::remove_if(icons_.begin(), icons_.end(),
                              [&](const TrayIcon& i) { return i.window == window && i.id == id; }),
               icons_.end());
}

std::vector<TrayIcon> HeadlessTray::icons() const {
  std::lock_guard lock(mutex_);
  return icons_;
}

std::optional<TrayIcon> HeadlessTray::icon(HWND window, UINT id) const {
  std::lock_guard lock(mutex_);
  for (const TrayIcon& i : icons_)
    if (i.window == window && i.id == id) return i;
  return std::nullopt;
}

bool HeadlessTray::click(HWND window, UINT id, UINT mouseMessage) const {
  // A copy is looked up and reported outside the lock, so posting the message never holds the
  // tray's mutex.
  std::optional<TrayIcon> target = icon(window, id);
  if (!target) return false;
  reportClick(*target, mouseMessage);
  return true;
}

void HeadlessTray::setAvailable(bool available) {
  std::lock_guard lock(mutex_);
  available_ = available;
  // Switching off drops the icons, so modify fails for them afterwards; switching back on does not
  // bring them back.
  if (!available) icons_.clear();
}

}  // namespace platform::tray::headless
