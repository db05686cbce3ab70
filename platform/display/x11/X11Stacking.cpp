/*
 * Answers two look-ups for window enumeration on an X display: the X window behind one of the
 * process's windows, asked of the display in use, and the window manager's stacking list, read
 * from the root window over a separate connection. Both give empty results when the current
 * display is not X11.
 */
#include "display/x11/X11Stacking.h"

#include "display/DisplaySelection.h"
#include "display/x11/X11Display.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace platform::display::x11 {

namespace {

// Null when the selected display is of another kind.
X11Display* x11Display() { return dynamic_cast<X11Display*>(&DisplaySelection::current()); }

// A connection of its own for the look-ups, made once.
struct Reader {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  xcb_atom_t stacking = 0;
  xcb_atom_t list = 0;
  std::mutex mutex;

  Reader() {
    int screen = 0;
    connection = xcb_connect(nullptr, &screen);
    if (!connection || xcb_connection_has_error(connection)) return;
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
    root = it.data->root;
    stacking = intern("_NET_CLIENT_LIST_STACKING");
    list = intern("_NET_CLIENT_LIST");
  }
  // Creates the atom when the server lacks it, since only_if_exists is 0; gives 0 only when no
  // reply comes.
  xcb_atom_t intern(const char* name) {
    auto* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    xcb_atom_t atom = reply ? reply->atom : 0;
    std::free(reply);
    return atom;
  }
  std::vector<uint32_t> windows(xcb_atom_t property) {
    std::vector<uint32_t> out;
    auto* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, property, XCB_ATOM_WINDOW, 0, 1 << 16), nullptr);
    if (reply && reply->format == 32) {
      auto* ids = static_cast<uint32_t*>(xcb_get_property_value(reply));
      // The value length is in bytes, four per window id; a missing property or one of another
      // format gives an empty list.
      out.assign(ids, ids + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return out;
  }
};

}  // namespace

uint32_t X11Stacking::nativeWindowOf(uint64_t displayId) {
  X11Display* display = x11Display();
  return display ? display->xWindow(displayId) : 0;
}

std::vector<uint32_t> X11Stacking::topFirst() {
  if (!x11Display()) return {};
  // Made on the first call and kept; the mutex serializes callers on the one connection.
  static Reader* reader = new Reader();
  std::lock_guard lock(reader->mutex);
  if (!reader->connection || xcb_connection_has_error(reader->connection)) return {};
  std::vector<uint32_t> order = reader->windows(reader->stacking);
  if (order.empty()) order = reader->windows(reader->list);
  // Reversed so the topmost window comes first.
  return std::vector<uint32_t>(order.rbegin(), order.rend());
}

}  // namespace platform::display::x11
