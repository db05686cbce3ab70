/*
 * Grabs hot-key combinations on the root window through a connection of its own and hands their
 * presses to the hot-key table. open() connects, copies the keyboard mapping into State once, and
 * starts run() on a thread that waits for that connection's events. grab() and release() turn a
 * virtual key into every key code whose unshifted keysym maps to it, and send one grab or ungrab
 * per code and lock-key state while holding State's mutex. run() uses the same keysym table in
 * reverse to turn a pressed code back into a virtual key. Only open() fills the table.
 */
#include "display/x11/X11HotKeys.h"

#include "display/x11/X11Keyboard.h"
#include "hotkey/HotKeyTable.h"

#include <win/hotkey.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::display::x11 {

namespace {

// The lock keys' modifier bits: Caps Lock and (on every common layout) Num Lock on Mod2.
constexpr uint16_t kLockStates[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// Alt becomes Mod1 and the Win key Mod4; any other flag bit is dropped, so MOD_CONTROL|MOD_ALT
// gives Control|Mod1.
uint16_t xModifiers(UINT modifiers) {
  uint16_t x = 0;
  if (modifiers & MOD_SHIFT) x |= XCB_MOD_MASK_SHIFT;
  if (modifiers & MOD_CONTROL) x |= XCB_MOD_MASK_CONTROL;
  if (modifiers & MOD_ALT) x |= XCB_MOD_MASK_1;
  if (modifiers & MOD_WIN) x |= XCB_MOD_MASK_4;
  return x;
}

// The lock bits are dropped, so a press made with Caps Lock or Num Lock on reports the same
// modifiers as one without, matching the four grabs made per combination.
UINT winModifiers(uint16_t x) {
  UINT m = 0;
  if (x & XCB_MOD_MASK_SHIFT) m |= MOD_SHIFT;
  if (x & XCB_MOD_MASK_CONTROL) m |= MOD_CONTROL;
  if (x & XCB_MOD_MASK_1) m |= MOD_ALT;
  if (x & XCB_MOD_MASK_4) m |= MOD_WIN;
  return m;
}

}  // namespace

struct X11HotKeys::State {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  std::mutex mutex;
  // The keysyms of every key code, unshifted column first.
  xcb_keycode_t minCode = 0;
  // The table holds perCode keysyms per code, starting at minCode: with minCode 8 and perCode 4,
  // code 10's unshifted keysym is keysyms[8].
  int perCode = 0;
  std::vector<xcb_keysym_t> keysyms;
  std::thread thread;

  // Several codes can share one virtual key: Return and keypad Enter both give 0x0D, so grabbing
  // 0x0D grabs both. The result is empty when no mapping was read (perCode 0).
  std::vector<xcb_keycode_t> codesOf(UINT virtualKey) const {
    std::vector<xcb_keycode_t> codes;
    for (size_t i = 0; perCode > 0 && i * perCode < keysyms.size(); ++i)
      if (keysyms[i * perCode] && X11Keyboard::virtualKeyOf(keysyms[i * perCode]) == virtualKey)
        codes.push_back(static_cast<xcb_keycode_t>(minCode + i));
    return codes;
  }
  unsigned virtualKeyOf(xcb_keycode_t code) const {
    // For a code below minCode this subtraction is meaningless, but the next line rejects that
    // case before i is used.
    size_t i = static_cast<size_t>(code - minCode);
    if (code < minCode || perCode <= 0 || i * perCode >= keysyms.size()) return 0;
    return X11Keyboard::virtualKeyOf(keysyms[i * perCode]);
  }
};

X11HotKeys* X11HotKeys::open() {
  auto state = std::make_unique<State>();
  int screenNumber = 0;
  state->connection = xcb_connect(nullptr, &screenNumber);
  if (!state->connection || xcb_connection_has_error(state->connection)) {
    if (state->connection) xcb_disconnect(state->connection);
    return nullptr;
  }
  const xcb_setup_t* setup = xcb_get_setup(state->connection);
  xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < screenNumber && it.rem; ++i) xcb_screen_next(&it);
  state->root = it.data->root;
  state->minCode = setup->min_keycode;
  auto cookie = xcb_get_keyboard_mapping(state->connection, setup->min_keycode,
                                         static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1));
  if (xcb_get_keyboard_mapping_reply_t* map = xcb_get_keyboard_mapping_reply(state->connection, cookie, nullptr)) {
    state->perCode = map->keysyms_per_keycode;
    xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    state->keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(map));
    std::free(map);
  }
  auto* grabber = new X11HotKeys(std::move(state));
  grabber->state_->thread = std::thread(&X11HotKeys::run, grabber);
  return grabber;
}

X11HotKeys::X11HotKeys(std::unique_ptr<State> state) : state_(std::move(state)) {}

X11HotKeys::~X11HotKeys() {
  // Made once per process and kept: the thread ends with the connection when the process ends.
  if (state_->thread.joinable()) state_->thread.detach();
}

// Return on two codes gives 2 × 4 = 8 checked grabs, and every one of them is checked before the
// result is decided.
bool X11HotKeys::grab(UINT modifiers, UINT virtualKey) {
  std::lock_guard lock(state_->mutex);
  std::vector<xcb_keycode_t> codes = state_->codesOf(virtualKey);
  if (codes.empty()) return false;
  uint16_t base = xModifiers(modifiers);
  std::vector<xcb_void_cookie_t> cookies;
  for (xcb_keycode_t code : codes)
    for (uint16_t lockState : kLockStates)
      cookies.push_back(xcb_grab_key_checked(state_->connection, 1, state_->root, base | lockState, code,
                                             XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  bool taken = false;
  for (xcb_void_cookie_t c : cookies)
    if (xcb_generic_error_t* error = xcb_request_check(state_->connection, c)) {
      taken = true;  // BadAccess: another client grabbed it first
      std::free(error);
    }
  // The ungrabs go out for all codes and lock states, without checking which grabs had succeeded.
  if (taken) {
    // The grabs that did succeed are given back: the combination is someone else's.
    for (xcb_keycode_t code : codes)
      for (uint16_t lockState : kLockStates) xcb_ungrab_key(state_->connection, code, state_->root, base | lockState);
    xcb_flush(state_->connection);
    return false;
  }
  return true;
}

void X11HotKeys::release(UINT modifiers, UINT virtualKey) {
  std::lock_guard lock(state_->mutex);
  uint16_t base = xModifiers(modifiers);
  // The codes are recomputed from the same table, so they match those grab() used for the same
  // key.
  for (xcb_keycode_t code : state_->codesOf(virtualKey))
    for (uint16_t lockState : kLockStates) xcb_ungrab_key(state_->connection, code, state_->root, base | lockState);
  xcb_flush(state_->connection);
}

void X11HotKeys::run() {
  // The loop ends when the wait returns null, which happens when the connection fails. Only
  // presses are passed on.
  while (xcb_generic_event_t* event = xcb_wait_for_event(state_->connection)) {
    if ((event->response_type & 0x7F) == XCB_KEY_PRESS) {
      auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
      unsigned virtualKey = state_->virtualKeyOf(press->detail);
      if (virtualKey) hotkey::HotKeyTable::instance().press(virtualKey, winModifiers(press->state), false);
    }
    std::free(event);
  }
}

}  // namespace platform::display::x11
