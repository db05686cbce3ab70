// The three xcb-cursor functions the display calls, defined here with the library's own signatures and
// forwarded to libxcb-cursor.so.0, which the first cursor loads: a window appears before any cursor is
// set, so the library (and the render and image libraries it needs) stays out of the start. Without
// the library no context can be made, and the display leaves its windows with the server's default
// cursor, as it does when the cursor theme lacks a shape.

#include <xcb/xcb_cursor.h>

#include "loader/LazyLibraries.h"

namespace {

template <typename Function>
Function* real(const char* name) {
  return platform::loader::libxcbCursor().function<Function>(name);
}

}  // namespace

extern "C" {

int xcb_cursor_context_new(xcb_connection_t* conn, xcb_screen_t* screen, xcb_cursor_context_t** ctx) {
  static auto* f = real<decltype(xcb_cursor_context_new)>("xcb_cursor_context_new");
  if (f) return f(conn, screen, ctx);
  *ctx = nullptr;
  return -1;
}

xcb_cursor_t xcb_cursor_load_cursor(xcb_cursor_context_t* ctx, const char* name) {
  static auto* f = real<decltype(xcb_cursor_load_cursor)>("xcb_cursor_load_cursor");
  return f ? f(ctx, name) : xcb_cursor_t{XCB_CURSOR_NONE};
}

void xcb_cursor_context_free(xcb_cursor_context_t* ctx) {
  static auto* f = real<decltype(xcb_cursor_context_free)>("xcb_cursor_context_free");
  if (f) f(ctx);
}

}  // extern "C"
