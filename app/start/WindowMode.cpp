#include "start/WindowMode.h"

#include <win/user.h>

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

const char16_t kNoDisplayText[] =
    u"Vesper cannot show its window: no display is open. Start it on the desktop, or use a switch: "
    u"-suspend, -hibernate, -logoff, -reboot or -shutdown.";

bool runWindowMode(s::app::win::AppBase* application, s::app::win::AppWindow* mainWindowRecord) {
  // A copy that is already running is brought to the front; this one ends without a word.
  if (application->notifyRunningInstance(true, false, true)) return true;
  if (!isWindowsXp() && !isWindowsServer2003()) {
    showInformationBox(kUnsupportedSystemText);
    return true;
  }
  // Where no desktop takes input the window could be neither seen nor closed.
  HDESK desktop = OpenInputDesktop(0, FALSE, DESKTOP_READOBJECTS);
  if (!desktop) {
    showInformationBox(kNoDisplayText);
    return false;
  }
  CloseDesktop(desktop);
  application->openPageAfterSilentInstall();
  using s::system::gui::dialogs::vesper::Dialog;
  Dialog* controller = Dialog::acquire();
  if (!controller) return true;
  controller->bind(mainWindowRecord);
  s::system::gui::dialogs::vesper::buildMainWindow(controller);
  s::gui::win::Window* window = controller->window;
  // The controller first: its version box still refers to the window.
  controller->release();
  if (window) window->release();
  return true;
}

}  // namespace s::system::vesper
