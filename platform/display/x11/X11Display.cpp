#include "display/x11/X11Display.h"

#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <unistd.h>
#include <xcb/randr.h>
#include <xcb/shape.h>
#include <xcb/shm.h>
#include <xcb/xcb_cursor.h>
#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform::display::x11 {

namespace {

const char* const atomNames[X11Display::AtomCount] = {
    "WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_CHANGE_STATE", "WM_STATE", "WM_CLIENT_MACHINE", "UTF8_STRING",
    "_NET_WM_NAME", "_NET_WM_PID", "_NET_WM_PING", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE",
    "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WM_STATE_HIDDEN", "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_POPUP_MENU", "_NET_WM_WINDOW_TYPE_TOOLTIP",
    "_NET_WM_WINDOW_OPACITY", "_NET_WM_ICON", "_NET_WM_USER_TIME", "_NET_WM_MOVERESIZE", "_NET_ACTIVE_WINDOW",
    "_NET_RESTACK_WINDOW", "_NET_FRAME_EXTENTS", "_NET_REQUEST_FRAME_EXTENTS", "_NET_WORKAREA",
    "_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_MOTIF_WM_HINTS"};

// The frame the window system paints itself where no window manager decorates.
constexpr DecorationExtents ownFrame{4, 27, 4, 4};

constexpr uint32_t eventMask = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                               XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_FOCUS_CHANGE |
                               XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                               XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_ENTER_WINDOW |
                               XCB_EVENT_MASK_LEAVE_WINDOW | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;

std::string utf8Of(const std::u16string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (c >= 0xD800 && c < 0xE000)
      c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// ICCCM's WM_NAME is Latin-1; what it cannot hold becomes '?'.
std::string latin1Of(const std::u16string& text) {
  std::string out;
  for (char16_t c : text) out += c < 0x100 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

std::unique_ptr<X11Display> X11Display::open(const char* name, std::string* problem) {
  std::unique_ptr<X11Display> display(new X11Display());
  if (!display->connect(name, problem)) return nullptr;
  return display;
}

bool X11Display::connect(const char* name, std::string* problem) {
  displayName_ = name ? name : (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
  int screenNumber = 0;
  // A request written after the server went away must end in the lost-connection path with its one
  // line, not in SIGPIPE ending the program without a word. Programs that chose a handler keep it.
  struct sigaction pipe {};
  if (sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_DFL) signal(SIGPIPE, SIG_IGN);
  connection_ = xcb_connect(name, &screenNumber);
  if (!connection_ || xcb_connection_has_error(connection_)) {
    if (connection_) xcb_disconnect(connection_);
    connection_ = nullptr;
    *problem = displayName_.empty() ? std::string("cannot open an X display: DISPLAY is not set")
                                    : "cannot open the X display \"" + displayName_ + "\"";
    return false;
  }
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  xscreen_ = it.data;
  if (!xscreen_ || xscreen_->root_depth != 24) {
    *problem = "the X display \"" + displayName_ + "\" has no 24-bit true-colour screen";
    xcb_disconnect(connection_);
    connection_ = nullptr;
    return false;
  }
  root_ = xscreen_->root;
  // The set-up asks its questions in two rounds, each sent whole before its first answer is awaited:
  // the extensions and the atoms, then what depends on them (versions, XKB, the window manager, the
  // monitors and the work area). On a busy machine every round trip waits for the server's turn.
  xcb_prefetch_extension_data(connection_, &xcb_shm_id);
  xcb_prefetch_extension_data(connection_, &xcb_shape_id);
  xcb_prefetch_extension_data(connection_, &xcb_randr_id);
  X11Keyboard::prefetch(connection_);
  xcb_intern_atom_cookie_t atomCookies[AtomCount];
  for (int i = 0; i < AtomCount; ++i)
    atomCookies[i] = xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(atomNames[i])), atomNames[i]);
  // Asking for big requests sends everything above with it; the answer comes with the second round.
  xcb_prefetch_maximum_request_length(connection_);
  for (int i = 0; i < AtomCount; ++i) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(connection_, atomCookies[i], nullptr);
    atoms_[i] = r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(r);
  }

  // Extensions: shared memory for presenting, shapes for window regions, RandR for monitors.
  const xcb_query_extension_reply_t* shmExtension = xcb_get_extension_data(connection_, &xcb_shm_id);
  const xcb_query_extension_reply_t* randrExtension = xcb_get_extension_data(connection_, &xcb_randr_id);
  bool hasShm = shmExtension && shmExtension->present;
  bool hasRandr = randrExtension && randrExtension->present;
  xcb_shm_query_version_cookie_t shmVersion{};
  xcb_randr_query_version_cookie_t randrVersion{};
  if (hasShm) shmVersion = xcb_shm_query_version(connection_);
  if (hasRandr) randrVersion = xcb_randr_query_version(connection_, 1, 5);
  unsigned keyboard = X11Keyboard::request(connection_);
  WindowManagerQuery manager = askWindowManager();
  // Monitors are asked for before the version is known: a server without them answers with an
  // error that the answer's absence stands for.
  ScreenQuery screenQuery = askScreen(hasRandr);

  uint32_t rootMask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &rootMask);
  gc_ = xcb_generate_id(connection_);
  xcb_create_gc(connection_, gc_, root_, 0, nullptr);
  probe_ = xcb_generate_id(connection_);
  uint32_t probeMask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, probe_, root_, -100, -100, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &probeMask);
  static const char leaderClass[] = "vesper\0Vesper";
  xcb_icccm_set_wm_class(connection_, probe_, sizeof leaderClass, leaderClass);
  uint32_t leaderPid = static_cast<uint32_t>(getpid());
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, probe_, atoms_[_NET_WM_PID], XCB_ATOM_CARDINAL, 32, 1,
                      &leaderPid);
  xcb_flush(connection_);
  maxRequestBytes_ = xcb_get_maximum_request_length(connection_) * 4;

  if (hasShm) {
    xcb_shm_query_version_reply_t* v = xcb_shm_query_version_reply(connection_, shmVersion, nullptr);
    shm_ = v != nullptr && !std::getenv("VESPER_X11_NO_SHM");
    free(v);
  }
  if (const xcb_query_extension_reply_t* e = xcb_get_extension_data(connection_, &xcb_shape_id); e && e->present) {
    shape_ = true;
    shapeEvent_ = e->first_event;
  }
  if (hasRandr) {
    xcb_randr_query_version_reply_t* v = xcb_randr_query_version_reply(connection_, randrVersion, nullptr);
    randr_ = v && (v->major_version > 1 || v->minor_version >= 5);
    free(v);
    randrEvent_ = randrExtension->first_event;
    if (randr_) xcb_randr_select_input(connection_, root_, XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE);
  }
  keyboard_.open(connection_, keyboard);
  takeScreen(screenQuery);
  probeWindowManager(manager);
  xcb_flush(connection_);
  events_ = std::thread([this] { runEvents(); });
  return true;
}

// The process's own display lives as long as the process; others (benchmarks) are taken down here:
// the connection's socket is shut so that the event thread wakes and ends before the connection goes.
X11Display::~X11Display() {
  closing_ = true;
  if (connection_) shutdown(xcb_get_file_descriptor(connection_), SHUT_RDWR);
  if (events_.joinable()) events_.join();
  if (cursorContext_) xcb_cursor_context_free(cursorContext_);
  if (connection_) xcb_disconnect(connection_);
}

// Asks whether an EWMH window manager runs and what it supports.
X11Display::WindowManagerQuery X11Display::askWindowManager() {
  return WindowManagerQuery{
      xcb_get_property(connection_, 0, root_, atoms_[_NET_SUPPORTING_WM_CHECK], XCB_ATOM_WINDOW, 0, 1).sequence,
      xcb_get_property(connection_, 0, root_, atoms_[_NET_SUPPORTED], XCB_ATOM_ATOM, 0, 4096).sequence};
}

// Finds out whether an EWMH window manager runs and how big its frames are: it is asked for the
// extents of a window before that window is mapped, so sizes are right from the start.
void X11Display::probeWindowManager(const WindowManagerQuery& query) {
  extents_ = ownFrame;
  xcb_get_property_reply_t* check =
      xcb_get_property_reply(connection_, xcb_get_property_cookie_t{query.check}, nullptr);
  windowManager_ = check && xcb_get_property_value_length(check) == 4;
  free(check);
  xcb_get_property_reply_t* supported =
      xcb_get_property_reply(connection_, xcb_get_property_cookie_t{query.supported}, nullptr);
  if (supported && windowManager_) {
    auto* list = static_cast<xcb_atom_t*>(xcb_get_property_value(supported));
    int n = xcb_get_property_value_length(supported) / 4;
    moveResize_ = std::find(list, list + n, atoms_[_NET_WM_MOVERESIZE]) != list + n;
  }
  free(supported);
  if (!windowManager_) return;
  xcb_window_t frameProbe = xcb_generate_id(connection_);
  uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, frameProbe, root_, 0, 0, 100, 100, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &mask);
  // Wait a short while for the answer, asking again now and then (a window manager still starting
  // may not have heard the first request); one that does not answer keeps the own frame.
  for (int i = 0; i < 400; ++i) {
    if (i % 20 == 0) {
      sendToRoot(frameProbe, atoms_[_NET_REQUEST_FRAME_EXTENTS], 0, 0, 0, 0, 0);
      xcb_flush(connection_);
    }
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        connection_,
        xcb_get_property(connection_, 0, frameProbe, atoms_[_NET_FRAME_EXTENTS], XCB_ATOM_CARDINAL, 0, 4), nullptr);
    bool have = r && xcb_get_property_value_length(r) == 16;
    if (have) {
      auto* v = static_cast<uint32_t*>(xcb_get_property_value(r));
      extents_ = DecorationExtents{static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                                   static_cast<int>(v[3])};
    }
    free(r);
    if (have) break;
    usleep(5000);
  }
  xcb_destroy_window(connection_, frameProbe);
}

X11Display::ScreenQuery X11Display::askScreen(bool monitors) {
  ScreenQuery query;
  if (monitors) query.monitors = xcb_randr_get_monitors(connection_, root_, 1).sequence;
  query.workArea = xcb_get_property(connection_, 0, root_, atoms_[_NET_WORKAREA], XCB_ATOM_CARDINAL, 0, 4).sequence;
  return query;
}

void X11Display::readScreen() { takeScreen(askScreen(randr_)); }

void X11Display::takeScreen(const ScreenQuery& query) {
  ScreenInfo info;
  if (query.monitors) {
    xcb_generic_error_t* error = nullptr;
    xcb_randr_get_monitors_reply_t* r =
        xcb_randr_get_monitors_reply(connection_, xcb_randr_get_monitors_cookie_t{query.monitors}, &error);
    free(error);
    if (r && randr_) {
      for (auto it = xcb_randr_get_monitors_monitors_iterator(r); it.rem; xcb_randr_monitor_info_next(&it)) {
        Monitor m;
        m.area = Rect{it.data->x, it.data->y, it.data->x + it.data->width, it.data->y + it.data->height};
        m.workArea = m.area;
        m.primary = it.data->primary;
        info.monitors.push_back(m);
      }
    }
    free(r);
  }
  if (info.monitors.empty()) {
    Monitor m;
    m.area = Rect{0, 0, xscreen_->width_in_pixels, xscreen_->height_in_pixels};
    m.workArea = m.area;
    m.primary = true;
    info.monitors.push_back(m);
  }
  if (std::none_of(info.monitors.begin(), info.monitors.end(), [](const Monitor& m) { return m.primary; }))
    info.monitors.front().primary = true;
  // The work area of the desktop, cut to each monitor.
  xcb_get_property_reply_t* work =
      xcb_get_property_reply(connection_, xcb_get_property_cookie_t{query.workArea}, nullptr);
  if (work && xcb_get_property_value_length(work) >= 16) {
    auto* v = static_cast<int32_t*>(xcb_get_property_value(work));
    Rect area{v[0], v[1], v[0] + v[2], v[1] + v[3]};
    for (Monitor& m : info.monitors) {
      Rect cut{std::max(m.area.left, area.left), std::max(m.area.top, area.top), std::min(m.area.right, area.right),
               std::min(m.area.bottom, area.bottom)};
      if (cut.width() > 0 && cut.height() > 0) m.workArea = cut;
    }
  }
  free(work);
  std::lock_guard lock(mutex_);
  screen_ = info;
}

ScreenInfo X11Display::screen() const {
  std::lock_guard lock(mutex_);
  return screen_;
}

DecorationExtents X11Display::decorationExtents() const {
  std::lock_guard lock(mutex_);
  return extents_;
}

DecorationExtents X11Display::insetsLocked(const Window& w) const {
  if (windowManager_ && w.traits.decorated && !w.traits.placedExactly) return extents_;
  return DecorationExtents{};
}

xcb_rectangle_t X11Display::xRectLocked(const Window& w) const {
  DecorationExtents in = insetsLocked(w);
  int width = std::max(1, w.rect.width() - in.left - in.right);
  int height = std::max(1, w.rect.height() - in.top - in.bottom);
  return xcb_rectangle_t{static_cast<int16_t>(w.rect.left + in.left), static_cast<int16_t>(w.rect.top + in.top),
                         static_cast<uint16_t>(width), static_cast<uint16_t>(height)};
}

X11Display::Window* X11Display::findLocked(uint64_t windowId) {
  auto it = windows_.find(windowId);
  return it == windows_.end() ? nullptr : &it->second;
}

uint64_t X11Display::idOfLocked(xcb_window_t xid) const {
  auto it = byXid_.find(xid);
  return it == byXid_.end() ? 0 : it->second;
}

void X11Display::sync() {
  if (!lost_) free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

xcb_window_t X11Display::xWindow(uint64_t windowId) const {
  std::lock_guard lock(mutex_);
  auto it = windows_.find(windowId);
  return it == windows_.end() ? 0 : it->second.xid;
}

void X11Display::createWindow(uint64_t windowId, const Rect& rect, bool decorated) {
  if (lost_) return;
  std::lock_guard lock(mutex_);
  if (windows_.count(windowId)) return;
  Window& w = windows_[windowId];
  w.id = windowId;
  w.rect = rect;
  w.traits.decorated = decorated;
  w.xid = xcb_generate_id(connection_);
  byXid_[w.xid] = windowId;
  xcb_rectangle_t r = xRectLocked(w);
  // No background: until the first picture arrives the screen keeps what it showed, without a black flash.
  uint32_t values[] = {XCB_BACK_PIXMAP_NONE, XCB_GRAVITY_STATIC, eventMask};
  xcb_create_window(connection_, XCB_COPY_FROM_PARENT, w.xid, root_, r.x, r.y, r.width, r.height, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, xscreen_->root_visual,
                    XCB_CW_BACK_PIXMAP | XCB_CW_WIN_GRAVITY | XCB_CW_EVENT_MASK, values);
  // Who the window belongs to: class, process and machine, and the protocols it answers.
  static const char wmClass[] = "vesper\0Vesper";
  xcb_icccm_set_wm_class(connection_, w.xid, sizeof wmClass, wmClass);
  uint32_t pid = static_cast<uint32_t>(getpid());
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w.xid, atoms_[_NET_WM_PID], XCB_ATOM_CARDINAL, 32, 1, &pid);
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w.xid, atoms_[WM_CLIENT_MACHINE], XCB_ATOM_STRING, 8,
                      static_cast<uint32_t>(std::strlen(host)), host);
  xcb_atom_t protocols[] = {atoms_[WM_DELETE_WINDOW], atoms_[_NET_WM_PING]};
  xcb_icccm_set_wm_protocols(connection_, w.xid, atoms_[WM_PROTOCOLS], 2, protocols);
  writeHintsLocked(w, false);
  xcb_size_hints_t size{};
  xcb_icccm_size_hints_set_position(&size, 0, r.x, r.y);
  xcb_icccm_size_hints_set_win_gravity(&size, XCB_GRAVITY_STATIC);
  xcb_icccm_set_wm_normal_hints(connection_, w.xid, &size);
  if (cursor_ != CursorShape::arrow) {
    xcb_cursor_t c = cursorFor(cursor_);
    xcb_change_window_attributes(connection_, w.xid, XCB_CW_CURSOR, &c);
  }
  applyTraitsLocked(w);
  if (windowManager_) sendToRoot(w.xid, atoms_[_NET_REQUEST_FRAME_EXTENTS], 0, 0, 0, 0, 0);
  xcb_flush(connection_);
}

void X11Display::destroyWindow(uint64_t windowId) {
  if (lost_) return;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  if (!w) return;
  releaseShmLocked(*w);
  xcb_destroy_window(connection_, w->xid);
  byXid_.erase(w->xid);
  stack_.erase(std::remove(stack_.begin(), stack_.end(), windowId), stack_.end());
  bool wasGrab = grabbed_ == w->xid;
  windows_.erase(windowId);
  if (wasGrab) {
    grabbed_ = 0;
    updateGrabLocked();
  }
  xcb_flush(connection_);
}

void X11Display::mapLocked(Window& w) {
  if (!w.mapped) {
    // Before mapping, the window manager reads the state from the property.
    writeStateLocked(w);
    uint32_t time = userTime_;
    if (time) xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w.xid, atoms_[_NET_WM_USER_TIME],
                                  XCB_ATOM_CARDINAL, 32, 1, &time);
  }
  xcb_map_window(connection_, w.xid);
  w.mapped = true;
}

void X11Display::unmapLocked(Window& w) {
  if (!w.mapped) return;
  xcb_unmap_window(connection_, w.xid);
  // ICCCM: a withdrawn window is announced to the window manager with a synthetic unmap.
  xcb_unmap_notify_event_t e{};
  e.response_type = XCB_UNMAP_NOTIFY;
  e.event = root_;
  e.window = w.xid;
  xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
  w.mapped = false;
  w.managed = false;
}

// A window without area shows nothing (a hidden owner made with the default sizes has none). An X
// window always has one, so such a window stays unmapped until it gets an area: mapped, it would be
// a speck on the screen that the window manager frames and gives the focus to.
void X11Display::showWantedLocked(Window& w) {
  const bool hasArea = w.rect.width() > 0 && w.rect.height() > 0;
  if (w.wanted && hasArea) {
    mapLocked(w);
  } else if (!w.wanted && w.state == ShowState::minimized && windowManager_ && !w.traits.placedExactly) {
    // Minimized, the window keeps its task-bar button: it is iconified, not withdrawn.
    if (!w.mapped) mapLocked(w);
    sendToRoot(w.xid, atoms_[WM_CHANGE_STATE], XCB_ICCCM_WM_STATE_ICONIC, 0, 0, 0, 0);
  } else {
    unmapLocked(w);
  }
}

void X11Display::setVisible(uint64_t windowId, bool visible) {
  if (lost_) return;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  if (!w) return;
  w->wanted = visible;
  showWantedLocked(*w);
  updateGrabLocked();
  xcb_flush(connection_);
}

void X11Display::setGeometry(uint64_t windowId, const Rect& rect) {
  if (lost_) return;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  if (!w) return;
  const bool hadArea = w->rect.width() > 0 && w->rect.height() > 0;
  w->rect = rect;
  if (w->state == ShowState::minimized) return;  // the platform parks minimized windows off screen
  xcb_rectangle_t r = xRectLocked(*w);
  uint32_t values[] = {static_cast<uint32_t>(r.x), static_cast<uint32_t>(r.y), r.width, r.height};
  xcb_configure_window(connection_, w->xid,
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                       values);
  if (hadArea != (rect.width() > 0 && rect.height() > 0) && w->wanted) {
    showWantedLocked(*w);
    updateGrabLocked();
  }
  xcb_flush(connection_);
}

void X11Display::setStacking(uint64_t windowId, uint64_t below, bool topmost) {
  if (lost_) return;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  if (!w) return;
  if (w->topmost != topmost) {
    w->topmost = topmost;
    if (w->mapped && windowManager_ && !w->traits.placedExactly)
      changeStateLocked(*w, topmost, atoms_[_NET_WM_STATE_ABOVE]);
  }
  // The order of this process's windows, mirrored here: each window is placed against its nearest
  // neighbour in it, so the windows of other programs keep their places.
  stack_.erase(std::remove(stack_.begin(), stack_.end(), windowId), stack_.end());
  auto at = std::find(stack_.begin(), stack_.end(), below);
  if (below == 0 || at == stack_.end()) {
    auto band = std::find_if(stack_.begin(), stack_.end(), [&](uint64_t id) { return windows_[id].topmost; });
    at = stack_.insert(topmost ? band : stack_.begin(), windowId);
  } else {
    at = stack_.insert(at + 1, windowId);
  }
  Window* neighbour = nullptr;
  uint32_t mode = XCB_STACK_MODE_BELOW;
  if (at + 1 != stack_.end()) {
    neighbour = findLocked(*(at + 1));
  } else if (at != stack_.begin()) {
    neighbour = findLocked(*(at - 1));
    mode = XCB_STACK_MODE_ABOVE;
  }
  if (!neighbour) {
    // Alone (or with windows only of its own kind): new windows open on top already.
  } else if (windowManager_ && !w->traits.placedExactly) {
    // The window manager keeps the order of its frames; it is asked, as a pager would.
    if (w->mapped && neighbour->mapped && !neighbour->traits.placedExactly)
      sendToRoot(w->xid, atoms_[_NET_RESTACK_WINDOW], 2, neighbour->xid, mode, 0, 0);
  } else if (!windowManager_ || neighbour->traits.placedExactly) {
    uint32_t values[] = {neighbour->xid, mode};
    xcb_configure_window(connection_, w->xid, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
  } else {
    // A popup above framed windows: on top of everything.
    uint32_t top = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(connection_, w->xid, XCB_CONFIG_WINDOW_STACK_MODE, &top);
  }
  xcb_flush(connection_);
}

void X11Display::setOpacity(uint64_t windowId, uint8_t alpha) {
  if (lost_) return;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  if (!w) return;
  w->alpha = alpha;
  if (alpha == 255) {
    xcb_delete_property(connection_, w->xid, atoms_[_NET_WM_WINDOW_OPACITY]);
  } else {
    uint32_t value = static_cast<uint32_t>(alpha) * 0x01010101u;
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w->xid, atoms_[_NET_WM_WINDOW_OPACITY],
                        XCB_ATOM_CARDINAL, 32, 1, &value);
  }
  xcb_flush(connection_);
}

void X11Display::setShape(uint64_t windowId, const std::vector<Rect>& rects) {
  if (lost_ || !shape_) return;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  if (!w) return;
  if (rects.empty()) {
    xcb_shape_mask(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, w->xid, 0, 0, XCB_NONE);
  } else {
    DecorationExtents in = insetsLocked(*w);
    std::vector<xcb_rectangle_t> xr;
    for (const Rect& r : rects)
      if (r.width() > 0 && r.height() > 0)
        xr.push_back(xcb_rectangle_t{static_cast<int16_t>(r.left - in.left), static_cast<int16_t>(r.top - in.top),
                                     static_cast<uint16_t>(r.width()), static_cast<uint16_t>(r.height())});
    xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED, w->xid, 0,
                         0, static_cast<uint32_t>(xr.size()), xr.data());
  }
  xcb_flush(connection_);
}

void X11Display::setTitle(uint64_t windowId, const std::u16string& title) {
  if (lost_) return;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  if (!w) return;
  std::string utf8 = utf8Of(title), latin1 = latin1Of(title);
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w->xid, atoms_[_NET_WM_NAME], atoms_[UTF8_STRING], 8,
                      static_cast<uint32_t>(utf8.size()), utf8.data());
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w->xid, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      static_cast<uint32_t>(latin1.size()), latin1.data());
  xcb_flush(connection_);
}

xcb_cursor_t X11Display::cursorFor(CursorShape shape) {
  if (shape == CursorShape::none) {
    if (!hiddenCursor_) {
      // An empty one-pixel bitmap makes an invisible cursor.
      xcb_pixmap_t pixmap = xcb_generate_id(connection_);
      xcb_create_pixmap(connection_, 1, pixmap, root_, 1, 1);
      hiddenCursor_ = xcb_generate_id(connection_);
      xcb_create_cursor(connection_, hiddenCursor_, pixmap, pixmap, 0, 0, 0, 0, 0, 0, 0, 0);
      xcb_free_pixmap(connection_, pixmap);
    }
    return hiddenCursor_;
  }
  auto it = cursors_.find(shape);
  if (it != cursors_.end()) return it->second;
  static const std::map<CursorShape, const char*> names = {
      {CursorShape::arrow, "left_ptr"},        {CursorShape::ibeam, "xterm"},
      {CursorShape::wait, "watch"},            {CursorShape::cross, "crosshair"},
      {CursorShape::upArrow, "center_ptr"},    {CursorShape::sizeNwse, "bottom_right_corner"},
      {CursorShape::sizeNesw, "bottom_left_corner"}, {CursorShape::sizeWe, "sb_h_double_arrow"},
      {CursorShape::sizeNs, "sb_v_double_arrow"}, {CursorShape::sizeAll, "fleur"},
      {CursorShape::no, "circle"},             {CursorShape::hand, "hand2"}};
  // The cursor theme is read with the first cursor asked for, not while the first window waits.
  if (!cursorContext_ && !cursorContextTried_) {
    cursorContextTried_ = true;
    if (xcb_cursor_context_new(connection_, xscreen_, &cursorContext_) < 0) cursorContext_ = nullptr;
  }
  xcb_cursor_t cursor = cursorContext_ ? xcb_cursor_load_cursor(cursorContext_, names.at(shape)) : XCB_NONE;
  cursors_[shape] = cursor;
  return cursor;
}

bool X11Display::pointerPosition(int& x, int& y) {
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr);
  if (!reply) return false;
  const bool onScreen = reply->same_screen;
  x = reply->root_x;
  y = reply->root_y;
  free(reply);
  return onScreen;
}

void X11Display::setCursor(CursorShape shape) {
  if (lost_) return;
  std::lock_guard lock(mutex_);
  if (shape == cursor_) return;
  cursor_ = shape;
  xcb_cursor_t c = cursorFor(shape);
  for (auto& [id, w] : windows_) xcb_change_window_attributes(connection_, w.xid, XCB_CW_CURSOR, &c);
  xcb_flush(connection_);
}

void X11Display::applyTraitsLocked(Window& w) {
  const WindowTraits& t = w.traits;
  uint32_t overrideRedirect = t.placedExactly ? 1 : 0;
  xcb_change_window_attributes(connection_, w.xid, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
  xcb_atom_t type = atoms_[_NET_WM_WINDOW_TYPE_NORMAL];
  switch (t.type) {
    case WindowType::dialog: type = atoms_[_NET_WM_WINDOW_TYPE_DIALOG]; break;
    case WindowType::utility: type = atoms_[_NET_WM_WINDOW_TYPE_UTILITY]; break;
    case WindowType::popupMenu: type = atoms_[_NET_WM_WINDOW_TYPE_POPUP_MENU]; break;
    case WindowType::tooltip: type = atoms_[_NET_WM_WINDOW_TYPE_TOOLTIP]; break;
    default: break;
  }
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w.xid, atoms_[_NET_WM_WINDOW_TYPE], XCB_ATOM_ATOM, 32, 1,
                      &type);
  // Motif hints: an undecorated window managed by the window manager asks for no decoration.
  if (!t.decorated && !t.placedExactly) {
    uint32_t motif[5] = {2, 0, 0, 0, 0};  // flags: decorations given; decorations: none
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w.xid, atoms_[_MOTIF_WM_HINTS], atoms_[_MOTIF_WM_HINTS],
                        32, 5, motif);
  } else {
    xcb_delete_property(connection_, w.xid, atoms_[_MOTIF_WM_HINTS]);
  }
  Window* owner = t.owner ? findLocked(t.owner) : nullptr;
  if (owner) xcb_icccm_set_wm_transient_for(connection_, w.xid, owner->xid);
  else xcb_delete_property(connection_, w.xid, XCB_ATOM_WM_TRANSIENT_FOR);
  if (w.mapped && windowManager_ && !t.placedExactly) changeStateLocked(w, !t.taskbarButton, atoms_[_NET_WM_STATE_SKIP_TASKBAR]);
}

void X11Display::setTraits(uint64_t windowId, const WindowTraits& traits) {
  if (lost_) return;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  if (!w) return;
  bool frameChanged = w->traits.decorated != traits.decorated || w->traits.placedExactly != traits.placedExactly;
  bool remap = w->mapped && w->traits.placedExactly != traits.placedExactly;
  if (remap) xcb_unmap_window(connection_, w->xid);
  w->traits = traits;
  applyTraitsLocked(*w);
  if (frameChanged) {
    // The client part moves within the same outer rectangle.
    xcb_rectangle_t r = xRectLocked(*w);
    uint32_t values[] = {static_cast<uint32_t>(r.x), static_cast<uint32_t>(r.y), r.width, r.height};
    xcb_configure_window(connection_, w->xid,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
  }
  if (remap) xcb_map_window(connection_, w->xid);
  xcb_flush(connection_);
}

void X11Display::writeStateLocked(Window& w) {
  std::vector<xcb_atom_t> state;
  if (w.topmost) state.push_back(atoms_[_NET_WM_STATE_ABOVE]);
  if (!w.traits.taskbarButton) state.push_back(atoms_[_NET_WM_STATE_SKIP_TASKBAR]);
  if (w.state == ShowState::maximized) {
    state.push_back(atoms_[_NET_WM_STATE_MAXIMIZED_VERT]);
    state.push_back(atoms_[_NET_WM_STATE_MAXIMIZED_HORZ]);
  }
  xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w.xid, atoms_[_NET_WM_STATE], XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(state.size()), state.data());
  if (w.state == ShowState::minimized) {
    writeHintsLocked(w, true);
  }
}

// The windows of the process form one group, led by the probe window, so that the window manager
// lets the program move the activation between its own windows.
void X11Display::writeHintsLocked(Window& w, bool iconic) {
  xcb_icccm_wm_hints_t hints{};
  xcb_icccm_wm_hints_set_input(&hints, 1);
  if (iconic) xcb_icccm_wm_hints_set_iconic(&hints);
  else xcb_icccm_wm_hints_set_normal(&hints);
  xcb_icccm_wm_hints_set_window_group(&hints, probe_);
  xcb_icccm_set_wm_hints(connection_, w.xid, &hints);
}

void X11Display::changeStateLocked(Window& w, bool add, xcb_atom_t first, xcb_atom_t second) {
  sendToRoot(w.xid, atoms_[_NET_WM_STATE], add ? 1 : 0, first, second, 1, 0);
}

void X11Display::sendToRoot(xcb_window_t window, xcb_atom_t type, uint32_t d0, uint32_t d1, uint32_t d2, uint32_t d3,
                            uint32_t d4) {
  xcb_client_message_event_t e{};
  e.response_type = XCB_CLIENT_MESSAGE;
  e.format = 32;
  e.window = window;
  e.type = type;
  e.data.data32[0] = d0;
  e.data.data32[1] = d1;
  e.data.data32[2] = d2;
  e.data.data32[3] = d3;
  e.data.data32[4] = d4;
  xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&e));
}

void X11Display::setShowState(uint64_t windowId, ShowState state) {
  if (lost_) return;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  if (!w || w->state == state) return;
  ShowState old = w->state;
  w->state = state;
  if (!windowManager_ || w->traits.placedExactly) return;
  // Until the window manager has got there, what it reports on the way is not taken; also when the
  // window is not mapped yet, since mapping tells the state.
  w->asked = state;
  w->askedUntil = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  if (!w->mapped) return;
  xcb_atom_t vert = atoms_[_NET_WM_STATE_MAXIMIZED_VERT], horz = atoms_[_NET_WM_STATE_MAXIMIZED_HORZ];
  if (state == ShowState::maximized) changeStateLocked(*w, true, vert, horz);
  if (old == ShowState::maximized && state == ShowState::normal) changeStateLocked(*w, false, vert, horz);
  if (old == ShowState::minimized) {
    // Out of the icon: mapping again asks the window manager to restore it.
    xcb_map_window(connection_, w->xid);
    sendToRoot(w->xid, atoms_[_NET_ACTIVE_WINDOW], 1, userTime_, 0, 0, 0);
  }
  if (state == ShowState::minimized) sendToRoot(w->xid, atoms_[WM_CHANGE_STATE], XCB_ICCCM_WM_STATE_ICONIC, 0, 0, 0, 0);
  xcb_flush(connection_);
}

void X11Display::activate(uint64_t windowId) {
  if (lost_) return;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  // A minimized window stays minimized when it becomes the active one; asked to activate it, the
  // window manager would restore it, undoing a minimize the program has just asked for.
  if (!w || !w->mapped || w->traits.placedExactly || w->state == ShowState::minimized) return;
  if (windowManager_) {
    sendToRoot(w->xid, atoms_[_NET_ACTIVE_WINDOW], 1, userTime_, 0, 0, 0);
  } else {
    xcb_set_input_focus(connection_, XCB_INPUT_FOCUS_POINTER_ROOT, w->xid, XCB_CURRENT_TIME);
  }
  xcb_flush(connection_);
}

bool X11Display::beginMoveSize(uint64_t windowId, int edge, int x, int y) {
  if (lost_ || !windowManager_ || !moveResize_) return false;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  if (!w || !w->mapped || w->traits.placedExactly || edge < 0 || edge > 8) return false;
  // WMSZ_ edges (left, right, top, top-left, top-right, bottom, bottom-left, bottom-right) to the
  // window manager's directions; 8 is a move.
  static const uint32_t direction[9] = {8, 7, 3, 1, 0, 2, 5, 6, 4};
  // The press's implicit grab is given up so that the window manager can take the pointer.
  xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
  sendToRoot(w->xid, atoms_[_NET_WM_MOVERESIZE], static_cast<uint32_t>(x), static_cast<uint32_t>(y), direction[edge],
             1, 1);
  xcb_flush(connection_);
  return true;
}

void X11Display::setIcons(uint64_t windowId, const std::vector<IconImage>& icons) {
  if (lost_) return;
  std::lock_guard lock(mutex_);
  Window* w = findLocked(windowId);
  if (!w) return;
  std::vector<uint32_t> data;
  for (const IconImage& icon : icons) {
    if (icon.width <= 0 || icon.height <= 0 || icon.pixels.size() != static_cast<size_t>(icon.width) * icon.height)
      continue;
    data.push_back(static_cast<uint32_t>(icon.width));
    data.push_back(static_cast<uint32_t>(icon.height));
    data.insert(data.end(), icon.pixels.begin(), icon.pixels.end());
  }
  if (data.empty())
    xcb_delete_property(connection_, w->xid, atoms_[_NET_WM_ICON]);
  else
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, w->xid, atoms_[_NET_WM_ICON], XCB_ATOM_CARDINAL, 32,
                        static_cast<uint32_t>(data.size()), data.data());
  xcb_flush(connection_);
}

// While a popup menu is shown, the pointer is grabbed by it: a press anywhere else on the screen
// reaches the menu, which closes.
void X11Display::updateGrabLocked() {
  xcb_window_t want = 0;
  for (auto& [id, w] : windows_)
    if (w.mapped && w.traits.placedExactly && w.traits.type == WindowType::popupMenu) want = w.xid;
  if (want == grabbed_) return;
  if (!want) {
    xcb_ungrab_pointer(connection_, XCB_CURRENT_TIME);
    grabbed_ = 0;
    return;
  }
  xcb_grab_pointer(connection_, 1, want,
                   XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION,
                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE, XCB_CURRENT_TIME);
  grabbed_ = want;
}

void X11Display::setEventSink(IDisplayEventSink* sink) {
  std::lock_guard lock(mutex_);
  sink_ = sink;
}

IDisplayEventSink* X11Display::sink() {
  std::lock_guard lock(mutex_);
  return sink_;
}

}  // namespace platform::display::x11
