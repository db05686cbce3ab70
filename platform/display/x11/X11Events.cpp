// The event thread: reads the server's events one by one and turns them into the event sink's calls,
// always without the display's lock, since the sink sends messages that present and restack.
#include "display/x11/X11Display.h"

#include <xcb/randr.h>

#include <cstdio>
#include <cstdlib>

namespace platform::display::x11 {

void X11Display::runEvents() {
  xcb_generic_event_t* next = nullptr;
  for (;;) {
    xcb_generic_event_t* event = next ? next : xcb_wait_for_event(connection_);
    next = nullptr;
    if (!event) break;
    // Of a run of pointer motions only the last one counts.
    if ((event->response_type & 0x7F) == XCB_MOTION_NOTIFY) {
      while ((next = xcb_poll_for_queued_event(connection_)) && (next->response_type & 0x7F) == XCB_MOTION_NOTIFY) {
        free(event);
        event = next;
        next = nullptr;
      }
    }
    handleEvent(event);
    free(event);
  }
  lost_ = true;
  if (closing_) return;
  std::fprintf(stderr, "vesper: the connection to the X display \"%s\" was lost; the program ends\n",
               displayName_.c_str());
  if (IDisplayEventSink* s = sink()) s->displayLost();
}

void X11Display::handleEvent(xcb_generic_event_t* event) {
  IDisplayEventSink* s = sink();
  uint8_t type = event->response_type & 0x7F;
  bool synthetic = (event->response_type & 0x80) != 0;
  switch (type) {
    case XCB_EXPOSE: {
      auto* e = reinterpret_cast<xcb_expose_event_t*>(event);
      uint64_t id;
      DecorationExtents in;
      {
        std::lock_guard lock(mutex_);
        id = idOfLocked(e->window);
        Window* w = findLocked(id);
        if (w) in = insetsLocked(*w);
        // The exposure that comes with mapping a window usually follows its first picture on the
        // way: what the picture already painted again is not painted a second time.
        if (w && paintedSinceLocked(*w, event->full_sequence, xcb_rectangle_t{static_cast<int16_t>(e->x),
                                                                               static_cast<int16_t>(e->y), e->width,
                                                                               e->height}))
          break;
      }
      if (id && s)
        s->exposed(id, Rect{e->x + in.left, e->y + in.top, e->x + e->width + in.left, e->y + e->height + in.top});
      break;
    }
    case XCB_BUTTON_PRESS:
    case XCB_BUTTON_RELEASE: {
      auto* e = reinterpret_cast<xcb_button_press_event_t*>(event);
      bool down = type == XCB_BUTTON_PRESS;
      if (down) userTime_ = e->time;
      if (!s) break;
      switch (e->detail) {
        case 1: s->mouseButton(MouseButton::left, down, e->root_x, e->root_y); break;
        case 2: s->mouseButton(MouseButton::middle, down, e->root_x, e->root_y); break;
        case 3: s->mouseButton(MouseButton::right, down, e->root_x, e->root_y); break;
        case 4: if (down) s->mouseWheel(120, e->root_x, e->root_y); break;
        case 5: if (down) s->mouseWheel(-120, e->root_x, e->root_y); break;
        case 6: if (down) s->mouseWheelHorizontal(-120, e->root_x, e->root_y); break;
        case 7: if (down) s->mouseWheelHorizontal(120, e->root_x, e->root_y); break;
        default: break;
      }
      break;
    }
    case XCB_MOTION_NOTIFY: {
      auto* e = reinterpret_cast<xcb_motion_notify_event_t*>(event);
      if (s) s->mouseMoved(e->root_x, e->root_y);
      break;
    }
    case XCB_ENTER_NOTIFY: {
      auto* e = reinterpret_cast<xcb_enter_notify_event_t*>(event);
      if (s && e->mode == XCB_NOTIFY_MODE_NORMAL) s->mouseMoved(e->root_x, e->root_y);
      break;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
      auto* e = reinterpret_cast<xcb_key_press_event_t*>(event);
      bool down = type == XCB_KEY_PRESS;
      if (down) userTime_ = e->time;
      X11Keyboard::Key key = keyboard_.press(e->detail, down, e->state);
      if (!s || !key.virtualKey) break;
      if (down) s->keyText(key.virtualKey, key.text);
      s->key(key.virtualKey, down);
      break;
    }
    case XCB_FOCUS_IN: {
      auto* e = reinterpret_cast<xcb_focus_in_event_t*>(event);
      if (e->mode == XCB_NOTIFY_MODE_GRAB || e->mode == XCB_NOTIFY_MODE_UNGRAB) break;
      if (e->detail == XCB_NOTIFY_DETAIL_POINTER || e->detail == XCB_NOTIFY_DETAIL_INFERIOR) break;
      uint64_t id;
      {
        std::lock_guard lock(mutex_);
        id = idOfLocked(e->event);
      }
      if (id && s) s->activated(id);
      break;
    }
    case XCB_CONFIGURE_NOTIFY: {
      auto* e = reinterpret_cast<xcb_configure_notify_event_t*>(event);
      if (e->window == root_) {
        readScreen();
        break;
      }
      handleConfigure(e->window, e->x, e->y, e->width, e->height, synthetic);
      break;
    }
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY: {
      // Until the window manager has framed, placed and mapped a window, its positions are not final.
      xcb_window_t xid = type == XCB_MAP_NOTIFY ? reinterpret_cast<xcb_map_notify_event_t*>(event)->window
                                                : reinterpret_cast<xcb_unmap_notify_event_t*>(event)->window;
      {
        std::lock_guard lock(mutex_);
        Window* w = findLocked(idOfLocked(xid));
        if (!w) break;
        w->viewable = type == XCB_MAP_NOTIFY;
      }
      if (type == XCB_MAP_NOTIFY && windowManager_) {
        // Where the window manager put it, now that it shows it.
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, xid), nullptr);
        if (g) handleConfigure(xid, 0, 0, g->width, g->height, false);
        free(g);
      }
      break;
    }
    case XCB_PROPERTY_NOTIFY: {
      auto* e = reinterpret_cast<xcb_property_notify_event_t*>(event);
      handleProperty(e->window, e->atom);
      break;
    }
    case XCB_CLIENT_MESSAGE:
      handleClientMessage(reinterpret_cast<xcb_client_message_event_t*>(event));
      break;
    case XCB_MAPPING_NOTIFY:
      keyboard_.reload();
      break;
    default:
      if (randr_ && type == randrEvent_ + XCB_RANDR_SCREEN_CHANGE_NOTIFY) readScreen();
      else if (type == keyboard_.eventBase() && keyboard_.eventBase()) keyboard_.reload();
      break;
  }
}

void X11Display::handleConfigure(xcb_window_t xid, int x, int y, int width, int height, bool synthetic) {
  if (windowManager_) {
    // Inside a window manager's frame the event's coordinates may be the frame's, and window managers
    // differ in what their synthetic events say: the server is asked where the window is.
    (void)synthetic;
    xcb_translate_coordinates_reply_t* r =
        xcb_translate_coordinates_reply(connection_, xcb_translate_coordinates(connection_, xid, root_, 0, 0), nullptr);
    if (!r) return;
    x = r->dst_x;
    y = r->dst_y;
    free(r);
  }
  uint64_t id;
  Rect outer;
  {
    std::lock_guard lock(mutex_);
    id = idOfLocked(xid);
    Window* w = findLocked(id);
    if (!w || w->traits.placedExactly || w->state == ShowState::minimized || !w->mapped || !w->viewable) return;
    DecorationExtents in = insetsLocked(*w);
    outer = Rect{x - in.left, y - in.top, x + width + in.right, y + height + in.bottom};
    if (outer.left == w->rect.left && outer.top == w->rect.top && outer.right == w->rect.right &&
        outer.bottom == w->rect.bottom)
      return;
    w->rect = outer;
  }
  if (IDisplayEventSink* s = sink()) s->placed(id, outer);
}

void X11Display::handleProperty(xcb_window_t xid, xcb_atom_t atom) {
  if (xid == root_) {
    if (atom == atoms_[_NET_WORKAREA]) readScreen();
    return;
  }
  if (atom == atoms_[_NET_FRAME_EXTENTS]) {
    handleFrameExtents(xid);
    return;
  }
  if (atom == atoms_[WM_STATE]) handleWmState(xid);
  if (atom == atoms_[_NET_WM_STATE]) handleShowState(xid);
}

// The window manager writes WM_STATE when it takes a window and removes it when it lets the window
// go; what the state property said before was the program's own word.
void X11Display::handleWmState(xcb_window_t xid) {
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, xid, atoms_[WM_STATE], atoms_[WM_STATE], 0, 2), nullptr);
  const bool present = r && xcb_get_property_value_length(r) > 0;
  free(r);
  bool taken = false;
  {
    std::lock_guard lock(mutex_);
    Window* w = findLocked(idOfLocked(xid));
    if (!w) return;
    taken = present && !w->managed && w->mapped;
    w->managed = present && w->mapped;
  }
  // The window manager may have written its state before it wrote WM_STATE.
  if (taken) handleShowState(xid);
}

void X11Display::handleShowState(xcb_window_t xid) {
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, xid, atoms_[_NET_WM_STATE], XCB_ATOM_ATOM, 0, 64), nullptr);
  if (!r) return;
  bool hidden = false, vert = false, horz = false;
  auto* list = static_cast<xcb_atom_t*>(xcb_get_property_value(r));
  for (int i = 0, n = xcb_get_property_value_length(r) / 4; i < n; ++i) {
    hidden |= list[i] == atoms_[_NET_WM_STATE_HIDDEN];
    vert |= list[i] == atoms_[_NET_WM_STATE_MAXIMIZED_VERT];
    horz |= list[i] == atoms_[_NET_WM_STATE_MAXIMIZED_HORZ];
  }
  free(r);
  ShowState state = hidden ? ShowState::minimized : (vert && horz ? ShowState::maximized : ShowState::normal);
  uint64_t id;
  {
    std::lock_guard lock(mutex_);
    id = idOfLocked(xid);
    Window* w = findLocked(id);
    if (!w || !w->mapped || !w->managed) return;
    if (std::chrono::steady_clock::now() < w->askedUntil) {
      if (state == w->asked) w->askedUntil = {};
      return;
    }
    if (w->state == state) return;
    w->state = state;
  }
  if (IDisplayEventSink* s = sink()) s->showStateChanged(id, state);
}

// A window manager that frames differently from what it said at the start (or that answered late):
// its frame becomes the decoration of every window, and the window's rectangle grows around its
// client part as the frame says.
void X11Display::handleFrameExtents(xcb_window_t xid) {
  xcb_get_property_reply_t* r = xcb_get_property_reply(
      connection_, xcb_get_property(connection_, 0, xid, atoms_[_NET_FRAME_EXTENTS], XCB_ATOM_CARDINAL, 0, 4), nullptr);
  if (!r) return;
  DecorationExtents told{};
  bool have = xcb_get_property_value_length(r) == 16;
  if (have) {
    auto* v = static_cast<uint32_t*>(xcb_get_property_value(r));
    told = DecorationExtents{static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
                             static_cast<int>(v[3])};
  }
  free(r);
  uint64_t id;
  Rect outer;
  {
    std::lock_guard lock(mutex_);
    id = idOfLocked(xid);
    Window* w = findLocked(id);
    // Only a decorated window's frame counts; an undecorated one has none.
    // Only a plain window's frame in its normal state counts: maximized windows and other types may be
    // framed differently by the window manager.
    if (!have || !w || !w->traits.decorated || w->traits.placedExactly || w->state != ShowState::normal ||
        w->traits.type != WindowType::normal)
      return;
    if (told.left == extents_.left && told.top == extents_.top && told.right == extents_.right &&
        told.bottom == extents_.bottom)
      return;
    if (told.top == 0 && told.left == 0) return;  // not framed (yet)
    xcb_rectangle_t client = xRectLocked(*w);
    extents_ = told;
    outer = Rect{client.x - told.left, client.y - told.top, client.x + client.width + told.right,
                 client.y + client.height + told.bottom};
    if (w->state == ShowState::minimized) return;
    w->rect = outer;
  }
  if (IDisplayEventSink* s = sink()) s->placed(id, outer);
}

void X11Display::handleClientMessage(const xcb_client_message_event_t* message) {
  if (message->type != atoms_[WM_PROTOCOLS]) return;
  xcb_atom_t protocol = message->data.data32[0];
  if (protocol == atoms_[_NET_WM_PING]) {
    // The window manager checks that the program still answers: the message goes back to the root.
    xcb_client_message_event_t reply = *message;
    reply.response_type = XCB_CLIENT_MESSAGE;
    reply.window = root_;
    xcb_send_event(connection_, 0, root_, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&reply));
    xcb_flush(connection_);
    return;
  }
  if (protocol == atoms_[WM_DELETE_WINDOW]) {
    uint64_t id;
    {
      std::lock_guard lock(mutex_);
      id = idOfLocked(message->window);
    }
    if (id)
      if (IDisplayEventSink* s = sink()) s->closeRequested(id);
  }
}

}  // namespace platform::display::x11
