// A private session bus with a small org.kde.StatusNotifierWatcher on it, for the tests of the
// StatusNotifierItem tray: a dbus-daemon of its own (ended with the fixture), DBUS_SESSION_BUS_ADDRESS
// pointed at it, and a watcher that records the items registering with it and can say that a host
// shows them or not. The test calls the items' methods through call().
#pragma once

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// posix_spawnp below hands the daemon this process's environment through environ.
extern char** environ;

namespace sni {

class PrivateSessionBus {
 public:
  PrivateSessionBus() {
    int out[2];
    // If the pipe cannot be made, no daemon starts, the address stays empty and ready() is false.
    if (pipe2(out, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The daemon's stdout becomes the pipe's write end and its stderr goes to /dev/null.
    // --print-address=1 writes the bus address on fd 1.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string program = "dbus-daemon", session = "--session", nofork = "--nofork", print = "--print-address=1";
    char* argv[] = {program.data(), session.data(), nofork.data(), print.data(), nullptr};
    // pid_ is reset to 0 on failure so the destructor neither signals nor waits on it.
    if (posix_spawnp(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end is closed, so fgets sees end of file if no daemon holds
    // the pipe, instead of blocking.
    close(out[1]);
    FILE* in = fdopen(out[0], "r");
    char line[512] = {};
    // Only the first line is read, up to 511 characters; the trailing CR and LF are stripped after
    // it.
    if (in && fgets(line, sizeof line, in)) address_ = line;
    if (in) fclose(in);
    while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
    // The earlier value, and whether there was one, is kept so the destructor can restore or unset
    // it.
    const char* old = getenv("DBUS_SESSION_BUS_ADDRESS");
    if (old) saved_ = old;
    hadOld_ = old != nullptr;
    setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1);
  }
  // The environment is restored first. The daemon then gets SIGTERM, and waitpid reaps it before
  // the fixture is gone.
  ~PrivateSessionBus() {
    if (hadOld_)
      setenv("DBUS_SESSION_BUS_ADDRESS", saved_.c_str(), 1);
    else
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool ready() const { return !address_.empty(); }
  const std::string& address() const { return address_; }

 private:
  pid_t pid_ = 0;
  std::string address_;
  std::string saved_;
  bool hadOld_ = false;
};

// The constructor connects as a client to the given address, exports the watcher object, then
// takes the watcher's well-known name. ok_ is set only when all of these succeed.
class Watcher {
 public:
  explicit Watcher(const std::string& address, bool hostRegistered) : hosted_(hostRegistered) {
    if (sd_bus_new(&bus_) < 0) return;
    sd_bus_set_address(bus_, address.c_str());
    sd_bus_set_bus_client(bus_, 1);
    if (sd_bus_start(bus_) < 0) return;
    sd_bus_add_object_vtable(bus_, nullptr, "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher", vtable, this);
    if (sd_bus_request_name(bus_, "org.kde.StatusNotifierWatcher", 0) < 0) return;
    ok_ = true;
    // The dispatch thread is started only after success, so the destructor joins only a thread
    // that exists.
    thread_ = std::thread([this] { run(); });
  }
  ~Watcher() {
    // run() checks stop_ at least every 20 ms, so the join waits at most about that long plus one
    // dispatch round.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (bus_) sd_bus_flush_close_unref(bus_);
  }
  bool ready() const { return ok_; }
  // Returns a copy taken under the lock, because registerItem appends to items_ on the dispatch
  // thread.
  std::vector<std::string> items() {
    std::lock_guard lock(mutex_);
    return items_;
  }
  // Calls `method` of the item at `service` with two integers (Activate and its kind), on the
  // watcher's own connection; false when the call fails.
  bool call(const std::string& service, const char* method) {
    // mutex_ is held for the whole blocking call, so run() cannot dispatch on the same connection
    // while this call waits for its reply.
    std::lock_guard lock(mutex_);
    sd_bus_error error = SD_BUS_ERROR_NULL;
    int r = sd_bus_call_method(bus_, service.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", method, &error,
                               nullptr, "ii", 5, 7);
    sd_bus_error_free(&error);
    return r >= 0;
  }
  // A string property of the item at `service`, or "<none>".
  std::string property(const std::string& service, const char* name) {
    std::lock_guard lock(mutex_);
    sd_bus_error error = SD_BUS_ERROR_NULL;
    char* value = nullptr;
    int r = sd_bus_get_property_string(bus_, service.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", name,
                                       &error, &value);
    sd_bus_error_free(&error);
    std::string out = r >= 0 && value ? value : "<none>";
    free(value);
    return out;
  }

  // The first image of the item's IconPixmap: its size and its bytes (ARGB, network order).
  std::vector<uint8_t> pixmap(const std::string& service, int* width, int* height) {
    std::lock_guard lock(mutex_);
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    std::vector<uint8_t> out;
    *width = *height = 0;
    // Each step runs only if the one before it succeeded: read the property, enter the array,
    // enter its first struct, read width and height, then the byte array. Later images in the
    // array are not read.
    if (sd_bus_get_property(bus_, service.c_str(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", "IconPixmap",
                            &error, &reply, "a(iiay)") >= 0 &&
        sd_bus_message_enter_container(reply, 'a', "(iiay)") > 0 &&
        sd_bus_message_enter_container(reply, 'r', "iiay") > 0 &&
        sd_bus_message_read(reply, "ii", width, height) >= 0) {
      const void* data = nullptr;
      size_t size = 0;
      if (sd_bus_message_read_array(reply, 'y', &data, &size) >= 0)
        out.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + size);
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    return out;
  }

 private:
  // Runs on the dispatch thread inside sd_bus_process, while run() holds mutex_, so appending to
  // items_ is guarded. The service string is stored as sent, with no check for duplicates.
  static int registerItem(sd_bus_message* m, void* self, sd_bus_error*) {
    const char* service = nullptr;
    int r = sd_bus_message_read(m, "s", &service);
    if (r < 0) return r;
    static_cast<Watcher*>(self)->items_.push_back(service);
    return sd_bus_reply_method_return(m, "");
  }
  // Answers the host flag fixed at construction, so a test chooses whether items see a host.
  static int hostRegistered(sd_bus*, const char*, const char*, const char*, sd_bus_message* reply, void* self,
                            sd_bus_error*) {
    return sd_bus_message_append(reply, "b", static_cast<Watcher*>(self)->hosted_ ? 1 : 0);
  }
  // Handles every pending message, then waits outside the lock for up to 20 ms (sd_bus_wait takes
  // microseconds). This lets items(), call() and property() take the lock between rounds.
  void run() {
    while (!stop_) {
      {
        std::lock_guard lock(mutex_);
        while (sd_bus_process(bus_, nullptr) > 0) {
        }
      }
      sd_bus_wait(bus_, 20 * 1000);
    }
  }

  // Exports one method, through which items register, and one read-only boolean property.
  static constexpr sd_bus_vtable vtable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("RegisterStatusNotifierItem", "s", "", &Watcher::registerItem, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_PROPERTY("IsStatusNotifierHostRegistered", "b", &Watcher::hostRegistered, 0, 0),
      SD_BUS_VTABLE_END};

  sd_bus* bus_ = nullptr;
  bool hosted_;
  bool ok_ = false;
  // Atomic because the destructor writes it on one thread while run() reads it on the other.
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> items_;
  std::thread thread_;
};

}  // namespace sni
