// One icon on the session bus: its own connection, bus name and object, and a thread that answers
// the panel's calls. Changes from the program's threads are made under the item's lock and wake that
// thread, which sends them.
#pragma once

#include "tray/TrayBackend.h"

#include <systemd/sd-bus.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace platform::tray::statusnotifier {

class StatusNotifierItem {
 public:
  explicit StatusNotifierItem(const TrayIcon& icon) : icon_(icon) {}
  ~StatusNotifierItem();

  // Connects, publishes the item as `busName` and registers it with the watcher; false when there is
  // no watcher or no host, or the bus cannot be reached.
  bool publish(const std::string& busName);
  void update(const TrayIcon& icon);

 private:
  static const sd_bus_vtable vtable[];
  static int property(sd_bus* bus, const char* path, const char* interface, const char* name, sd_bus_message* reply,
                      void* self, sd_bus_error* error);
  static int activate(sd_bus_message* call, void* self, sd_bus_error* error);
  static int secondaryActivate(sd_bus_message* call, void* self, sd_bus_error* error);
  static int contextMenu(sd_bus_message* call, void* self, sd_bus_error* error);
  static int scroll(sd_bus_message* call, void* self, sd_bus_error* error);

  void click(UINT down, UINT up);
  void run();
  void wake();

  std::mutex mutex_;  // guards the bus and the icon
  TrayIcon icon_;
  std::string busName_;
  sd_bus* bus_ = nullptr;
  sd_bus_slot* slot_ = nullptr;
  int wakeFd_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace platform::tray::statusnotifier
