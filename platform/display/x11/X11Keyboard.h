// The keyboard of an X display through xkbcommon: turns key codes into the platform's virtual-key
// codes (from the key's unshifted symbol, so a layout's letters and digits give their own keys) and
// the text a press types (the layout's answer, with the modifiers held), keeping the modifier state.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <string>

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace platform::display::x11 {

class X11Keyboard {
 public:
  X11Keyboard() = default;
  ~X11Keyboard();
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  // Asks whether the server has XKB, for an answer that request() reads.
  static void prefetch(xcb_connection_t* connection);
  // Tells the server that the connection uses XKB (where it has it), for an answer that open()
  // collects: the request travels with the display's other questions. 0 where there is no XKB.
  static unsigned request(xcb_connection_t* connection);
  // Sets up XKB on the connection with the answer to request(); false where the server has none.
  // The core keyboard's keymap is fetched with the first key.
  bool open(xcb_connection_t* connection, unsigned request);
  // Reloads the keymap after the server reported a new one.
  void reload();

  struct Key {
    unsigned virtualKey = 0;
    std::u16string text;  // typed by a press; empty for a release and for keys that type nothing
  };
  // `eventState` is the event's own modifier and group state (the state before this key), which the
  // text is taken with: the server's state may have moved on while the event waited in the queue.
  Key press(xcb_keycode_t code, bool down, uint16_t eventState);
  uint8_t eventBase() const { return eventBase_; }

  // The virtual key of a keysym (exposed for tests).
  static unsigned virtualKeyOf(uint32_t keysym);

 private:
  bool ensureLoaded();

  xcb_connection_t* connection_ = nullptr;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  int32_t device_ = -1;
  bool usable_ = false;  // the server has XKB and the connection uses it
  bool loaded_ = false;
  uint8_t eventBase_ = 0;
};

}  // namespace platform::display::x11
