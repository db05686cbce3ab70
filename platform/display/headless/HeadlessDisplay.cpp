/*
 * Keeps each window's state in a map keyed by id, and the stacking in stack_ (bottom first), with
 * both guarded by one mutex that every Display override and test accessor takes. createWindow puts
 * a window on top of the stack, present copies the surface's pixels into it, and composeScreen
 * paints the visible windows from bottom to top, clipping each to its shape and blending by its
 * alpha. The inject methods copy the sink under the lock and call it after releasing it. Snapshot
 * files are written from setVisible and present while the lock is still held.
 */
#include "display/headless/HeadlessDisplay.h"

#include "display/headless/PngWriter.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::display::headless {

namespace {

// Coordinates are window-local and rectangles half-open; an empty shape means the whole window
// counts.
bool inShape(const std::vector<Rect>& shape, int x, int y) {
  if (shape.empty()) return true;
  for (const Rect& r : shape)
    if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
  return false;
}

// Mixes the low three bytes channel by channel with rounding and drops the top byte. For example,
// under 0x000000, over 0x0000FF and alpha 128 give blue (255*128+127)/255 = 128, so 0x000080;
// alpha 255 returns over unchanged and alpha 0 returns under.
uint32_t blend(uint32_t under, uint32_t over, unsigned alpha) {
  uint32_t out = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    unsigned a = (under >> shift) & 0xFF, b = (over >> shift) & 0xFF;
    out |= ((a * (255 - alpha) + b * alpha + 127) / 255) << shift;
  }
  return out;
}

}  // namespace

// One primary 1024x768 monitor whose work area is 40 pixels shorter at the bottom. Snapshots stay
// off unless VESPER_SNAPSHOT_DIR is set when the display is constructed.
HeadlessDisplay::HeadlessDisplay() {
  Monitor monitor;
  monitor.area = Rect{0, 0, 1024, 768};
  monitor.workArea = Rect{0, 0, 1024, 728};
  monitor.primary = true;
  screen_.monitors.push_back(monitor);
  extents_ = DecorationExtents{4, 27, 4, 4};
  if (const char* dir = std::getenv("VESPER_SNAPSHOT_DIR")) snapshotDir_ = dir;
}

ScreenInfo HeadlessDisplay::screen() const {
  std::lock_guard lock(mutex_);
  return screen_;
}

DecorationExtents HeadlessDisplay::decorationExtents() const {
  std::lock_guard lock(mutex_);
  return extents_;
}

void HeadlessDisplay::createWindow(uint64_t windowId, const Rect& rect, bool decorated) {
  std::lock_guard lock(mutex_);
  // Creating an existing id resets all of its state, including pixels and visibility, and moves it
  // to the top.
  WindowState& state = windows_[windowId];
  state = WindowState{};
  state.rect = rect;
  state.decorated = decorated;
  // Erasing before push_back keeps every id in stack_ exactly once, and every id in stack_ has an
  // entry in windows_.
  eraseFromStackLocked(windowId);
  stack_.push_back(windowId);
}

void HeadlessDisplay::destroyWindow(uint64_t windowId) {
  std::lock_guard lock(mutex_);
  windows_.erase(windowId);
  // Dropping the throttle entry lets a reused id write its snapshot at once.
  lastSnapshot_.erase(windowId);
  eraseFromStackLocked(windowId);
}

void HeadlessDisplay::setVisible(uint64_t windowId, bool visible) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  if (it == windows_.end()) return;
  // A snapshot is written only on the change from hidden to shown; calling setVisible(true) again
  // writes nothing.
  bool shown = visible && !it->second.visible;
  it->second.visible = visible;
  if (shown) snapshotLocked(windowId, it->second);
}

void HeadlessDisplay::setGeometry(uint64_t windowId, const Rect& rect) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  if (it != windows_.end()) it->second.rect = rect;
}

void HeadlessDisplay::setStacking(uint64_t windowId, uint64_t below, bool topmost) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  if (it == windows_.end()) return;
  it->second.topmost = topmost;
  eraseFromStackLocked(windowId);
  auto pos = std::find(stack_.begin(), stack_.end(), below);
  // A known below puts the window directly after it in the bottom-first vector, one step higher.
  // Below of 0, or an id not in the stack, falls through to the band rule.
  if (below != 0 && pos != stack_.end()) {
    stack_.insert(pos + 1, windowId);
  } else {
    // At the bottom of its band: topmost windows sit above every other.
    auto band = std::find_if(stack_.begin(), stack_.end(), [&](uint64_t id) { return windows_[id].topmost; });
    // For example, with stack [1,2,3] where only 3 is topmost, setStacking(2,0,false) gives
    // [2,1,3], and the same call with topmost true gives [1,2,3].
    stack_.insert(topmost ? band : stack_.begin(), windowId);
  }
}

void HeadlessDisplay::setOpacity(uint64_t windowId, uint8_t alpha) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  if (it != windows_.end()) it->second.alpha = alpha;
}

void HeadlessDisplay::setShape(uint64_t windowId, const std::vector<Rect>& rects) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  if (it != windows_.end()) it->second.shape = rects;
}

void HeadlessDisplay::setTitle(uint64_t windowId, const std::u16string& title) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  if (it != windows_.end()) it->second.title = title;
}

void HeadlessDisplay::setCursor(CursorShape shape) {
  std::lock_guard lock(mutex_);
  cursor_ = shape;
}

void HeadlessDisplay::present(uint64_t windowId, const SurfaceView& surface, const std::vector<Rect>& changed) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  // Unknown windows and surfaces without pixels are ignored, and presents is not counted for them.
  if (it == windows_.end() || !surface.pixels) return;
  WindowState& state = it->second;
  // On a new size the changed list is ignored and every row is copied; the destination advances in
  // pixels, the source by strideBytes.
  if (state.width != surface.width || state.height != surface.height) {
    // A new size: take the whole surface.
    state.width = surface.width;
    state.height = surface.height;
    state.pixels.assign(static_cast<size_t>(surface.width) * surface.height, 0);
    for (int y = 0; y < surface.height; ++y)
      std::memcpy(state.pixels.data() + static_cast<size_t>(y) * surface.width,
                  reinterpret_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.strideBytes,
                  static_cast<size_t>(surface.width) * 4);
  } else {
    for (const Rect& r : changed) {
      // Each changed rectangle is clipped to the surface. For example, {-5,10,20,12} on a
      // 16-pixel-wide surface copies columns 0 to 15 of rows 10 and 11, 64 bytes per row.
      int left = std::max(0, r.left), right = std::min(surface.width, r.right);
      int top = std::max(0, r.top), bottom = std::min(surface.height, r.bottom);
      if (left >= right) continue;
      for (int y = top; y < bottom; ++y)
        std::memcpy(state.pixels.data() + static_cast<size_t>(y) * surface.width + left,
                    reinterpret_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.strideBytes +
                        static_cast<ptrdiff_t>(left) * 4,
                    static_cast<size_t>(right - left) * 4);
    }
  }
  // This counts a present even when every changed rectangle was clipped away.
  ++state.presents;
  if (state.visible) snapshotLocked(windowId, state);
}

void HeadlessDisplay::setTraits(uint64_t windowId, const WindowTraits& traits) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  if (it == windows_.end()) return;
  it->second.traits = traits;
  // The traits' decorated flag replaces the one given at creation.
  it->second.decorated = traits.decorated;
}

void HeadlessDisplay::setShowState(uint64_t windowId, ShowState state) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  if (it != windows_.end()) it->second.showState = state;
}

void HeadlessDisplay::activate(uint64_t windowId) {
  std::lock_guard lock(mutex_);
  // Only recorded, for tests to read through activationRequest; stacking and focus do not change.
  activationRequest_ = windowId;
}

// No window manager here: the window system moves and sizes windows with its own loops.
bool HeadlessDisplay::beginMoveSize(uint64_t, int, int, int) { return false; }

void HeadlessDisplay::setIcons(uint64_t windowId, const std::vector<IconImage>& icons) {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  if (it != windows_.end()) it->second.icons = icons;
}

uint64_t HeadlessDisplay::activationRequest() const {
  std::lock_guard lock(mutex_);
  return activationRequest_;
}

void HeadlessDisplay::setEventSink(IDisplayEventSink* sink) {
  std::lock_guard lock(mutex_);
  sink_ = sink;
}

void HeadlessDisplay::setScreen(const ScreenInfo& screen) {
  std::lock_guard lock(mutex_);
  screen_ = screen;
}

void HeadlessDisplay::setDecorationExtents(const DecorationExtents& extents) {
  std::lock_guard lock(mutex_);
  extents_ = extents;
}

// The sink is called without the display's lock: routing sends messages that present and restack.
void HeadlessDisplay::injectMouseMove(int x, int y) {
  IDisplayEventSink* sink;
  {
    std::lock_guard lock(mutex_);
    sink = sink_;
  }
  // A sink replaced concurrently may still receive this one event through the copy taken above.
  if (sink) sink->mouseMoved(x, y);
}

void HeadlessDisplay::injectMouseButton(MouseButton button, bool down, int x, int y) {
  IDisplayEventSink* sink;
  {
    std::lock_guard lock(mutex_);
    sink = sink_;
  }
  if (sink) sink->mouseButton(button, down, x, y);
}

void HeadlessDisplay::injectClick(MouseButton button, int x, int y) {
  // The sink gets the move, then the press, then the release, all at the same point.
  injectMouseMove(x, y);
  injectMouseButton(button, true, x, y);
  injectMouseButton(button, false, x, y);
}

void HeadlessDisplay::injectWheel(int delta, int x, int y) {
  IDisplayEventSink* sink;
  {
    std::lock_guard lock(mutex_);
    sink = sink_;
  }
  if (sink) sink->mouseWheel(delta, x, y);
}

void HeadlessDisplay::injectKey(unsigned virtualKey, bool down) {
  IDisplayEventSink* sink;
  {
    std::lock_guard lock(mutex_);
    sink = sink_;
  }
  if (sink) sink->key(virtualKey, down);
}

void HeadlessDisplay::injectClose(uint64_t windowId) {
  IDisplayEventSink* sink;
  {
    std::lock_guard lock(mutex_);
    sink = sink_;
  }
  if (sink) sink->closeRequested(windowId);
}

std::optional<HeadlessDisplay::WindowState> HeadlessDisplay::window(uint64_t windowId) const {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  if (it == windows_.end()) return std::nullopt;
  // A copy is returned, so later changes to the window do not show in it.
  return it->second;
}

std::vector<uint64_t> HeadlessDisplay::stackingOrder() const {
  std::lock_guard lock(mutex_);
  return stack_;
}

CursorShape HeadlessDisplay::cursor() const {
  std::lock_guard lock(mutex_);
  return cursor_;
}

std::vector<uint32_t> HeadlessDisplay::composeScreen(int* width, int* height) const {
  std::lock_guard lock(mutex_);
  Rect screen = screen_.virtualScreen();
  *width = screen.width();
  *height = screen.height();
  // The buffer starts all zero, which is the black background.
  std::vector<uint32_t> out(static_cast<size_t>(*width) * *height, 0);
  // Windows are painted bottom first, so a higher window covers or blends over a lower one.
  for (uint64_t id : stack_) {
    const WindowState& w = windows_.at(id);
    if (!w.visible || w.pixels.empty()) continue;
    // The window's own presented size is used, not its rect's size; pixels outside the virtual
    // screen are skipped. For example, with the screen's left at -1920, a window at left 100 puts
    // its column 0 at column 2020 of the buffer.
    for (int y = 0; y < w.height; ++y) {
      int sy = w.rect.top + y - screen.top;
      if (sy < 0 || sy >= *height) continue;
      for (int x = 0; x < w.width; ++x) {
        int sx = w.rect.left + x - screen.left;
        if (sx < 0 || sx >= *width || !inShape(w.shape, x, y)) continue;
        uint32_t& dest = out[static_cast<size_t>(sy) * *width + sx];
        dest = blend(dest, w.pixels[static_cast<size_t>(y) * w.width + x], w.alpha);
      }
    }
  }
  return out;
}

bool HeadlessDisplay::writeWindowPng(uint64_t windowId, const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  // Fails for unknown windows and for windows never presented.
  if (it == windows_.end() || it->second.pixels.empty()) return false;
  const WindowState& w = it->second;
  return PngWriter::write(path, w.pixels.data(), w.width, w.height, w.width * 4);
}

bool HeadlessDisplay::writeScreenPng(const std::string& path) const {
  int width = 0, height = 0;
  // composeScreen holds the lock only while composing; the PNG is written without it.
  std::vector<uint32_t> pixels = composeScreen(&width, &height);
  return PngWriter::write(path, pixels.data(), width, height, width * 4);
}

// Called with the lock held. Within 100 ms of a window's last snapshot a new one is skipped and is
// not written later, so the file shows the state from the last write.
void HeadlessDisplay::snapshotLocked(uint64_t windowId, WindowState& state) {
  if (snapshotDir_.empty() || state.pixels.empty()) return;
  auto now = std::chrono::steady_clock::now();
  auto last = lastSnapshot_.find(windowId);
  if (last != lastSnapshot_.end() && now - last->second < std::chrono::milliseconds(100)) return;
  lastSnapshot_[windowId] = now;
  // Each window always writes to the same file name, so each snapshot overwrites the previous one;
  // a failed write is ignored.
  std::string path = snapshotDir_ + "/window-" + std::to_string(windowId) + ".png";
  PngWriter::write(path, state.pixels.data(), state.width, state.height, state.width * 4);
}

void HeadlessDisplay::eraseFromStackLocked(uint64_t windowId) {
  // Removes every copy of the id, and does nothing when the id is absent.
  stack_.erase(std::remove(stack_.begin(), stack_.end(), windowId), stack_.end());
}

}  // namespace platform::display::headless
