/*
 * Queues the placement, show-state and activation changes the display reports and applies them in
 * arrival order on one detached worker thread, started by the first queued change. Each queued
 * change captures only the window id and checks the window again when it runs, since the window
 * may be gone by then. Exposures skip the queue and go straight to the window manager under its
 * lock. Losing the display posts a quit to each top-level window's queue and ends the process
 * after a grace period. The same mutex also guards the per-key typed-text table.
 */
#include "user/DisplayFollower.h"

#include "user/Activation.h"
#include "user/MessageQueue.h"
#include "user/WindowManager.h"
#include "user/WindowPositioner.h"

#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>

namespace platform::user {

namespace {

WindowManager& manager() { return WindowManager::instance(); }

HWND windowOf(uint64_t windowId) { return reinterpret_cast<HWND>(static_cast<uintptr_t>(windowId)); }

// How long the program may take to end its loops after the display went away before it is ended.
constexpr auto endingGrace = std::chrono::seconds(10);

}  // namespace

DisplayFollower& DisplayFollower::instance() {
  // The follower is created once and never freed, so the detached worker never runs on a destroyed
  // object.
  static DisplayFollower* follower = new DisplayFollower();
  return *follower;
}

void DisplayFollower::later(std::function<void()> change) {
  std::lock_guard lock(mutex_);
  changes_.push_back(std::move(change));
  if (!running_) {
    running_ = true;
    // The worker starts only once: running_ is never reset, because run never returns.
    std::thread([this] { run(); }).detach();
  }
  wake_.notify_one();
}

void DisplayFollower::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return !changes_.empty(); });
    std::function<void()> change = std::move(changes_.front());
    changes_.pop_front();
    // Each change runs with the mutex released, so later can queue further changes meanwhile, even
    // from inside a change.
    lock.unlock();
    {
      DisplayChange fromDisplay;
      change();
    }
    lock.lock();
  }
}

// The lost part of the picture is shown again from the window's surface, on the window's thread.
void DisplayFollower::exposed(uint64_t windowId, const display::Rect& area) {
  auto guard = manager().lock();
  Window* w = manager().find(windowOf(windowId));
  // Child windows are skipped, and so are handles the manager no longer knows.
  if (!w || w->isChild()) return;
  manager().pictureLost(w, gdi::Region(RECT{area.left, area.top, area.right, area.bottom}));
}

void DisplayFollower::placed(uint64_t windowId, const display::Rect& rect) {
  later([windowId, rect] {
    HWND window = windowOf(windowId);
    // A minimized window keeps its place, and the display's report is dropped.
    if (!IsWindow(window) || IsIconic(window)) return;
    WindowPositioner::setWindowPos(window, nullptr, rect.left, rect.top, rect.width(), rect.height(),
                                   SWP_NOZORDER | SWP_NOACTIVATE);
  });
}

void DisplayFollower::showStateChanged(uint64_t windowId, display::ShowState state) {
  later([windowId, state] {
    HWND window = windowOf(windowId);
    if (!IsWindow(window)) return;
    switch (state) {
      case display::ShowState::minimized:
        WindowPositioner::showWindow(window, SW_SHOWMINNOACTIVE);
        break;
      case display::ShowState::maximized:
        WindowPositioner::showWindow(window, SW_MAXIMIZE);
        break;
      case display::ShowState::normal:
        // Normal restores only a window that is minimized or maximized now; for a window already
        // normal, nothing happens.
        if (IsIconic(window) || IsZoomed(window)) WindowPositioner::showWindow(window, SW_RESTORE);
        break;
    }
  });
}

void DisplayFollower::activated(uint64_t windowId) {
  later([windowId] {
    HWND window = windowOf(windowId);
    if (IsWindow(window) && manager().activeWindow() != window) Activation::activate(window, false);
  });
}

// Every thread with windows leaves its message loop; a program that does not end in time is ended.
void DisplayFollower::displayLost() {
  // A set is used so that a queue shared by several top-level windows gets a single quit.
  std::set<std::shared_ptr<MessageQueue>> queues;
  {
    auto guard = manager().lock();
    for (HWND h : manager().topLevels())
      if (Window* w = manager().find(h); w && w->queue) queues.insert(w->queue);
  }
  for (const auto& queue : queues) queue->postQuit(1);
  std::thread([] {
    std::this_thread::sleep_for(endingGrace);
    std::_Exit(1);
  }).detach();
}

void DisplayFollower::setTyped(unsigned virtualKey, std::optional<std::u16string> text) {
  // Keys above 255 are ignored on write and give none on read, since the table has one slot per
  // key code.
  if (virtualKey > 255) return;
  std::lock_guard lock(mutex_);
  typed_[virtualKey] = std::move(text);
}

std::optional<std::u16string> DisplayFollower::typed(unsigned virtualKey) {
  if (virtualKey > 255) return std::nullopt;
  std::lock_guard lock(mutex_);
  return typed_[virtualKey];
}

}  // namespace platform::user
