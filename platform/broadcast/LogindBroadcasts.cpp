#include "broadcast/LogindBroadcasts.h"

#include "power/LogindPowerBackend.h"
#include "power/SystemBus.h"
#include "user/WindowManager.h"

#include <win/broadcast.h>

#include <systemd/sd-bus.h>
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::broadcast {

namespace {

constexpr const char* kService = "org.freedesktop.login1";
constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManager = "org.freedesktop.login1.Manager";
constexpr UINT kAnswerLimitMs = 5000;

std::vector<HWND> topLevelWindows() {
  auto& manager = user::WindowManager::instance();
  auto guard = manager.lock();
  return manager.topLevels();
}

// The thread's state: the connection its matches live on, the own session and the delay lock.
struct Listener {
  sd_bus* bus = nullptr;
  std::vector<sd_bus_slot*> slots;
  std::string session;
  int delayLock = -1;

  void takeDelayLock() {
    if (delayLock >= 0 || !bus) return;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    if (sd_bus_call_method(bus, kService, kManagerPath, kManager, "Inhibit", &error, &reply, "ssss", "sleep:shutdown",
                           "Vesper", "The windows save their state", "delay") >= 0) {
      int fd = -1;
      if (sd_bus_message_read(reply, "h", &fd) >= 0 && fd >= 0) delayLock = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    }
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
  }
  void releaseDelayLock() {
    if (delayLock >= 0) ::close(delayLock);
    delayLock = -1;
  }
};

// Touched by the listening thread only. Never destroyed: the thread still runs while the process ends,
// and its match slots (with the connection they hold) stay reachable rather than freed under it. Made
// at the first use, so that a module that never listens (the bridge) holds nothing once unloaded.
Listener& theListener() {
  static Listener* const made = new Listener;
  return *made;
}

int onPrepareForSleep(sd_bus_message* signal, void*, sd_bus_error*) {
  int starting = 0;
  if (sd_bus_message_read(signal, "b", &starting) < 0) return 0;
  if (starting) {
    LogindBroadcasts::broadcast(WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
    theListener().releaseDelayLock();
  } else {
    LogindBroadcasts::broadcast(WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0);
    LogindBroadcasts::broadcast(WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0);
    theListener().takeDelayLock();
  }
  return 0;
}

int onPrepareForShutdown(sd_bus_message* signal, void*, sd_bus_error*) {
  int starting = 0;
  if (sd_bus_message_read(signal, "b", &starting) < 0) return 0;
  if (starting) {
    LogindBroadcasts::endSession(0);
    theListener().releaseDelayLock();
  } else {
    theListener().takeDelayLock();  // the shutdown was called off
  }
  return 0;
}

int onSessionRemoved(sd_bus_message* signal, void*, sd_bus_error*) {
  const char* id = nullptr;
  const char* path = nullptr;
  if (sd_bus_message_read(signal, "so", &id, &path) < 0 || !id) return 0;
  if (!theListener().session.empty() && theListener().session == id) LogindBroadcasts::endSession(ENDSESSION_LOGOFF);
  return 0;
}

// Subscribes on the thread's current connection; again after the connection changed.
void subscribe(sd_bus* bus) {
  for (sd_bus_slot* s : theListener().slots) sd_bus_slot_unref(s);
  theListener().slots.clear();
  theListener().releaseDelayLock();  // a lock taken from the old connection's logind means nothing now
  theListener().bus = bus;
  struct Match {
    const char* member;
    sd_bus_message_handler_t handler;
  } matches[] = {{"PrepareForSleep", onPrepareForSleep},
                 {"PrepareForShutdown", onPrepareForShutdown},
                 {"SessionRemoved", onSessionRemoved}};
  for (const Match& m : matches) {
    sd_bus_slot* slot = nullptr;
    if (sd_bus_match_signal(bus, &slot, kService, kManagerPath, kManager, m.member, m.handler, nullptr) >= 0)
      theListener().slots.push_back(slot);
  }
  theListener().session.clear();
  power::LogindPowerBackend::ownSession(theListener().session);
  theListener().takeDelayLock();
}

void listen() {
  for (;;) {
    int failure = 0;
    sd_bus* bus = power::SystemBus::connection(&failure);
    if (!bus) {
      theListener().bus = nullptr;
      std::this_thread::sleep_for(std::chrono::seconds(1));
      continue;
    }
    if (bus != theListener().bus || theListener().slots.empty()) subscribe(bus);
    int r;
    while ((r = sd_bus_process(bus, nullptr)) > 0) {
    }
    if (r < 0) {
      power::SystemBus::drop();
      theListener().bus = nullptr;
      continue;
    }
    // Woken at least five times a second, to notice a new bus address.
    sd_bus_wait(bus, 200 * 1000);
  }
}

}  // namespace

void LogindBroadcasts::ensureListening() {
  // Where power requests only go to a log, the process plays no part in the real system's power
  // events either: it takes no delay lock there and hears no signal.
  if (std::getenv("VESPER_POWER_LOG")) return;
  static std::once_flag once;
  std::call_once(once, [] { std::thread(listen).detach(); });
}

void LogindBroadcasts::broadcast(UINT message, WPARAM wParam, LPARAM lParam) {
  for (HWND window : topLevelWindows()) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kAnswerLimitMs, &ignored);
  }
}

void LogindBroadcasts::endSession(LPARAM flags) {
  std::vector<HWND> windows = topLevelWindows();
  for (HWND window : windows) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, flags, SMTO_ABORTIFHUNG, kAnswerLimitMs, &ignored);
  }
  for (HWND window : windows) {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, flags, SMTO_ABORTIFHUNG, kAnswerLimitMs, &ignored);
  }
}

}  // namespace platform::broadcast
