// Puts a window record's choices on a window: the product title, the icons, the language pack, the
// skin manager, Easy Drag, Keep on Top, the mouse-wheel click action and the saved placement. The
// toolkit's window does not take a record yet, so the main window gets them here, one by one.
#pragma once

namespace s::app::win {
class AppWindow;
}
namespace s::gui::win {
class Window;
}

namespace s::system::gui::dialogs::vesper {

void applyRecordOptions(s::gui::win::Window* window, s::app::win::AppWindow* record);

}  // namespace s::system::gui::dialogs::vesper
