/*
 * Registers the window classes of the built-in button and progress bar controls, the popup menu
 * and the message box dialog, each taken from its own class function.
 */
#include "user/controls/SystemClasses.h"

#include "user/controls/Button.h"
#include "user/controls/ProgressBar.h"
#include "user/menu/MenuTracker.h"
#include "user/msgbox/MessageBoxDialog.h"

namespace platform::user::controls {

void SystemClasses::registerAll(ClassRegistry& registry) {
  registry.add(Button::windowClass());
  registry.add(ProgressBar::windowClass());
  registry.add(menu::popupMenuClass());
  registry.add(msgbox::MessageBoxDialog::windowClass());
}

}  // namespace platform::user::controls
