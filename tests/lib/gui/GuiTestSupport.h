// Helpers of the toolkit's tests: a plain component whose size limits a test sets directly (and
// whose showing state it may force for layouts without native windows), a listener that records
// what it hears, and the process's thread count.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "gui/win/Component.h"

namespace guitest {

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

inline int threadCount() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Threads:", 0) == 0) return std::stoi(line.substr(8));
  return -1;
}

}  // namespace guitest
