/*
 * Docks notification icons in an X system tray, each as a 22-pixel window on a separate connection
 * that a detached thread reads for events. add creates the window, marks it mapped for XEmbed and
 * sends the dock request to the selection owner; modify repaints; remove destroys the window. The
 * icons map, keyed by X window, is shared by the caller's thread and the event thread under one
 * mutex, and reports clicks and repaints from it.
 */
#include "display/x11/X11XEmbedTray.h"

#include "user/icons/IconPixels.h"

#include <xcb/xcb.h>
#include <xcb/xcb_icccm.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform::display::x11 {

namespace {

// The tray protocol's request-dock opcode, sent in the dock message.
constexpr uint32_t kRequestDock = 0;
// XEmbed flag in _XEMBED_INFO asking the embedder to map the window.
constexpr uint32_t kXEmbedMapped = 1;
constexpr uint16_t kIconSize = 22;
// Painted where the icon is transparent; the tray's own background shows through the window's
// ParentRelative background before the first paint.
constexpr uint32_t kBackground = 0x00C0C0C0;

xcb_atom_t intern(xcb_connection_t* c, const std::string& name) {
  auto* reply = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.c_str()), nullptr);
  xcb_atom_t atom = reply ? reply->atom : 0;
  std::free(reply);
  return atom;
}

struct Connection {
  xcb_connection_t* c = nullptr;
  xcb_screen_t* screen = nullptr;
  int screenNumber = 0;

  bool open() {
    c = xcb_connect(nullptr, &screenNumber);
    // A broken connection is closed and c left null, so callers treat null as "not open".
    if (!c || xcb_connection_has_error(c)) {
      if (c) xcb_disconnect(c);
      c = nullptr;
      return false;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
    screen = it.data;
    return true;
  }
  xcb_window_t trayOwner() {
    // The owner is per screen, e.g. screen 0 asks for "_NET_SYSTEM_TRAY_S0"; 0 means no tray runs.
    xcb_atom_t selection = intern(c, "_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber));
    auto* reply = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    xcb_window_t owner = reply ? reply->owner : 0;
    std::free(reply);
    return owner;
  }
};

}  // namespace

struct X11XEmbedTray::State {
  Connection x;
  std::mutex mutex;
  std::map<xcb_window_t, tray::TrayIcon> icons;  // by their X window
  std::thread events;
  bool ready = false;

  // Linear search by the icon's owner window and id; 0 stands for no match.
  xcb_window_t windowOf(HWND window, UINT id) {
    for (const auto& [xid, icon] : icons)
      if (icon.window == window && icon.id == id) return xid;
    return 0;
  }

  void paint(xcb_window_t xid, const tray::TrayIcon& icon) {
    // The tray may have resized the window, so the picture is fitted to its current size, 22×22
    // when the query fails.
    auto geometry = xcb_get_geometry_reply(x.c, xcb_get_geometry(x.c, xid), nullptr);
    int width = geometry ? geometry->width : kIconSize, height = geometry ? geometry->height : kIconSize;
    std::free(geometry);
    std::vector<uint32_t> out(static_cast<size_t>(width) * height, kBackground);
    if (auto pixels = user::icons::iconPixels(icon.icon)) {
      user::icons::IconPixels fitted = user::icons::resample(*pixels, width, height);
      for (size_t i = 0; i < out.size(); ++i) {
        uint32_t p = fitted.argb[i], a = p >> 24;
        uint32_t blended = 0;
        for (int shift = 0; shift < 24; shift += 8) {
          uint32_t fg = (p >> shift) & 0xFF, bg = (kBackground >> shift) & 0xFF;
          // Blends one channel over the background by alpha, e.g. fg 200, bg 100, a 51: (200·51 +
          // 100·204)/255 = 120; the alpha byte of the result stays 0.
          blended |= ((fg * a + bg * (255 - a)) / 255) << shift;
        }
        out[i] = blended;
      }
    }
    xcb_gcontext_t gc = xcb_generate_id(x.c);
    xcb_create_gc(x.c, gc, xid, 0, nullptr);
    xcb_put_image(x.c, XCB_IMAGE_FORMAT_Z_PIXMAP, xid, gc, static_cast<uint16_t>(width), static_cast<uint16_t>(height), 0,
                  0, 0, 24, static_cast<uint32_t>(out.size() * 4), reinterpret_cast<const uint8_t*>(out.data()));
    xcb_free_gc(x.c, gc);
    xcb_flush(x.c);
  }

  void run() {
    // Ends when the wait returns null, which happens once the connection breaks.
    while (xcb_generic_event_t* event = xcb_wait_for_event(x.c)) {
      // Clears the bit that marks an event sent by another client.
      uint8_t type = event->response_type & 0x7F;
      if (type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) {
        auto* b = reinterpret_cast<xcb_button_press_event_t*>(event);
        static const UINT down[] = {0, WM_LBUTTONDOWN, WM_MBUTTONDOWN, WM_RBUTTONDOWN};
        static const UINT up[] = {0, WM_LBUTTONUP, WM_MBUTTONUP, WM_RBUTTONUP};
        tray::TrayIcon icon;
        bool known = false;
        {
          // The icon is copied under the lock and reported outside it, so a click handler can call
          // add, modify or remove, which take the same mutex.
          std::lock_guard lock(mutex);
          if (auto it = icons.find(b->event); it != icons.end()) {
            icon = it->second;
            known = true;
          }
        }
        // Only buttons 1 to 3 (left, middle, right) are reported; wheel and other buttons are
        // dropped.
        if (known && b->detail >= 1 && b->detail <= 3)
          tray::reportClick(icon, type == XCB_BUTTON_PRESS ? down[b->detail] : up[b->detail]);
      } else if (type == XCB_EXPOSE) {
        auto* e = reinterpret_cast<xcb_expose_event_t*>(event);
        std::lock_guard lock(mutex);
        // Paints once, on the last expose of a series.
        if (auto it = icons.find(e->window); it != icons.end() && e->count == 0) paint(it->first, it->second);
      }
      std::free(event);
    }
  }
};

X11XEmbedTray::X11XEmbedTray() : state_(std::make_unique<State>()) {
  if (!state_->x.open()) return;
  // Without a connection ready stays false and add refuses every icon.
  state_->ready = true;
  state_->events = std::thread(&State::run, state_.get());
  // Made once per process and kept; the thread ends with the connection when the process ends.
  state_->events.detach();
}

X11XEmbedTray::~X11XEmbedTray() = default;

bool X11XEmbedTray::add(const tray::TrayIcon& icon) {
  if (!state_->ready) return false;
  std::lock_guard lock(state_->mutex);
  xcb_connection_t* c = state_->x.c;
  xcb_window_t owner = state_->x.trayOwner();
  if (!owner) return false;
  xcb_window_t xid = xcb_generate_id(c);
  uint32_t values[] = {XCB_BACK_PIXMAP_PARENT_RELATIVE,
                       XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_EXPOSURE |
                           XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_create_window(c, 24, xid, state_->x.screen->root, 0, 0, kIconSize, kIconSize, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    state_->x.screen->root_visual, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values);
  uint32_t info[] = {0, kXEmbedMapped};
  xcb_atom_t xembedInfo = intern(c, "_XEMBED_INFO");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, xid, xembedInfo, xembedInfo, 32, 2, info);
  // The tray gives the icon the size the icon asks for.
  xcb_size_hints_t hints{};
  xcb_icccm_size_hints_set_min_size(&hints, kIconSize, kIconSize);
  xcb_icccm_size_hints_set_base_size(&hints, kIconSize, kIconSize);
  xcb_icccm_set_wm_normal_hints(c, xid, &hints);
  const char wmClass[] = "vesper-tray\0Vesper";
  // sizeof counts the final null, so both class strings are terminated.
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, xid, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass, wmClass);
  xcb_client_message_event_t dock{};
  dock.response_type = XCB_CLIENT_MESSAGE;
  dock.format = 32;
  dock.window = owner;
  dock.type = intern(c, "_NET_SYSTEM_TRAY_OPCODE");
  dock.data.data32[0] = XCB_CURRENT_TIME;
  dock.data.data32[1] = kRequestDock;
  dock.data.data32[2] = xid;
  xcb_send_event(c, 0, owner, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&dock));
  xcb_flush(c);
  // Recorded only after the dock request went out; without a tray owner nothing is created.
  state_->icons[xid] = icon;
  return true;
}

bool X11XEmbedTray::modify(const tray::TrayIcon& icon) {
  std::lock_guard lock(state_->mutex);
  xcb_window_t xid = state_->windowOf(icon.window, icon.id);
  if (!xid) return false;
  // Replaces the stored icon before painting so later exposes draw the new picture.
  state_->icons[xid] = icon;
  state_->paint(xid, icon);
  return true;
}

void X11XEmbedTray::remove(HWND window, UINT id) {
  std::lock_guard lock(state_->mutex);
  xcb_window_t xid = state_->windowOf(window, id);
  if (!xid) return;
  // Erased first, so events still arriving for the window find no icon.
  state_->icons.erase(xid);
  // The tray notices its client going and closes the gap.
  xcb_destroy_window(state_->x.c, xid);
  xcb_flush(state_->x.c);
}

}  // namespace platform::display::x11
