/*
 * Keeps every window of the process in a handle table keyed by the window's local handle value.
 * The desktop window is made first and the system classes are registered when the manager is
 * constructed. Tree walks, geometry and painting bookkeeping run under one recursive lock and
 * convert between a window's client coordinates, its top-level surface and the screen.
 * Invalidation gathers update regions and pending erase or frame flags, refreshPaintCount keeps
 * the owning queue's paint count in step, and takePaint turns that count into WM_NCPAINT and
 * WM_PAINT. Sends and posts either call the procedure directly or go through the receiving
 * thread's message queue.
 */
#include "user/WindowManager.h"

#include "display/DisplaySelection.h"
#include "session/ForeignWindows.h"
#include "user/Clock.h"
#include "user/InputRouter.h"
#include "user/MessageQueue.h"
#include "user/QueueRegistry.h"
#include "user/controls/SystemClasses.h"

#include <win/sync.h>

#include <algorithm>

namespace platform::user {

namespace {

// Maps a session-wide window handle to the value this process's table is keyed by.
uint32_t valueOf(HWND window) { return session::localValue(window); }

// Shifts both corners by the same offset; for example {0,0,10,5} moved by {3,4} gives {3,4,13,9}.
RECT offsetRect(RECT r, POINT by) { return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

}  // namespace

WindowManager& WindowManager::instance() {
  // Never destroyed: threads that end during process exit still take their windows down through it.
  static WindowManager* manager = new WindowManager();
  return *manager;
}

// The desktop's window and client rectangles both span the display's virtual screen, so it has no
// frame.
WindowManager::WindowManager() : display_(&display::DisplaySelection::current()) {
  auto desktop = std::make_unique<Window>();
  desktop->desktop = true;
  desktop->style = WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  display::Rect screen = display_->screen().virtualScreen();
  desktop->windowRect = RECT{screen.left, screen.top, screen.right, screen.bottom};
  desktop->clientRect = desktop->windowRect;
  desktop->text = u"";
  desktop_ = add(std::move(desktop));
  // Input events from the display are handed to the InputRouter singleton.
  display_->setEventSink(&InputRouter::instance());
  // The system's own classes exist before any window is made.
  controls::SystemClasses::registerAll(classes_);
}

// Takes the recursive lock itself, so callers may call it whether or not they already hold the
// lock.
Window* WindowManager::find(HWND window) const {
  Lock guard(mutex_);
  return table_.find(valueOf(window));
}

// A table value of 0 means the table did not take the window, and no handle is answered. Otherwise
// the handle is stored back into the window, so later lookups through raw->handle find it.
HWND WindowManager::add(std::unique_ptr<Window> window) {
  Window* raw = window.get();
  uint32_t value = table_.add(std::move(window));
  if (value == 0) return nullptr;
  raw->handle = toHwnd(value);
  return raw->handle;
}

void WindowManager::remove(HWND window) { table_.remove(valueOf(window)); }

// Climbs parent links up to the first window without a parent; answers nullptr when a parent on
// the way is gone.
Window* WindowManager::rootOf(Window* w) const {
  while (w && w->isChild()) w = find(w->parent);
  return w;
}

// A child's siblings are its parent's children list, and a top-level window's are topLevels_.
// Answers nullptr when a child's parent is gone.
std::vector<HWND>* WindowManager::siblingsOf(const Window* w) {
  if (w->isChild()) {
    Window* parent = find(w->parent);
    return parent ? &parent->children : nullptr;
  }
  return &topLevels_;
}

// The desktop is left out even when its thread id matches.
std::vector<Window*> WindowManager::windowsOfThread(DWORD threadId) const {
  std::vector<Window*> out;
  table_.forEach([&](uint32_t, Window* w) {
    if (w->threadId == threadId && !w->desktop) out.push_back(w);
  });
  return out;
}

// Walks up from the window. A hidden or minimized window on the way makes it invisible, reaching a
// top-level window that passed makes it visible, and a missing parent makes it invisible.
bool WindowManager::reallyVisible(const Window* w) const {
  while (w) {
    if (!w->visibleStyle() || (w->style & WS_MINIMIZE)) return false;
    if (!w->isChild()) return true;
    w = find(w->parent);
  }
  return false;
}

// A child's rectangles are in its parent's client coordinates and a top-level window's are on the
// screen, so the client lefts and tops are summed up the chain. For example, a top-level client at
// (100,50) with a child client at (5,20) gives (105,70).
POINT WindowManager::clientOriginOnScreen(const Window* w) const {
  POINT p{w->clientRect.left, w->clientRect.top};
  for (const Window* parent = parentOf(w); parent; parent = parentOf(parent)) {
    p.x += parent->clientRect.left;
    p.y += parent->clientRect.top;
  }
  return p;
}

RECT WindowManager::windowRectOnScreen(const Window* w) const {
  const Window* parent = parentOf(w);
  if (!parent) return w->windowRect;
  return offsetRect(w->windowRect, clientOriginOnScreen(parent));
}

// Recursive with clientOriginInSurface. A top-level window's surface starts at its own window
// corner, so that corner is (0,0). A child lies at its windowRect offset from its parent's client
// origin in the surface.
POINT WindowManager::windowOriginInSurface(const Window* w) const {
  const Window* parent = parentOf(w);
  if (!parent) return POINT{0, 0};
  POINT p = clientOriginInSurface(parent);
  return POINT{p.x + w->windowRect.left, p.y + w->windowRect.top};
}

// Adds the client area's inset within the window. For example, windowRect {100,100,...} and
// clientRect {104,130,...} on a top-level window give window origin (0,0) and client origin
// (4,30).
POINT WindowManager::clientOriginInSurface(const Window* w) const {
  POINT origin = windowOriginInSurface(w);
  return POINT{origin.x + w->clientRect.left - w->windowRect.left, origin.y + w->clientRect.top - w->windowRect.top};
}

// Starts from the window or client rectangle in surface coordinates and narrows it. It takes away
// a child's shape, visible children when clipping children, and earlier siblings when clipping
// siblings. It then bounds the area by each ancestor's client area and finally by the top-level
// window's size and shape. The result is empty when the window is not really visible.
gdi::Region WindowManager::visibleArea(const Window* w, bool clientOnly) const {
  if (!reallyVisible(w)) return gdi::Region();
  POINT origin = windowOriginInSurface(w);
  // The client rectangle is moved out of parent coordinates by the same shift that takes
  // windowRect's corner to origin.
  RECT own = clientOnly ? offsetRect(w->clientRect, POINT{origin.x - w->windowRect.left, origin.y - w->windowRect.top})
                        : RECT{origin.x, origin.y, origin.x + w->width(), origin.y + w->height()};
  gdi::Region area(own);
  // A child's shape is in its own window coordinates, so it is shifted to the window's surface
  // origin. A top-level window's shape needs no shift, since its origin is (0,0), and is applied
  // at the end.
  if (w->shape && w->isChild()) {
    gdi::Region shape = *w->shape;
    shape.offset(origin.x, origin.y);
    area.intersect(shape);
  }
  // Children with WS_CLIPCHILDREN keep their own children's pixels.
  if (w->style & WS_CLIPCHILDREN) {
    POINT clientOrigin = clientOriginInSurface(w);
    for (HWND h : w->children)
      if (Window* c = find(h); c && c->visibleStyle()) area.subtract(offsetRect(c->windowRect, clientOrigin));
  }
  // Each ancestor's client area bounds its children; siblings above a WS_CLIPSIBLINGS window cover it.
  for (const Window* c = w; c->isChild();) {
    const Window* p = find(c->parent);
    if (!p) break;
    POINT pOrigin = clientOriginInSurface(p);
    // The parent's client area, sized from its client rectangle and placed at its client origin in
    // the surface.
    area.intersect(offsetRect(RECT{0, 0, p->clientRect.right - p->clientRect.left, p->clientRect.bottom - p->clientRect.top},
                              pOrigin));
    if (c->style & WS_CLIPSIBLINGS) {
      for (HWND h : p->children) {
        // Siblings listed before this window are above it, so only those are subtracted, and the
        // walk stops at the window itself.
        if (h == c->handle) break;
        if (Window* s = find(h); s && s->visibleStyle()) area.subtract(offsetRect(s->windowRect, pOrigin));
      }
    }
    c = p;
  }
  // The top-level window bounds everything to its surface rectangle starting at (0,0).
  const Window* root = rootOf(const_cast<Window*>(w));
  if (root) {
    area.intersect(RECT{0, 0, root->width(), root->height()});
    if (root->shape) area.intersect(*root->shape);
  }
  return area;
}

// The queue's count changes by one only when the window's need flips, so repeated calls never
// count a window twice. A window without a queue is not counted.
void WindowManager::refreshPaintCount(Window* w) {
  bool need = w->needsPaint() && reallyVisible(w);
  if (need == w->countedForPaint || !w->queue) return;
  w->countedForPaint = need;
  w->queue->addPaint(need ? 1 : -1);
}

// area is clipped to the client rectangle before it joins the update region, and the frame is
// marked only when window and client rectangles differ. Children are visited when allChildren is
// set, or when noChildren is clear and the window does not clip children. For example, a child
// with windowRect {10,10,110,60} and clientRect {12,30,108,58} under area {0,0,50,50} gets a frame
// flag (the part above y=30) and the region {-2,-20,38,20}, which its own call clips to
// {0,0,38,20}.
void WindowManager::invalidate(Window* w, const gdi::Region& area, bool erase, bool frame, bool allChildren,
                               bool noChildren) {
  if (!reallyVisible(w)) return;
  int cw = w->clientRect.right - w->clientRect.left, ch = w->clientRect.bottom - w->clientRect.top;
  gdi::Region part = area;
  part.intersect(RECT{0, 0, cw, ch});
  if (!part.empty()) {
    w->update.unite(part);
    if (erase) w->erasePending = true;
  }
  bool hasFrame = !(w->clientRect.left == w->windowRect.left && w->clientRect.top == w->windowRect.top &&
                    w->clientRect.right == w->windowRect.right && w->clientRect.bottom == w->windowRect.bottom);
  if (frame && hasFrame) w->framePending = true;
  refreshPaintCount(w);
  if (!(allChildren || (!noChildren && !(w->style & WS_CLIPCHILDREN)))) return;
  for (HWND h : w->children) {
    Window* c = find(h);
    if (!c || !c->visibleStyle()) continue;
    gdi::Region childArea = part;
    childArea.intersect(c->windowRect);
    if (childArea.empty()) continue;
    bool childFrame = false;
    {
      gdi::Region frameArea = childArea;
      frameArea.subtract(c->clientRect);
      childFrame = !frameArea.empty();
    }
    childArea.offset(-c->clientRect.left, -c->clientRect.top);
    invalidate(c, childArea, erase, childFrame, allChildren, noChildren);
  }
}

// Covers the whole client area, the frame and every visible descendant, whatever their clipping
// styles.
void WindowManager::invalidateAll(Window* w, bool erase) {
  gdi::Region all(RECT{0, 0, w->clientRect.right - w->clientRect.left, w->clientRect.bottom - w->clientRect.top});
  invalidate(w, all, erase, true, true, false);
}

// nullptr validates the whole window. Erase and internal-paint requests are dropped only once no
// update region is left; framePending and lostPicture are left as they are.
void WindowManager::validate(Window* w, const gdi::Region* area) {
  if (area) {
    w->update.subtract(*area);
  } else {
    w->update.clear();
  }
  if (w->update.empty()) {
    w->erasePending = false;
    w->internalPaint = false;
  }
  refreshPaintCount(w);
}

// Only top-level windows own a surface, and it is remade only when the size differs; the old
// picture is copied into the new one.
void WindowManager::ensureSurface(Window* root) {
  if (root->isChild()) return;
  int width = root->width(), height = root->height();
  if (root->surface && root->surface->width() == width && root->surface->height() == height) return;
  auto surface = gdi::Surface::create(width, height);
  if (surface && root->surface) surface->copyFrom(*root->surface);
  root->surface = surface;
}

// The region is split into rectangles in surface coordinates; nothing is sent for a window that
// has no surface or is not on the display.
void WindowManager::present(Window* root, const gdi::Region& surfaceArea) {
  if (!root || !root->surface || !root->onDisplay || surfaceArea.empty()) return;
  std::vector<display::Rect> rects;
  for (const RECT& r : surfaceArea.rects()) rects.push_back(display::Rect{r.left, r.top, r.right, r.bottom});
  display_->present(displayId(root->handle), root->surface->view(), rects);
}

// Records the lost area so that takePaint can show it again from the surface.
void WindowManager::pictureLost(Window* root, const gdi::Region& surfaceArea) {
  if (root->isChild() || !reallyVisible(root)) return;
  root->lostPicture.unite(surfaceArea);
  refreshPaintCount(root);
}

// Each attempt picks, among the thread's windows counted for paint that match filter, the one with
// the fewest ancestors, so parents go before children. Re-presenting a lost picture and sending a
// pending WM_NCPAINT both start another round without answering. After eight rounds the call gives
// up with false.
bool WindowManager::takePaint(DWORD threadId, HWND filter, MSG* out) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    Lock guard(mutex_);
    Window* best = nullptr;
    int bestDepth = 0;
    table_.forEach([&](uint32_t, Window* w) {
      if (w->threadId != threadId || !w->countedForPaint || (filter && w->handle != filter)) return;
      int depth = 0;
      for (const Window* p = w; p->isChild(); p = find(p->parent)) ++depth;
      if (!best || depth < bestDepth) {
        best = w;
        bestDepth = depth;
      }
    });
    if (!best) return false;
    HWND handle = best->handle;
    if (!best->lostPicture.empty()) {
      // The surface still holds the picture: it is shown again without painting. A repaint would let
      // a parent that does not clip its children paint over children that have painted already.
      gdi::Region lost = best->lostPicture;
      best->lostPicture.clear();
      refreshPaintCount(best);
      present(best, lost);
      continue;
    }
    if (best->framePending) {
      best->framePending = false;
      refreshPaintCount(best);
      // WM_NCPAINT is sent with the lock released; the next round looks windows up again, since
      // this one may be gone by then.
      guard.unlock();
      send(handle, WM_NCPAINT, 1, 0);
      continue;
    }
    if (best->update.empty()) best->internalPaint = false;  // an internal paint is delivered once
    refreshPaintCount(best);
    *out = MSG{handle, WM_PAINT, 0, 0, Clock::tick(), cursor};
    return true;
  }
  return false;
}

// The procedure is copied under the lock and called after the lock is released. Windows without a
// procedure go to DefWindowProcW, and a gone window or the desktop answers 0.
LRESULT WindowManager::callProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC procedure;
  {
    Lock guard(mutex_);
    Window* w = find(window);
    if (!w || w->desktop) return 0;
    procedure = w->procedure;
  }
  return procedure ? procedure(window, message, wParam, lParam) : DefWindowProcW(window, message, wParam, lParam);
}

bool WindowManager::send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeoutMs,
                         LRESULT* result) {
  *result = 0;
  // Windows of other processes in the session are handed to ForeignWindows.
  if (session::isForeign(window)) return session::ForeignWindows::send(window, message, wParam, lParam, flags, timeoutMs, result);
  std::shared_ptr<MessageQueue> receiver;
  {
    Lock guard(mutex_);
    Window* w = find(window);
    if (!w) return false;
    // The desktop accepts any message and answers 0.
    if (w->desktop) return true;
    // On the owning thread receiver stays null and the procedure is called directly, without a
    // queue round trip.
    if (w->threadId != GetCurrentThreadId()) receiver = w->queue;
  }
  if (!receiver) {
    *result = callProcedure(window, message, wParam, lParam);
    return true;
  }
  auto sender = QueueRegistry::current();
  auto sent = std::make_shared<SentMessage>();
  sent->window = window;
  sent->message = message;
  sent->wParam = wParam;
  sent->lParam = lParam;
  sent->sender = sender;
  // The SentMessage is shared between this thread's wait and the receiver, where the receiver
  // stores the result. The call answers false if the receiver refuses it, or if the wait fails
  // under flags and timeoutMs.
  if (!receiver->deliverSend(sent)) return false;
  if (!sender->waitForReply(sent, flags, timeoutMs, receiver)) return false;
  *result = sent->result;
  return true;
}

std::optional<LRESULT> WindowManager::runOnOwner(HWND window, const std::function<LRESULT()>& task) {
  if (session::isForeign(window)) return std::nullopt;
  std::shared_ptr<MessageQueue> receiver;
  {
    Lock guard(mutex_);
    Window* w = find(window);
    if (!w || w->desktop || w->threadId == GetCurrentThreadId()) return std::nullopt;
    receiver = w->queue;
  }
  auto sender = QueueRegistry::current();
  auto sent = std::make_shared<SentMessage>();
  sent->window = window;
  // A change the display reported stays one on the owner's thread: it is not told back to the display.
  if (DisplayChange::applying()) {
    // DisplayChange's flag is thread_local, so it is set again on the owner's thread around the
    // task; task is captured by reference while this thread waits for the reply.
    sent->task = [&task] {
      DisplayChange fromDisplay;
      return task();
    };
  } else {
    sent->task = task;
  }
  sent->sender = sender;
  if (!receiver->deliverSend(sent)) return 0;
  if (!sender->waitForReply(sent, SMTO_NORMAL, INFINITE, receiver)) return 0;
  return sent->result;
}

// Answers 0 when the send fails.
LRESULT WindowManager::send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  send(window, message, wParam, lParam, SMTO_NORMAL, INFINITE, &result);
  return result;
}

// input chooses the queue's input path instead of the ordinary post; the message is stamped with
// the current tick and pt.
bool WindowManager::post(HWND window, UINT message, WPARAM wParam, LPARAM lParam, bool input, POINT pt) {
  if (session::isForeign(window)) return session::ForeignWindows::post(window, message, wParam, lParam);
  Lock guard(mutex_);
  Window* w = find(window);
  if (!w || !w->queue) return false;
  MSG m{window, message, wParam, lParam, Clock::tick(), pt};
  return input ? w->queue->postInput(m) : w->queue->post(m);
}

// Each round picks one window of the thread whose parent is gone or belongs to another thread. It
// destroys that window with the lock released, then searches again, since DestroyWindow changes
// the table. It stops when no such window is left or DestroyWindow fails.
void WindowManager::destroyThreadWindows(DWORD threadId) {
  for (;;) {
    HWND next = nullptr;
    {
      Lock guard(mutex_);
      for (Window* w : windowsOfThread(threadId)) {
        // Take top-level windows (and children whose parent belongs to another thread) first.
        Window* parent = parentOf(w);
        if (!parent || parent->threadId != threadId) {
          next = w->handle;
          break;
        }
      }
    }
    if (!next || !DestroyWindow(next)) return;
  }
}

}  // namespace platform::user
