// Presenting: the changed rectangles of a window's surface reach its X window through a shared
// memory picture of the window's client part where the server offers MIT-SHM and the update is
// large, else through image requests cut to the server's request size.
#include "display/x11/X11Display.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::display::x11 {

namespace {

// Below this many bytes an update travels in the request itself: copying it into the socket costs
// less than the round trip that must precede every rewrite of the shared picture.
constexpr size_t kSharedMinimumBytes = 64 * 1024;

}  // namespace

void X11Display::releaseShmLocked(Window& w) {
  if (!w.shmPixels) return;
  shmReadyLocked(w);
  if (!w.shmPixels) return;
  if (w.pendingSync) free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus_cookie_t{w.pendingSync}, nullptr));
  w.pendingSync = 0;
  xcb_shm_detach(connection_, w.shmSeg);
  shmdt(w.shmPixels);
  w.shmPixels = nullptr;
  w.shmSize = 0;
}

// Makes a segment of the client's size and asks the server to attach it without waiting for the
// answer: the frame at hand goes out in image requests meanwhile, so the first picture of a window
// costs no round trip.
bool X11Display::ensureShmLocked(Window& w, int width, int height) {
  if (w.shmPixels && w.shmWidth == width && w.shmHeight == height) return true;
  releaseShmLocked(w);
  size_t size = static_cast<size_t>(width) * height * 4;
  int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
  if (id < 0) return false;
  void* memory = shmat(id, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    shmctl(id, IPC_RMID, nullptr);
    return false;
  }
  w.shmSeg = xcb_generate_id(connection_);
  w.shmAttach = xcb_shm_attach_checked(connection_, w.shmSeg, static_cast<uint32_t>(id), 0).sequence;
  w.shmId = id;
  w.shmPixels = static_cast<uint8_t*>(memory);
  w.shmSize = size;
  w.shmWidth = width;
  w.shmHeight = height;
  return true;
}

// Settles the attach of the window's segment: true when the server holds it. A server that cannot
// attach (another machine, another user) gets image requests from then on.
bool X11Display::shmReadyLocked(Window& w) {
  if (!w.shmPixels) return false;
  if (!w.shmAttach) return true;
  xcb_generic_error_t* error = xcb_request_check(connection_, xcb_void_cookie_t{w.shmAttach});
  w.shmAttach = 0;
  // Marked for removal once the server has it: it goes away with the last detach, even if the
  // program dies.
  shmctl(w.shmId, IPC_RMID, nullptr);
  w.shmId = -1;
  if (!error) return true;
  free(error);
  shmdt(w.shmPixels);
  w.shmPixels = nullptr;
  w.shmSize = 0;
  shm_ = false;
  return false;
}

// Keeps the last pictures sent for the exposure check; a picture of the whole window makes every
// earlier one needless.
void X11Display::rememberSentLocked(Window& w, unsigned sequence, const Rect& area, int dx, int dy) {
  constexpr size_t kKept = 32;
  xcb_rectangle_t r{static_cast<int16_t>(area.left - dx), static_cast<int16_t>(area.top - dy),
                    static_cast<uint16_t>(area.width()), static_cast<uint16_t>(area.height())};
  xcb_rectangle_t whole = xRectLocked(w);
  if (r.x <= 0 && r.y <= 0 && r.x + r.width >= whole.width && r.y + r.height >= whole.height) w.sent.clear();
  if (w.sent.size() >= kKept) w.sent.erase(w.sent.begin());
  w.sent.push_back(Window::Sent{static_cast<uint32_t>(sequence), r});
}

// Whether every pixel of `area` was sent in a request the server carried out after the one numbered
// `sequence`: what was lost then has been drawn again since.
bool X11Display::paintedSinceLocked(const Window& w, uint32_t sequence, xcb_rectangle_t area) const {
  std::vector<xcb_rectangle_t> left{area}, next;
  for (auto it = w.sent.rbegin(); it != w.sent.rend() && !left.empty(); ++it) {
    if (static_cast<int32_t>(it->sequence - sequence) <= 0) continue;
    const xcb_rectangle_t& p = it->area;
    next.clear();
    for (const xcb_rectangle_t& r : left) {
      int l = std::max<int>(r.x, p.x), t = std::max<int>(r.y, p.y);
      int rr = std::min<int>(r.x + r.width, p.x + p.width), b = std::min<int>(r.y + r.height, p.y + p.height);
      if (l >= rr || t >= b) {
        next.push_back(r);
        continue;
      }
      // What is left of r around the painted part: the bands above and below, then beside it.
      auto piece = [&](int x0, int y0, int x1, int y1) {
        if (x1 > x0 && y1 > y0)
          next.push_back(xcb_rectangle_t{static_cast<int16_t>(x0), static_cast<int16_t>(y0),
                                         static_cast<uint16_t>(x1 - x0), static_cast<uint16_t>(y1 - y0)});
      };
      piece(r.x, r.y, r.x + r.width, t);
      piece(r.x, b, r.x + r.width, r.y + r.height);
      piece(r.x, t, l, b);
      piece(rr, t, r.x + r.width, b);
    }
    left.swap(next);
  }
  return left.empty();
}

unsigned X11Display::putImageLocked(Window& w, const SurfaceView& surface, const Rect& area, int dx, int dy) {
  int width = area.width();
  size_t rowBytes = static_cast<size_t>(width) * 4;
  // Rows per request, within the server's largest request less the request's own header.
  size_t rowsPerRequest = std::max<size_t>(1, (maxRequestBytes_ - 64) / rowBytes);
  std::vector<uint8_t> buffer;
  unsigned last = 0;
  for (int top = area.top; top < area.bottom;) {
    int rows = static_cast<int>(std::min<size_t>(rowsPerRequest, static_cast<size_t>(area.bottom - top)));
    buffer.resize(rowBytes * rows);
    for (int y = 0; y < rows; ++y)
      std::memcpy(buffer.data() + rowBytes * y,
                  reinterpret_cast<const uint8_t*>(surface.pixels) +
                      static_cast<ptrdiff_t>(top + y) * surface.strideBytes + static_cast<ptrdiff_t>(area.left) * 4,
                  rowBytes);
    last = xcb_put_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, w.xid, gc_, static_cast<uint16_t>(width),
                         static_cast<uint16_t>(rows), static_cast<int16_t>(area.left - dx),
                         static_cast<int16_t>(top - dy), 0, 24, static_cast<uint32_t>(buffer.size()), buffer.data())
               .sequence;
    top += rows;
  }
  return last;
}

void X11Display::present(uint64_t windowId, const SurfaceView& surface, const std::vector<Rect>& changed) {
  if (lost_ || !surface.pixels) return;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  if (!w) return;
  // Surface coordinates to X window coordinates: the frame the window manager draws is left out.
  DecorationExtents in = insetsLocked(*w);
  Rect client{in.left, in.top, std::max(in.left, surface.width - in.right), std::max(in.top, surface.height - in.bottom)};
  std::vector<Rect> areas;
  for (const Rect& r : changed) {
    Rect a{std::max(r.left, client.left), std::max(r.top, client.top), std::min(r.right, client.right),
           std::min(r.bottom, client.bottom)};
    if (a.width() > 0 && a.height() > 0) areas.push_back(a);
  }
  if (areas.empty()) return;
  size_t bytes = 0;
  for (const Rect& a : areas) bytes += static_cast<size_t>(a.width()) * a.height() * 4;
  bool shared = false;
  if (shm_ && bytes >= kSharedMinimumBytes) {
    bool existing = w->shmPixels && w->shmWidth == client.width() && w->shmHeight == client.height();
    shared = ensureShmLocked(*w, client.width(), client.height()) && existing && shmReadyLocked(*w);
  }
  if (!shared) {
    for (const Rect& a : areas)
      rememberSentLocked(*w, putImageLocked(*w, surface, a, in.left, in.top), a, in.left, in.top);
    xcb_flush(connection_);
    return;
  }
  // The server must have read the last picture before it is written again.
  if (w->pendingSync) free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus_cookie_t{w->pendingSync}, nullptr));
  for (const Rect& a : areas) {
    size_t rowBytes = static_cast<size_t>(a.width()) * 4;
    for (int y = a.top; y < a.bottom; ++y)
      std::memcpy(w->shmPixels + (static_cast<size_t>(y - in.top) * w->shmWidth + (a.left - in.left)) * 4,
                  reinterpret_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.strideBytes +
                      static_cast<ptrdiff_t>(a.left) * 4,
                  rowBytes);
    unsigned sequence =
        xcb_shm_put_image(connection_, w->xid, gc_, static_cast<uint16_t>(w->shmWidth),
                          static_cast<uint16_t>(w->shmHeight), static_cast<uint16_t>(a.left - in.left),
                          static_cast<uint16_t>(a.top - in.top), static_cast<uint16_t>(a.width()),
                          static_cast<uint16_t>(a.height()), static_cast<int16_t>(a.left - in.left),
                          static_cast<int16_t>(a.top - in.top), 24, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, w->shmSeg, 0)
            .sequence;
    rememberSentLocked(*w, sequence, a, in.left, in.top);
  }
  w->pendingSync = xcb_get_input_focus(connection_).sequence;
  xcb_flush(connection_);
}

}  // namespace platform::display::x11
