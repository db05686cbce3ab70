/*
 * Keeps a window's record tied to the application object. Its values live in the application's
 * settings store, under keys made of the window's name, a backslash and a word, and its texts come
 * from the application's localizer. The skin belongs to the window only when bind is given a skin
 * manager other than the application's shared one; otherwise the skin setting goes through the
 * application. Until bind sets the application, store answers null and text answers the empty
 * text.
 */
#include "app/win/AppWindow.h"

#include "app/IAppBase.h"
#include "base/thread/EasyPooler.h"
#include "gui/drawer/Skinner.h"
#include "lang/Localizer.h"
#include "map/IMappedData.h"

namespace s::app::win {

S_POOLED_IMPL(AppWindow, s::thread::EasyPooler::kDefaultLimit)

AppWindow::AppWindow() { reset(); }

AppWindow::~AppWindow() { reset(); }

// The localizer is released whenever one is set, but the skin manager only when the window owns
// it, because a shared one stays with the application.
void AppWindow::reset() {
  readBuffer.freeMemory();
  keyBuffer.freeMemory();
  application = nullptr;
  name.freeMemory();
  softwareType = u"Freeware";
  textBase = kTextBase;
  if (localizer) localizer->release();
  localizer = nullptr;
  if (skinner && ownsSkinner) skinner->release();
  skinner = nullptr;
  ownsSkinner = false;
  defaultSkin.freeMemory();
  defaultWidth = 500;
  defaultHeight = 500;
  defaultEasyDrag = true;
  defaultMaximized = false;
  defaultKeepOnTop = false;
  mouseWheelClickAction = kClose;
}

s::map::IMappedData* AppWindow::store() const { return application ? application->getSettings() : nullptr; }

const char16_t* AppWindow::text(int32_t id) const {
  s::lang::Localizer* source = application ? application->getLocalizer() : nullptr;
  return source ? source->text(id) : u"";
}

// Both calls share keyBuffer, so a returned key lasts only until the next call; name "Main" and
// word "Skin" give "Main\Skin".
const char16_t* AppWindow::composeKey(const char16_t* word) {
  keyBuffer.setStr(&name);
  keyBuffer.appendChar(u'\\');
  keyBuffer.appendText(word);
  return keyBuffer.getText();
}

s::lang::Localizer* AppWindow::getLocalizer() const {
  if (localizer) return localizer;
  return application ? application->getLocalizer() : nullptr;
}

// The answer lives in readBuffer and is overwritten by the next call.
const char16_t* AppWindow::getSkin() {
  if (!ownsSkinner || !skinner) return application ? application->getSkinSetting() : u"";
  s::map::IMappedData* settings = store();
  if (!settings) return defaultSkin.getText();
  const char16_t* stored = settings->getString(composeKey(u"Skin"), u"", defaultSkin.getText(), nullptr, false);
  // A name the record's own skin manager does not know gives the default.
  int32_t index = -1;
  readBuffer.setText(skinner->findSkin(stored, &index) ? stored : defaultSkin.getText());
  return readBuffer.getText();
}

void AppWindow::setSkin(const char16_t* skin) {
  if (!ownsSkinner || !skinner) {
    if (application) application->setSkinSetting(skin);
    return;
  }
  if (s::map::IMappedData* settings = store()) settings->setString(composeKey(u"Skin"), u"", skin);
}

void AppWindow::writeIdentification() {
  s::map::IMappedData* settings = store();
  if (!settings) return;
  settings->setString(composeKey(u"SoftwareType"), u"", softwareType);
  settings->setString(composeKey(u"SoftwareID"), u"", text(kProductKeyText));
  settings->setString(composeKey(u"Version"), u"", text(textBase + 10));
}

void AppWindow::bind(IAppBase* app, const char16_t* windowName, const char16_t* type, int32_t width,
                     int32_t height, bool keepOnTop, const char16_t* defaultAction,
                     s::gui::drawer::Skinner* windowSkinner, const char16_t* skinName) {
  application = app;
  name.setText(windowName);
  softwareType = type ? type : u"Freeware";
  textBase = kTextBase;
  skinner = windowSkinner;
  s::gui::drawer::Skinner* shared = app ? app->getSkinner() : nullptr;
  // A null manager against a non-null shared one still counts as owned, which is why getSkin and
  // setSkin also test skinner.
  ownsSkinner = windowSkinner != shared;
  // A shared skin manager would give its current skin as the default; this program has none.
  defaultSkin.clear();
  if (ownsSkinner && skinName) defaultSkin.setText(skinName);
  defaultWidth = width;
  defaultHeight = height;
  defaultKeepOnTop = keepOnTop;
  mouseWheelClickAction = actionOf(defaultAction);
  defaultEasyDrag = true;
  defaultMaximized = false;

  s::map::IMappedData* settings = store();
  // Auto-save is held off while the identification is written and the stored values are read, then
  // put back as it was.
  bool autoSave = settings && settings->getAutoSave();
  if (settings) settings->setAutoSave(false);
  writeIdentification();
  if (localizer && app) localizer->selectByName(app->getLanguageSetting());
  mouseWheelClickAction = getOnMClick();
  if (ownsSkinner && skinner) skinner->selectSkin(getSkin());
  if (settings) settings->setAutoSave(autoSave);
}

}  // namespace s::app::win
