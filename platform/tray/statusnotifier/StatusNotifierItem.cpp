/*
 * Publishes one tray icon as a StatusNotifierItem over its own sd-bus connection. publish
 * connects, exports the vtable with the item as userdata, takes the bus name, checks that the
 * watcher has a host, registers, and starts a thread that processes the bus under the mutex.
 * update replaces the stored icon under the same mutex, emits change signals and wakes that thread
 * through an eventfd. Property getters and the panel's method calls run on that thread inside
 * sd_bus_process; activation calls become left, middle or right clicks posted to the window.
 */
#include "tray/statusnotifier/StatusNotifierItem.h"

#include "kernel/process/WideText.h"
#include "user/icons/IconPixels.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace platform::tray::statusnotifier {

namespace {

constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kItemPath = "/StatusNotifierItem";
// Five seconds, in the microseconds sd-bus expects; this bounds the blocking watcher calls in
// publish.
constexpr uint64_t kCallTimeoutUs = 5 * 1000 * 1000;

// The icon's picture as the item publishes it: one image, ARGB32 in network byte order; none for a
// window without an icon.
int appendPixmap(sd_bus_message* reply, HICON icon) {
  int r = sd_bus_message_open_container(reply, 'a', "(iiay)");
  if (r < 0) return r;
  if (auto pixels = user::icons::iconPixels(icon)) {
    std::vector<uint8_t> bytes;
    bytes.reserve(pixels->argb.size() * 4);
    // Each pixel goes most significant byte first, so 0xAARRGGBB becomes the bytes AA RR GG BB
    // whatever the host's byte order.
    for (uint32_t p : pixels->argb)
      for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(p >> shift));
    // Width, height, then the byte array; the first step that fails returns its negative error.
    if ((r = sd_bus_message_open_container(reply, 'r', "iiay")) < 0 ||
        (r = sd_bus_message_append(reply, "ii", pixels->width, pixels->height)) < 0 ||
        (r = sd_bus_message_append_array(reply, 'y', bytes.data(), bytes.size())) < 0 ||
        (r = sd_bus_message_close_container(reply)) < 0)
      return r;
  }
  return sd_bus_message_close_container(reply);
}

std::string utf8(const std::u16string& text) { return platform::kernel::process::WideText::toUtf8(text.c_str()); }

}  // namespace

// Title, IconPixmap and ToolTip change through update and emit invalidation, while the rest are
// constant; every property shares one getter that dispatches on the name.
const sd_bus_vtable StatusNotifierItem::vtable[] = {
    SD_BUS_VTABLE_START(0),
    SD_BUS_PROPERTY("Category", "s", &StatusNotifierItem::property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Id", "s", &StatusNotifierItem::property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("Title", "s", &StatusNotifierItem::property, 0, SD_BUS_VTABLE_PROPERTY_EMITS_INVALIDATION),
    SD_BUS_PROPERTY("Status", "s", &StatusNotifierItem::property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconName", "s", &StatusNotifierItem::property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_PROPERTY("IconPixmap", "a(iiay)", &StatusNotifierItem::property, 0,
                    SD_BUS_VTABLE_PROPERTY_EMITS_INVALIDATION),
    SD_BUS_PROPERTY("ToolTip", "(sa(iiay)ss)", &StatusNotifierItem::property, 0,
                    SD_BUS_VTABLE_PROPERTY_EMITS_INVALIDATION),
    SD_BUS_PROPERTY("ItemIsMenu", "b", &StatusNotifierItem::property, 0, SD_BUS_VTABLE_PROPERTY_CONST),
    SD_BUS_METHOD("Activate", "ii", "", &StatusNotifierItem::activate, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("SecondaryActivate", "ii", "", &StatusNotifierItem::secondaryActivate, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("ContextMenu", "ii", "", &StatusNotifierItem::contextMenu, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_METHOD("Scroll", "is", "", &StatusNotifierItem::scroll, SD_BUS_VTABLE_UNPRIVILEGED),
    SD_BUS_SIGNAL("NewTitle", "", 0),
    SD_BUS_SIGNAL("NewIcon", "", 0),
    SD_BUS_SIGNAL("NewToolTip", "", 0),
    SD_BUS_SIGNAL("NewStatus", "s", 0),
    SD_BUS_VTABLE_END};

// The thread is stopped and joined first, since run uses the bus on every pass; only then are the
// slot, the connection and the eventfd released.
StatusNotifierItem::~StatusNotifierItem() {
  stop_ = true;
  wake();
  if (thread_.joinable()) thread_.join();
  std::lock_guard lock(mutex_);
  if (slot_) sd_bus_slot_unref(slot_);
  // Closing the connection drops the bus name, which tells the watcher that the item is gone.
  if (bus_) sd_bus_flush_close_unref(bus_);
  if (wakeFd_ >= 0) ::close(wakeFd_);
}

bool StatusNotifierItem::publish(const std::string& busName) {
  std::lock_guard lock(mutex_);
  busName_ = busName;
  if (sd_bus_open_user(&bus_) < 0) {
    // Cleared so that update and the destructor treat the item as unconnected.
    bus_ = nullptr;
    return false;
  }
  sd_bus_set_method_call_timeout(bus_, kCallTimeoutUs);
  // A failure from here on leaves the connection open; when publish returns false, the tray drops
  // the item and its destructor closes it.
  if (sd_bus_add_object_vtable(bus_, &slot_, kItemPath, kItemInterface, vtable, this) < 0) return false;
  if (sd_bus_request_name(bus_, busName.c_str(), 0) < 0) return false;
  // An item nobody shows is no icon: the watcher must know a host.
  int hosted = 0;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  // With no watcher the call itself fails, so r < 0 covers a missing watcher and hosted == 0 a
  // missing host.
  int r = sd_bus_get_property_trivial(bus_, kWatcher, kWatcherPath, kWatcher, "IsStatusNotifierHostRegistered", &error,
                                      'b', &hosted);
  sd_bus_error_free(&error);
  if (r < 0 || !hosted) return false;
  r = sd_bus_call_method(bus_, kWatcher, kWatcherPath, kWatcher, "RegisterStatusNotifierItem", &error, nullptr, "s",
                         busName.c_str());
  sd_bus_error_free(&error);
  if (r < 0) return false;
  // Made only after registration succeeds, so wake does nothing until the thread exists.
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) return false;
  // The thread's first lock waits until publish releases the mutex.
  thread_ = std::thread(&StatusNotifierItem::run, this);
  return true;
}

void StatusNotifierItem::update(const TrayIcon& icon) {
  std::lock_guard lock(mutex_);
  // Changes are found by comparing with the stored icon before it is replaced; a change of
  // callback message alone emits no signal.
  bool tipChanged = icon.tip != icon_.tip;
  bool iconChanged = icon.icon != icon_.icon;
  icon_ = icon;
  if (!bus_) return;
  if (tipChanged) {
    // The tip feeds both ToolTip and Title, so both signals go out.
    sd_bus_emit_signal(bus_, kItemPath, kItemInterface, "NewToolTip", "");
    sd_bus_emit_signal(bus_, kItemPath, kItemInterface, "NewTitle", "");
  }
  if (iconChanged) sd_bus_emit_signal(bus_, kItemPath, kItemInterface, "NewIcon", "");
  // Wakes the thread so that it flushes whatever the emits left queued.
  wake();
}

int StatusNotifierItem::property(sd_bus*, const char*, const char*, const char* name, sd_bus_message* reply,
                                 void* self, sd_bus_error*) {
  auto* item = static_cast<StatusNotifierItem*>(self);
  // Called on the item's thread with the lock held (see run).
  std::string tip = utf8(item->icon_.tip);
  if (std::strcmp(name, "Category") == 0) return sd_bus_message_append(reply, "s", "ApplicationStatus");
  if (std::strcmp(name, "Id") == 0) return sd_bus_message_append(reply, "s", item->busName_.c_str());
  if (std::strcmp(name, "Title") == 0) return sd_bus_message_append(reply, "s", tip.c_str());
  if (std::strcmp(name, "Status") == 0) return sd_bus_message_append(reply, "s", "Active");
  if (std::strcmp(name, "IconName") == 0) return sd_bus_message_append(reply, "s", "vesper");
  if (std::strcmp(name, "ItemIsMenu") == 0) return sd_bus_message_append(reply, "b", 0);
  if (std::strcmp(name, "IconPixmap") == 0) return appendPixmap(reply, item->icon_.icon);
  // ToolTip is icon name, pixmap array, title and text; the tip fills the title slot and the
  // others stay empty.
  if (std::strcmp(name, "ToolTip") == 0) return sd_bus_message_append(reply, "(sa(iiay)ss)", "", 0, tip.c_str(), "");
  return -ENOENT;
}

void StatusNotifierItem::click(UINT down, UINT up) {
  // Down, then up, as for a real click.
  reportClick(icon_, down);
  reportClick(icon_, up);
}

int StatusNotifierItem::activate(sd_bus_message* call, void* self, sd_bus_error*) {
  static_cast<StatusNotifierItem*>(self)->click(WM_LBUTTONDOWN, WM_LBUTTONUP);
  return sd_bus_reply_method_return(call, "");
}

int StatusNotifierItem::secondaryActivate(sd_bus_message* call, void* self, sd_bus_error*) {
  static_cast<StatusNotifierItem*>(self)->click(WM_MBUTTONDOWN, WM_MBUTTONUP);
  return sd_bus_reply_method_return(call, "");
}

int StatusNotifierItem::contextMenu(sd_bus_message* call, void* self, sd_bus_error*) {
  static_cast<StatusNotifierItem*>(self)->click(WM_RBUTTONDOWN, WM_RBUTTONUP);
  return sd_bus_reply_method_return(call, "");
}

int StatusNotifierItem::scroll(sd_bus_message* call, void*, sd_bus_error*) {
  return sd_bus_reply_method_return(call, "");
}

void StatusNotifierItem::wake() {
  if (wakeFd_ < 0) return;
  uint64_t one = 1;
  if (::write(wakeFd_, &one, sizeof one) < 0) {
    // A full counter already wakes the thread.
  }
}

void StatusNotifierItem::run() {
  // stop_ is checked once per pass; the destructor's wake and the 200 ms poll limit both end a
  // pass promptly.
  while (!stop_) {
    short events = 0;
    int fd = -1;
    {
      std::lock_guard lock(mutex_);
      // Handles every queued message, so getters and method handlers run under the lock, then
      // flushes pending writes such as update's signals.
      while (sd_bus_process(bus_, nullptr) > 0) {
      }
      sd_bus_flush(bus_);
      fd = sd_bus_get_fd(bus_);
      events = static_cast<short>(sd_bus_get_events(bus_));
    }
    // A connection with no descriptor ends the thread.
    if (fd < 0) return;
    // The bus's own time-outs are short-lived replies this item never waits for; a fifth of a second
    // bounds every wait anyway.
    pollfd fds[2] = {{fd, events, 0}, {wakeFd_, POLLIN, 0}};
    ::poll(fds, 2, 200);
    // Reading resets the eventfd counter to zero, so the next poll blocks until new work arrives.
    if (fds[1].revents & POLLIN) {
      uint64_t count;
      if (::read(wakeFd_, &count, sizeof count) < 0) {
        // Nothing was pending.
      }
    }
  }
}

}  // namespace platform::tray::statusnotifier
