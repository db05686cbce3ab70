/*
 * Turns the main window's events into actions. onEvent finds the source by comparing its address
 * with each component reference, then runs a power action, a menu command or a page opening. Menu
 * commands are routed by number: language indices first, then the translation item, then the fixed
 * View and About ids. bind and the window builder must fill the references before any event
 * arrives, since every action goes through them.
 */
#include "gui/dialogs/vesper/Dialog.h"

#include <win/shellapi.h>
#include <win/user.h>

#include "app/win/AppBase.h"
#include "app/win/AppWindow.h"
#include "base/thread/EasyPooler.h"
#include "gui/dialogs/About3.h"
#include "gui/drawer/Skinner.h"
#include "gui/win/Button.h"
#include "gui/win/Label.h"
#include "gui/win/MenuEx.h"
#include "gui/win/PopupMenu.h"
#include "gui/win/Window.h"
#include "lang/LangPack.h"
#include "lang/Localizer.h"
#include "power/PowerActions.h"

namespace s::system::gui::dialogs::vesper {

using s::app::IAppWindow;

S_POOLED_IMPL(Dialog, ::s::thread::EasyPooler::kDefaultLimit)

namespace {

// Localizer text ids; the text of each is the address that openPage hands to the shell.
constexpr int32_t kHomePage = 101000;
constexpr int32_t kMoreSoftwarePage = 108000;
constexpr int32_t kWorkplacePage = 108200;
constexpr int32_t kTranslationPage = 108500;
constexpr int32_t kVersionBoxWidth = 340;
constexpr int32_t kVersionBoxHeight = 285;

// A component not built yet is null and never matches, so such an event falls through every
// branch.
template <typename T>
bool is(s::base::IObject* source, T* component) {
  return component && source == static_cast<s::base::IObject*>(component);
}

}  // namespace

// Only the version box and its record are owned and released; every other pointer is a reference
// and is just cleared.
void Dialog::reset() {
  // The box first: it goes back with its window, then the record that lent it settings and skins.
  if (versionBox) versionBox->release();
  versionBox = nullptr;
  if (versionRecord) versionRecord->release();
  versionRecord = nullptr;
  record = nullptr;
  settings = nullptr;
  localizer = nullptr;
  skinner = nullptr;
  closing = false;
  window = nullptr;
  menuBar = nullptr;
  languageMenu = nullptr;
  buttonBox = nullptr;
  statusBar = nullptr;
  statusText = nullptr;
  siteLink = nullptr;
  standByButton = hibernateButton = logOffButton = rebootButton = shutDownButton = nullptr;
}

// Every lookup is guarded, so a null record leaves all four references null instead of failing.
void Dialog::bind(s::app::win::AppWindow* mainRecord) {
  record = mainRecord;
  settings = record && record->getApplication() ? record->getApplication()->getSettings() : nullptr;
  localizer = record ? record->getLocalizer() : nullptr;
  skinner = record ? record->getSkinner() : nullptr;
}

// Always answers 0. The window is matched twice, for close first and for the user message last.
int32_t Dialog::onEvent(s::base::IObject* source, int32_t type) {
  if (!source) return 0;
  if (is(source, window) && type == s::gui::IWindow::kClose) {
    closing = true;
    // The window keeps its own record; its placement goes there the same way as on any hiding.
    window->savePlacement(false);
  } else if (is(source, menuBar)) {
    runMenuCommand(menuBar->getSelectedCommand());
  } else if (is(source, siteLink)) {
    openPage(kHomePage);
  } else if (is(source, standByButton)) {
    s::system::vesper::standBy();
  } else if (is(source, hibernateButton)) {
    s::system::vesper::hibernate();
  } else if (is(source, logOffButton)) {
    s::system::vesper::logOff();
  } else if (is(source, rebootButton)) {
    s::system::vesper::reboot();
  } else if (is(source, shutDownButton)) {
    s::system::vesper::shutDown();
  } else if (is(source, window) && type == s::gui::IWindow::kUserMessage) {
    window->getUserMessageValue1();
  }
  return 0;
}

// Example with three packs: commands 0 to 2 switch language, 3 opens the translation page, and 100
// reaches the switch as Keep on Top; any other id is ignored.
void Dialog::runMenuCommand(int32_t command) {
  const uint32_t packs = localizer ? localizer->packCount() : 0;
  if (command >= 0 && static_cast<uint32_t>(command) < packs) {
    switchLanguage(static_cast<uint32_t>(command));
    return;
  }
  if (command >= 0 && static_cast<uint32_t>(command) == packs) {
    openPage(kTranslationPage);
    return;
  }
  // The product's own pages are text ids offset from the record's text base.
  const int32_t textBase = record ? record->getTextBase() : 500000;
  switch (command) {
    case kKeepOnTop: {
      // The menu's new check mark decides the state; window and record are set to match it.
      bool on = toggleMark(command);
      window->setKeepOnTop(on);
      if (record) record->setKeepOnTop(on);
      break;
    }
    case kEasyDrag: {
      bool on = toggleMark(command);
      window->setEasyDrag(on);
      if (record) record->setEasyDrag(on);
      break;
    }
    case kCloseByWheelClick: {
      const char16_t* action = toggleMark(command) ? IAppWindow::kClose : IAppWindow::kDoNothing;
      window->setOnMClick(action);
      if (record) record->setOnMClick(action);
      break;
    }
    case kVersionInformation:
      openVersionBox();
      break;
    case kSoftwarePage:
      openPage(textBase + 3);
      break;
    case kTellDevelopers:
      openPage(textBase + 4);
      break;
    case kMoreSoftware:
      openPage(kMoreSoftwarePage);
      break;
    case kWorkplace:
      openPage(kWorkplacePage);
      break;
    default:
      break;
  }
}

bool Dialog::toggleMark(int32_t command) {
  bool on = !menuBar->isChecked(command);
  menuBar->setChecked(command, on);
  return on;
}

// runMenuCommand calls this only with an index below the pack count; the stored setting is the
// pack's English name.
void Dialog::switchLanguage(uint32_t index) {
  // The localizer tells its listeners only of a real change; the choice is saved either way.
  localizer->selectByIndex(index);
  if (s::lang::LangPack* pack = localizer->getCurrent()) {
    if (record && record->getApplication())
      record->getApplication()->setLanguageSetting(pack->getEngName()->getText());
  }
  if (languageMenu) languageMenu->checkRadioByCommand(static_cast<int32_t>(index));
}

// The id is looked up in the current language, so each pack can give its own address.
void Dialog::openPage(int32_t textId) {
  if (!localizer) return;
  SHELLEXECUTEINFOW info = {};
  info.cbSize = sizeof info;
  info.lpVerb = u"open";
  info.lpFile = localizer->text(textId);
  info.lpParameters = u"";
  info.nShow = SW_SHOW;
  // An empty address or a missing browser fails without a word.
  ShellExecuteExW(&info);
}

// Built on first use and kept, so later calls reopen the same box over the main window; when a
// step of the building fails, nothing is shown and the next call tries again.
void Dialog::openVersionBox() {
  if (!versionBox) {
    if (!record || !record->getApplication()) return;
    s::app::IAppBase* application = record->getApplication();
    // The box has a skin manager of its own, kept by its record, in the "Classic LG" theme by default.
    s::gui::drawer::Skinner* boxSkinner = s::gui::drawer::Skinner::createSkinner();
    versionRecord = s::app::win::AppWindow::acquire();
    if (!versionRecord) return;
    versionRecord->bind(application, u"AboutWindow", application->getSoftwareType(), kVersionBoxWidth,
                        kVersionBoxHeight, true, IAppWindow::kClose, boxSkinner, u"Classic LG");
    versionBox = s::gui::dialogs::About3::bind(versionRecord);
    if (!versionBox) return;
  }
  versionBox->open(window);
}

}  // namespace s::system::gui::dialogs::vesper
