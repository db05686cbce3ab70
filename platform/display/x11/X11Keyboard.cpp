#include "display/x11/X11Keyboard.h"

// The XKB protocol header names a field `explicit`, a C++ keyword.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

namespace platform::display::x11 {

X11Keyboard::~X11Keyboard() {
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  if (context_) xkb_context_unref(context_);
}

void X11Keyboard::prefetch(xcb_connection_t* connection) { xcb_prefetch_extension_data(connection, &xcb_xkb_id); }

unsigned X11Keyboard::request(xcb_connection_t* connection) {
  const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
  if (!extension || !extension->present) return 0;
  return xcb_xkb_use_extension(connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION).sequence;
}

bool X11Keyboard::open(xcb_connection_t* connection, unsigned request) {
  connection_ = connection;
  if (!request) return false;
  xcb_xkb_use_extension_reply_t* used =
      xcb_xkb_use_extension_reply(connection, xcb_xkb_use_extension_cookie_t{request}, nullptr);
  bool supported = used && used->supported;
  free(used);
  if (!supported) return false;
  eventBase_ = xcb_get_extension_data(connection, &xcb_xkb_id)->first_event;
  // Held keys repeat as presses only, without a release between them. The answer says nothing the
  // keyboard needs, so nobody waits for it.
  uint32_t repeat = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  xcb_discard_reply(connection,
                    xcb_xkb_per_client_flags(connection, XCB_XKB_ID_USE_CORE_KBD, repeat, repeat, 0, 0, 0).sequence);
  usable_ = true;
  return true;
}

// The keymap takes several round trips and a compile; a window that is never typed into never
// needs it, so it is fetched with the first key.
bool X11Keyboard::ensureLoaded() {
  if (loaded_) return state_ != nullptr;
  loaded_ = true;
  if (usable_) context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (!context_) return false;
  device_ = xkb_x11_get_core_keyboard_device_id(connection_);
  if (device_ < 0) return false;
  reload();
  return state_ != nullptr;
}

void X11Keyboard::reload() {
  if (!loaded_ || device_ < 0) return;  // the first key fetches the current keymap anyway
  xkb_keymap* keymap = xkb_x11_keymap_new_from_device(context_, connection_, device_, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) return;
  xkb_state* state = xkb_x11_state_new_from_device(keymap, connection_, device_);
  if (!state) {
    xkb_keymap_unref(keymap);
    return;
  }
  if (state_) xkb_state_unref(state_);
  if (keymap_) xkb_keymap_unref(keymap_);
  keymap_ = keymap;
  state_ = state;
}

X11Keyboard::Key X11Keyboard::press(xcb_keycode_t code, bool down, uint16_t eventState) {
  Key key;
  if (!ensureLoaded()) return key;
  // The keymap (and with it the state) may have been fetched after this event was queued, with the
  // modifiers of keys still waiting behind it: the event's own state counts. Effective modifiers are
  // what translation reads, so all of them are given as held.
  xkb_state_update_mask(state_, eventState & 0xFF, 0, 0, 0, 0, (eventState >> 13) & 0x3);
  // The virtual key comes from the key's first level, so Shift+1 is still the key '1'.
  const xkb_keysym_t* syms = nullptr;
  xkb_layout_index_t layout = xkb_state_key_get_layout(state_, code);
  if (layout == XKB_LAYOUT_INVALID) layout = 0;
  int count = xkb_keymap_key_get_syms_by_level(keymap_, code, layout, 0, &syms);
  if (count > 0) key.virtualKey = virtualKeyOf(syms[0]);
  if (down) {
    char utf8[64] = {};
    xkb_state_key_get_utf8(state_, code, utf8, sizeof utf8);
    // UTF-8 to UTF-16; Delete types nothing, as on the platform's own keyboards.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
      char32_t c;
      int extra;
      if (*p < 0x80) c = *p, extra = 0;
      else if ((*p & 0xE0) == 0xC0) c = *p & 0x1F, extra = 1;
      else if ((*p & 0xF0) == 0xE0) c = *p & 0x0F, extra = 2;
      else c = *p & 0x07, extra = 3;
      ++p;
      for (int i = 0; i < extra && (*p & 0xC0) == 0x80; ++i, ++p) c = (c << 6) | (*p & 0x3F);
      if (c == 0x7F) continue;
      if (c >= 0x10000) {
        c -= 0x10000;
        key.text += static_cast<char16_t>(0xD800 + (c >> 10));
        key.text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
      } else {
        key.text += static_cast<char16_t>(c);
      }
    }
  }
  return key;
}

unsigned X11Keyboard::virtualKeyOf(uint32_t sym) {
  if (sym >= XKB_KEY_a && sym <= XKB_KEY_z) return 'A' + (sym - XKB_KEY_a);
  if (sym >= XKB_KEY_A && sym <= XKB_KEY_Z) return 'A' + (sym - XKB_KEY_A);
  if (sym >= XKB_KEY_0 && sym <= XKB_KEY_9) return '0' + (sym - XKB_KEY_0);
  if (sym >= XKB_KEY_F1 && sym <= XKB_KEY_F24) return 0x70 + (sym - XKB_KEY_F1);
  if (sym >= XKB_KEY_KP_0 && sym <= XKB_KEY_KP_9) return 0x60 + (sym - XKB_KEY_KP_0);
  switch (sym) {
    case XKB_KEY_BackSpace: return 0x08;
    case XKB_KEY_Tab: case XKB_KEY_ISO_Left_Tab: return 0x09;
    case XKB_KEY_Return: case XKB_KEY_KP_Enter: return 0x0D;
    case XKB_KEY_Shift_L: case XKB_KEY_Shift_R: return 0x10;
    case XKB_KEY_Control_L: case XKB_KEY_Control_R: return 0x11;
    case XKB_KEY_Alt_L: case XKB_KEY_Alt_R: case XKB_KEY_Meta_L: case XKB_KEY_Meta_R: return 0x12;
    case XKB_KEY_Pause: return 0x13;
    case XKB_KEY_Caps_Lock: return 0x14;
    case XKB_KEY_Escape: return 0x1B;
    case XKB_KEY_space: return 0x20;
    case XKB_KEY_Prior: case XKB_KEY_KP_Prior: return 0x21;
    case XKB_KEY_Next: case XKB_KEY_KP_Next: return 0x22;
    case XKB_KEY_End: case XKB_KEY_KP_End: return 0x23;
    case XKB_KEY_Home: case XKB_KEY_KP_Home: return 0x24;
    case XKB_KEY_Left: case XKB_KEY_KP_Left: return 0x25;
    case XKB_KEY_Up: case XKB_KEY_KP_Up: return 0x26;
    case XKB_KEY_Right: case XKB_KEY_KP_Right: return 0x27;
    case XKB_KEY_Down: case XKB_KEY_KP_Down: return 0x28;
    case XKB_KEY_Print: return 0x2C;
    case XKB_KEY_Insert: case XKB_KEY_KP_Insert: return 0x2D;
    case XKB_KEY_Delete: case XKB_KEY_KP_Delete: return 0x2E;
    case XKB_KEY_Super_L: return 0x5B;
    case XKB_KEY_Super_R: return 0x5C;
    case XKB_KEY_Menu: return 0x5D;
    case XKB_KEY_KP_Multiply: return 0x6A;
    case XKB_KEY_KP_Add: return 0x6B;
    case XKB_KEY_KP_Separator: return 0x6C;
    case XKB_KEY_KP_Subtract: return 0x6D;
    case XKB_KEY_KP_Decimal: return 0x6E;
    case XKB_KEY_KP_Divide: return 0x6F;
    case XKB_KEY_Num_Lock: return 0x90;
    case XKB_KEY_Scroll_Lock: return 0x91;
    case XKB_KEY_semicolon: return 0xBA;
    case XKB_KEY_equal: return 0xBB;
    case XKB_KEY_comma: return 0xBC;
    case XKB_KEY_minus: return 0xBD;
    case XKB_KEY_period: return 0xBE;
    case XKB_KEY_slash: return 0xBF;
    case XKB_KEY_grave: return 0xC0;
    case XKB_KEY_bracketleft: return 0xDB;
    case XKB_KEY_backslash: return 0xDC;
    case XKB_KEY_bracketright: return 0xDD;
    case XKB_KEY_apostrophe: return 0xDE;
    case XKB_KEY_less: return 0xE2;
    default: return 0;
  }
}

}  // namespace platform::display::x11
