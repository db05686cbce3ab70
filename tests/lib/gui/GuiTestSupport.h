// Helpers of the toolkit's tests: a holder that gives pooled objects back, a plain component whose size limits a test sets directly (and
// whose showing state it may force for layouts without native windows), a listener that records
// what it hears, one that counts it, a way to run test code on a window's own thread, and the process's thread count.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/IWindow.h"
#include "gui/win/Component.h"

namespace guitest {

// Gives a pooled object back when it goes out of scope.
template <class T>
struct Releaser {
  void operator()(T* object) const { object->release(); }
};
template <class T>
using Held = std::unique_ptr<T, Releaser<T>>;
// An object from its pool, given back with the holder.
template <class T>
Held<T> acquired() {
  return Held<T>(T::acquire());
}

class Probe final : public s::gui::win::Component<s::gui::IComponent> {
  S_CLASS_NAME(u"guitest_Probe")

 public:
  Probe(int32_t minW, int32_t minH, int32_t prefW, int32_t prefH) {
    setMinSize(minW, minH);
    setPreferredSize(prefW, prefH);
  }
  ~Probe() override { detach(); }
  // Probes live on the test's stack: giving them back only detaches them.
  void release() override { detach(); }
  void reset() override {}
  s::base::IObject* newInstance() const override { return nullptr; }
  bool isShowing() override { return forceShowing || Component::isShowing(); }
  bool forceShowing = true;
  int moves = 0;

 protected:
  void boundsSet() override { ++moves; }
};

class Recorder final : public s::gui::events::IEventListener {
 public:
  int32_t onEvent(s::base::IObject* source, int32_t type) override {
    heard.emplace_back(source, type);
    return 0;
  }
  std::vector<std::pair<s::base::IObject*, int32_t>> heard;
};

// A listener that counts what it hears from any thread and keeps the last event type.
class Counter final : public s::gui::events::IEventListener {
 public:
  int32_t onEvent(s::base::IObject*, int32_t type) override {
    ++count;
    lastType = type;
    return 0;
  }
  std::atomic<int> count{0};
  std::atomic<int> lastType{0};
};

// Runs test code on a window's own thread, as a listener of its user messages: while the code runs
// the thread handles nothing else, so no timer of the window fires and the code may tick the
// window's timers itself. It must outlive the window it is attached to.
class OnWindowThread final : public s::gui::events::IEventListener {
 public:
  void attach(s::gui::IWindow* w) {
    window = w;
    w->addUserMessageListener(this);
  }
  void run(std::function<void()> code) {
    task = std::move(code);
    window->sendUserMessage(0, 0, 0, 0);
  }
  int32_t onEvent(s::base::IObject*, int32_t) override {
    std::function<void()> code = std::move(task);
    task = nullptr;
    if (code) code();
    return 0;
  }

 private:
  s::gui::IWindow* window = nullptr;
  std::function<void()> task;
};

inline int threadCount() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

}  // namespace guitest
