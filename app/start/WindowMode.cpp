#include "start/WindowMode.h"

#include "app/win/AppBase.h"
#include "app/win/AppWindow.h"
#include "gui/dialogs/vesper/Dialog.h"
#include "gui/dialogs/vesper/MainWindow.h"
#include "gui/win/Window.h"
#include "power/SystemVersion.h"
#include "power/InformationBox.h"

namespace s::system::vesper {

const char16_t kUnsupportedSystemText[] =
    u"This Operating System is currently not supported by this Application. We are sorry for the "
    u"inconvenience.";

void runWindowMode(s::app::win::AppBase* application, s::app::win::AppWindow* mainWindowRecord) {
  // A copy that is already running is brought to the front; this one ends without a word.
  if (application->notifyRunningInstance(true, false, true)) return;
  if (!isWindowsXp() && !isWindowsServer2003()) {
    showInformationBox(kUnsupportedSystemText);
    return;
  }
  application->openPageAfterSilentInstall();
  using s::system::gui::dialogs::vesper::Dialog;
  Dialog* controller = Dialog::acquire();
  if (!controller) return;
  controller->bind(mainWindowRecord);
  s::system::gui::dialogs::vesper::buildMainWindow(controller);
  s::gui::win::Window* window = controller->window;
  // The controller first: its version box still refers to the window.
  controller->release();
  if (window) window->release();
}

}  // namespace s::system::vesper
