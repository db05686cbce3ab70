// Window mode: a start without arguments wakes a running copy instead of starting twice, refuses
// systems the window was not made for, opens the product page after a silent installation, and then
// shows the main window and waits until it is closed. Without a display the window could be neither
// seen nor closed, so the start says so and ends instead of waiting for ever.
#pragma once

namespace s::app::win {
class AppBase;
class AppWindow;
}  // namespace s::app::win

namespace s::system::vesper {

extern const char16_t kUnsupportedSystemText[];
extern const char16_t kNoDisplayText[];

// False when the window could not be shown at all (there is no display).
bool runWindowMode(s::app::win::AppBase* application, s::app::win::AppWindow* mainWindowRecord);

}  // namespace s::system::vesper
