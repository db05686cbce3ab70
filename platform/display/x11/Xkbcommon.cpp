// The xkbcommon functions the keyboard calls, defined here with the libraries' own signatures and
// forwarded to libxkbcommon.so.0 and libxkbcommon-x11.so.0, which the first key loads: the keymap is
// fetched with the first key anyway (X11Keyboard), and a window appears before anyone types. Without
// the libraries no context can be made, so the keyboard has no keymap: key events then carry no
// virtual key and no text and reach no window, as with a server that lacks XKB.

#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include "loader/LazyLibraries.h"

namespace {

template <typename Function>
Function* real(const char* name) {
  return platform::loader::libxkbcommon().function<Function>(name);
}

template <typename Function>
Function* realX11(const char* name) {
  return platform::loader::libxkbcommonX11().function<Function>(name);
}

}  // namespace

extern "C" {

xkb_context* xkb_context_new(enum xkb_context_flags flags) {
  static auto* f = real<decltype(xkb_context_new)>("xkb_context_new");
  return f ? f(flags) : nullptr;
}

void xkb_context_unref(xkb_context* context) {
  static auto* f = real<decltype(xkb_context_unref)>("xkb_context_unref");
  if (f) f(context);
}

void xkb_keymap_unref(xkb_keymap* keymap) {
  static auto* f = real<decltype(xkb_keymap_unref)>("xkb_keymap_unref");
  if (f) f(keymap);
}

int xkb_keymap_key_get_syms_by_level(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t layout,
                                     xkb_level_index_t level, const xkb_keysym_t** syms_out) {
  static auto* f = real<decltype(xkb_keymap_key_get_syms_by_level)>("xkb_keymap_key_get_syms_by_level");
  if (f) return f(keymap, key, layout, level, syms_out);
  *syms_out = nullptr;
  return 0;
}

void xkb_state_unref(xkb_state* state) {
  static auto* f = real<decltype(xkb_state_unref)>("xkb_state_unref");
  if (f) f(state);
}

enum xkb_state_component xkb_state_update_mask(xkb_state* state, xkb_mod_mask_t depressed_mods,
                                               xkb_mod_mask_t latched_mods, xkb_mod_mask_t locked_mods,
                                               xkb_layout_index_t depressed_layout,
                                               xkb_layout_index_t latched_layout,
                                               xkb_layout_index_t locked_layout) {
  static auto* f = real<decltype(xkb_state_update_mask)>("xkb_state_update_mask");
  if (f) return f(state, depressed_mods, latched_mods, locked_mods, depressed_layout, latched_layout, locked_layout);
  return static_cast<xkb_state_component>(0);
}

xkb_layout_index_t xkb_state_key_get_layout(xkb_state* state, xkb_keycode_t key) {
  static auto* f = real<decltype(xkb_state_key_get_layout)>("xkb_state_key_get_layout");
  return f ? f(state, key) : XKB_LAYOUT_INVALID;
}

int xkb_state_key_get_utf8(xkb_state* state, xkb_keycode_t key, char* buffer, size_t size) {
  static auto* f = real<decltype(xkb_state_key_get_utf8)>("xkb_state_key_get_utf8");
  if (f) return f(state, key, buffer, size);
  if (size > 0) buffer[0] = '\0';
  return 0;
}

int32_t xkb_x11_get_core_keyboard_device_id(xcb_connection_t* connection) {
  static auto* f = realX11<decltype(xkb_x11_get_core_keyboard_device_id)>("xkb_x11_get_core_keyboard_device_id");
  return f ? f(connection) : -1;
}

xkb_keymap* xkb_x11_keymap_new_from_device(xkb_context* context, xcb_connection_t* connection, int32_t device_id,
                                           enum xkb_keymap_compile_flags flags) {
  static auto* f = realX11<decltype(xkb_x11_keymap_new_from_device)>("xkb_x11_keymap_new_from_device");
  return f ? f(context, connection, device_id, flags) : nullptr;
}

xkb_state* xkb_x11_state_new_from_device(xkb_keymap* keymap, xcb_connection_t* connection, int32_t device_id) {
  static auto* f = realX11<decltype(xkb_x11_state_new_from_device)>("xkb_x11_state_new_from_device");
  return f ? f(keymap, connection, device_id) : nullptr;
}

}  // extern "C"
