// Hot keys and clipboard notifications on a private Xvfb with openbox: a registered combination
// pressed with xdotool reaches its window as WM_HOTKEY, with and without Num Lock and Caps Lock on;
// a combination another X client has grabbed is refused; a new owner of the CLIPBOARD selection starts
// WM_DRAWCLIPBOARD at the head of the viewer chain.
#include "platform/controls/UiSupport.h"
#include "support/XvfbServer.h"

#include <win/error.h>
#include <win/hotkey.h>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace {

bool pumpUntil(const std::function<bool()>& condition) {
  return uisupport::waitFor([&] {
    uisupport::pump();
    return condition();
  });
}

// Another X client: grabs a key on the root window, or takes the clipboard.
class OtherClient {
 public:
  OtherClient() {
    int screen = 0;
    connection_ = xcb_connect(nullptr, &screen);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    for (int i = 0; i < screen && it.rem; ++i) xcb_screen_next(&it);
    root_ = it.data->root;
  }
  ~OtherClient() { xcb_disconnect(connection_); }
  // Grabs the key of keysym with the modifier mask, as a desktop's own shortcut would.
  bool grab(xcb_keysym_t keysym, uint16_t modifiers) {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    auto* map = xcb_get_keyboard_mapping_reply(
        connection_,
        xcb_get_keyboard_mapping(connection_, setup->min_keycode,
                                 static_cast<uint8_t>(setup->max_keycode - setup->min_keycode + 1)),
        nullptr);
    if (!map) return false;
    xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map);
    int length = xcb_get_keyboard_mapping_keysyms_length(map);
    bool done = false;
    for (int i = 0; i < length; i += map->keysyms_per_keycode)
      if (syms[i] == keysym) {
        auto code = static_cast<xcb_keycode_t>(setup->min_keycode + i / map->keysyms_per_keycode);
        done = !xcb_request_check(connection_, xcb_grab_key_checked(connection_, 1, root_, modifiers, code,
                                                                     XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        break;
      }
    std::free(map);
    return done;
  }
  void takeClipboard() {
    xcb_window_t window = xcb_generate_id(connection_);
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    auto* atom = xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, 9, "CLIPBOARD"), nullptr);
    xcb_set_selection_owner(connection_, window, atom->atom, XCB_CURRENT_TIME);
    std::free(atom);
    xcb_flush(connection_);
  }

 private:
  xcb_connection_t* connection_ = nullptr;
  xcb_window_t root_ = 0;
};

TEST(X11SessionTest, HotKeysAndClipboardChangesComeFromTheXServer) {
  XvfbServer x(XvfbServer::Openbox);
  ASSERT_TRUE(x.ready()) << x.problem();
  setenv("VESPER_DISPLAY", "x11", 1);
  uisupport::Recorder recorder;
  HWND window = recorder.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 200, 120);
  ASSERT_NE(window, nullptr);

  ASSERT_TRUE(RegisterHotKey(window, 7, MOD_CONTROL | MOD_ALT, 'K'));
  x.run("xdotool key ctrl+alt+k");
  ASSERT_TRUE(pumpUntil([&] { return recorder.entries(WM_HOTKEY).size() == 1; }));
  EXPECT_EQ(recorder.entries(WM_HOTKEY)[0].wParam, 7u);
  EXPECT_EQ(recorder.entries(WM_HOTKEY)[0].lParam, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'K'));
  // The lock keys do not stand in the way.
  x.run("xdotool key Num_Lock ctrl+alt+k Num_Lock");
  x.run("xdotool key Caps_Lock ctrl+alt+k Caps_Lock");
  ASSERT_TRUE(pumpUntil([&] { return recorder.entries(WM_HOTKEY).size() == 3; }));
  ASSERT_TRUE(UnregisterHotKey(window, 7));
  x.run("xdotool key ctrl+alt+k");
  pumpUntil([] { return false; });
  EXPECT_EQ(recorder.entries(WM_HOTKEY).size(), 3u);

  // A combination another client holds.
  OtherClient other;
  ASSERT_TRUE(other.grab('h', XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT));
  SetLastError(0);
  EXPECT_FALSE(RegisterHotKey(window, 8, MOD_CONTROL | MOD_SHIFT, 'H'));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED));
  EXPECT_TRUE(RegisterHotKey(window, 8, MOD_CONTROL | MOD_SHIFT, 'J'));
  EXPECT_TRUE(UnregisterHotKey(window, 8));

  // The clipboard: the viewer hears once when it joins, and again when another client takes it.
  EXPECT_EQ(SetClipboardViewer(window), nullptr);
  ASSERT_EQ(recorder.entries(WM_DRAWCLIPBOARD).size(), 1u);
  other.takeClipboard();
  ASSERT_TRUE(pumpUntil([&] { return recorder.entries(WM_DRAWCLIPBOARD).size() == 2; }));
  ChangeClipboardChain(window, nullptr);
  DestroyWindow(window);
}

}  // namespace
