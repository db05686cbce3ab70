/*
 * Gathers the paints a thread finishes while a batch is open and hands them to the window manager
 * when the outermost level closes. All state is one thread_local record, so no two threads share
 * it. A Scope and a paint cycle each add one level of depth, and close presents when the depth
 * returns to zero; Isolated sets the record aside, starts a fresh one at depth one, and puts the
 * old one back afterwards.
 */
#include "user/PresentBatch.h"

#include "user/WindowManager.h"

#include <utility>
#include <vector>

namespace platform::user {

namespace {

struct ThreadBatch {
  int depth = 0;
  bool paintCycle = false;
  // Few top-level windows paint at once: a list beats a map.
  std::vector<std::pair<HWND, gdi::Region>> areas;
};

thread_local ThreadBatch batch;

void flush() {
  if (batch.areas.empty()) return;
  std::vector<std::pair<HWND, gdi::Region>> areas;
  // The list is swapped out before presenting, so the thread's batch is empty again whatever
  // presenting leads to.
  areas.swap(batch.areas);
  WindowManager& manager = WindowManager::instance();
  auto guard = manager.lock();
  // A window destroyed since it painted has nothing left to show.
  for (const auto& [root, area] : areas)
    if (Window* w = manager.find(root)) manager.present(w, area);
}

void close() {
  if (--batch.depth == 0) flush();
}

}  // namespace

PresentBatch::Scope::Scope() { ++batch.depth; }

PresentBatch::Isolated::Isolated() : depth_(batch.depth), paintCycle_(batch.paintCycle) {
  areas_.swap(batch.areas);
  batch.depth = 1;
  batch.paintCycle = false;
}

PresentBatch::Isolated::~Isolated() {
  flush();
  batch.depth = depth_;
  batch.paintCycle = paintCycle_;
  batch.areas.swap(areas_);
}

PresentBatch::Scope::~Scope() { close(); }

void PresentBatch::present(HWND root, const gdi::Region& surfaceArea) {
  WindowManager& manager = WindowManager::instance();
  if (batch.depth == 0) {
    if (Window* w = manager.find(root)) manager.present(w, surfaceArea);
    return;
  }
  // Two paints of the same top-level window are merged into one region, so they cost one present.
  for (auto& [window, area] : batch.areas) {
    if (window == root) {
      area.unite(surfaceArea);
      return;
    }
  }
  batch.areas.emplace_back(root, surfaceArea);
}

void PresentBatch::beginPaintCycle() {
  if (batch.paintCycle) return;
  batch.paintCycle = true;
  // A cycle counts as one level however often it begins, so endPaintCycle closes exactly one.
  ++batch.depth;
}

void PresentBatch::endPaintCycle() {
  if (!batch.paintCycle) return;
  batch.paintCycle = false;
  close();
}

}  // namespace platform::user
