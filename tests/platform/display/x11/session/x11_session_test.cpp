// The session's services on a private Xvfb with openbox: EnumWindows lists two processes' windows in
// the window manager's stacking order; a registered hot key pressed with xdotool reaches its window
// as WM_HOTKEY, with and without Num Lock and Caps Lock on, and a combination another X client has
// grabbed is refused; a new owner of the CLIPBOARD selection starts WM_DRAWCLIPBOARD at the head of the
// viewer chain; the tray icon docks in trayer's XEmbed tray and its clicks come back.
#include "platform/support/UiSupport.h"
#include "platform/session/WindowProcess.h"
#include "platform/session/WindowProcessRole.h"
#include "support/Trayer.h"
#include "support/XvfbServer.h"
#include "display/x11/X11Stacking.h"

#include <win/error.h>
#include <win/hotkey.h>
#include <win/shellapi.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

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

// One server for the whole test program: the process opens its display once.
class XvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // A window process started by a test uses the test's server.
    if (getenv("VESPER_SESSION_TEST_ROLE")) return;
    server = new XvfbServer(XvfbServer::Openbox);
    setenv("VESPER_DISPLAY", "x11", 1);
  }
  void TearDown() override { delete server; }
  static inline XvfbServer* server = nullptr;
};

const auto* environment = ::testing::AddGlobalTestEnvironment(new XvfbEnvironment);

// A shown window of the test on the shared server.
class X11SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(x.ready()) << x.problem();
    window = recorder.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 200, 120);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override { DestroyWindow(window); }
  XvfbServer& x = *XvfbEnvironment::server;
  uisupport::Recorder recorder;
  HWND window = nullptr;
};

TEST_F(X11SessionTest, EnumWindowsListsEveryProcesssWindowsInTheStackingOrder) {
  HWND mine = window;
  sessiontest::WindowProcess other("Stacked", "", "x11");
  std::string ready = other.waitForLine("ready ");
  ASSERT_FALSE(ready.empty()) << other.log();
  HWND theirs = reinterpret_cast<HWND>(static_cast<uintptr_t>(std::stoull(ready.substr(6))));
  auto order = [] {
    std::vector<HWND> found;
    EnumWindows(
        [](HWND h, LPARAM p) -> BOOL {
          reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
  };
  // The other process's window came last, so it is on top; raised, the own one is.
  // What the test saw and what the window manager stacks, for a failure.
  auto seen = [&] {
    return ::testing::PrintToString(order()) + " " + x.run("xprop -root _NET_CLIENT_LIST_STACKING");
  };
  ASSERT_TRUE(pumpUntil([&] { return order() == std::vector<HWND>{theirs, mine}; })) << seen();
  // The user clicks on the own window: the window manager raises it.
  x.run("xdotool windowactivate --sync " + std::to_string(platform::display::x11::X11Stacking::nativeWindowOf(reinterpret_cast<uintptr_t>(mine))));
  ASSERT_TRUE(pumpUntil([&] { return order() == std::vector<HWND>{mine, theirs}; })) << seen();
}

TEST_F(X11SessionTest, HotKeysAndClipboardChangesComeFromTheXServer) {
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
}

// trayer as the panel: the icon docks in its XEmbed tray, and a click on it comes back to the window.
TEST_F(X11SessionTest, TheIconDocksInTheXEmbedTrayAndItsClicksReachTheWindow) {
  setenv("VESPER_TRAY", "xembed", 1);
  testsupport::Trayer trayer("left");
  ASSERT_TRUE(trayer.started());
  ASSERT_TRUE(uisupport::waitFor([&] { return x.run("xprop -root _NET_SUPPORTING_WM_CHECK") != "" &&
                                              x.run("xdotool search --classname trayer") != ""; }));
  // The tray owns its selection a moment after its window appears.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = window;
  data.uFlags = NIF_MESSAGE | NIF_TIP;
  data.uCallbackMessage = WM_USER + 2;
  ASSERT_TRUE(uisupport::waitFor([&] { return Shell_NotifyIconW(NIM_ADD, &data) != FALSE; }));
  std::string icon;
  // One id: a search made while the tray reparents the icon can list it twice.
  ASSERT_TRUE(uisupport::waitFor(
      [&] { return !(icon = x.run("xdotool search --classname vesper-tray | head -1")).empty(); }));
  // Docked: the tray is its parent now, and it is shown.
  ASSERT_TRUE(uisupport::waitFor([&] { return x.run("xwininfo -id " + icon).find("IsViewable") != std::string::npos; }));
  x.run("xdotool mousemove --window " + icon + " 5 5 click 1");
  ASSERT_TRUE(pumpUntil([&] { return recorder.entries(WM_USER + 2).size() >= 2; }))
      << x.run("xwininfo -id " + icon);
  auto clicks = recorder.entries(WM_USER + 2);
  EXPECT_EQ(clicks[0].lParam, WM_LBUTTONDOWN);
  EXPECT_EQ(clicks[1].lParam, WM_LBUTTONUP);
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  EXPECT_TRUE(uisupport::waitFor([&] { return x.run("xdotool search --classname vesper-tray").empty(); }));
}

}  // namespace
