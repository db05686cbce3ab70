/*
 * Watches an X display's CLIPBOARD selection on a connection of its own, separate from any other.
 * connectAndWatch connects, requires the XFixes extension, asks for owner-change events on the
 * root window, and starts a detached thread that blocks on events and tells ClipboardViewers about
 * each selection notification. start runs this once per process through a static local, so later
 * calls return the first result, even a false one.
 */
#include "display/x11/X11ClipboardWatch.h"

#include "clipboard/ClipboardViewers.h"

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>
#include <cstring>
#include <thread>

namespace platform::display::x11 {

namespace {

void watch(xcb_connection_t* connection, uint8_t firstEvent) {
  // The loop ends when xcb_wait_for_event returns null, which happens when the connection fails.
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    // Masking with 0x7F clears the bit that marks events sent by another client, and XFixes event
    // codes are offsets from the extension's first event.
    if ((event->response_type & 0x7F) == firstEvent + XCB_XFIXES_SELECTION_NOTIFY)
      clipboard::ClipboardViewers::instance().clipboardChanged();
    std::free(event);
  }
}

bool connectAndWatch() {
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (!connection || xcb_connection_has_error(connection)) {
    if (connection) xcb_disconnect(connection);
    return false;
  }
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xfixes_id);
  if (!extension || !extension->present) {
    xcb_disconnect(connection);
    return false;
  }
  // XFixes expects its version to be negotiated before other requests; the reply is awaited and
  // dropped.
  std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 5, 0), nullptr));
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection));
  // Steps to the screen the DISPLAY value names, stopping when no screens remain.
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  const char name[] = "CLIPBOARD";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
  if (!atom) {
    xcb_disconnect(connection);
    return false;
  }
  // The events are reported to a window of this connection; the root window serves.
  xcb_xfixes_select_selection_input(connection, it.data->root, atom->atom,
                                    XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                        XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
  std::free(atom);
  xcb_flush(connection);
  // The watching connection lives as long as the process; kept here, it stays reachable to the end.
  static xcb_connection_t* const watched = connection;
  // extension points into data the connection keeps, so it is still valid here.
  std::thread(watch, watched, extension->first_event).detach();
  return true;
}

}  // namespace

bool X11ClipboardWatch::start() {
  static const bool started = connectAndWatch();
  return started;
}

}  // namespace platform::display::x11
