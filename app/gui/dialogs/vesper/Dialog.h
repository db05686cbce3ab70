// The controller of the main window: the one listener of its buttons, menu bar, link and frame. It
// tells its sources apart by pointer and carries out what the user chose: a power action, a window
// option of the View menu, another language, a web page or the version information box. It owns
// nothing of the window; it only keeps references to the components it must recognise or change, and
// owns the version information box once it has been opened.
#pragma once

#include <cstdint>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"
#include "gui/events/IEventListener.h"

namespace s::app::win {
class AppWindow;
}
namespace s::map {
class IMappedData;
}
namespace s::lang {
class Localizer;
}
namespace s::gui::drawer {
class Skinner;
}
namespace s::gui::dialogs {
class About3;
}
namespace s::gui::win {
class Window;
class MenuEx;
class PopupMenu;
class Box;
class StatusBar;
class Label;
class Button;
}  // namespace s::gui::win

namespace s::system::gui::dialogs::vesper {

class Dialog final : public s::gui::events::IEventListener, public s::base::IObject, public s::thread::IPoolable {
  S_CLASS_NAME(u"s_system_gui_dialogs_vesper_Dialog")
  S_POOLED(Dialog)

 public:
  // Command ids of the menus; the Language items carry the pack indices 0 ... n-1 and n.
  static constexpr int32_t kKeepOnTop = 100;
  static constexpr int32_t kEasyDrag = 120;
  static constexpr int32_t kCloseByWheelClick = 125;
  static constexpr int32_t kVersionInformation = 10000;
  static constexpr int32_t kSoftwarePage = 10100;
  static constexpr int32_t kTellDevelopers = 10200;
  static constexpr int32_t kMoreSoftware = 10900;
  static constexpr int32_t kWorkplace = 10950;

  Dialog() = default;
  ~Dialog() override = default;
  void reset() override;

  // Keeps the main-window record and what the window needs of it: the application's settings, the
  // record's localizer (the application's when it has none) and its skin manager.
  void bind(s::app::win::AppWindow* record);
  int32_t onEvent(s::base::IObject* source, int32_t type) override;

  s::app::win::AppWindow* getRecord() const { return record; }
  s::map::IMappedData* getSettings() const { return settings; }
  s::lang::Localizer* getLocalizer() const { return localizer; }
  s::gui::drawer::Skinner* getSkinner() const { return skinner; }
  bool isClosing() const { return closing; }
  // The version information box and its record "AboutWindow", made at the first showing and kept.
  s::gui::dialogs::About3* getVersionBox() const { return versionBox; }
  s::app::win::AppWindow* getVersionRecord() const { return versionRecord; }

  // The components, filled while the main window is built.
  s::gui::win::Window* window = nullptr;
  s::gui::win::MenuEx* menuBar = nullptr;
  s::gui::win::PopupMenu* languageMenu = nullptr;
  s::gui::win::Box* buttonBox = nullptr;
  s::gui::win::StatusBar* statusBar = nullptr;
  s::gui::win::Label* statusText = nullptr;
  s::gui::win::Label* siteLink = nullptr;
  s::gui::win::Button* standByButton = nullptr;
  s::gui::win::Button* hibernateButton = nullptr;
  s::gui::win::Button* logOffButton = nullptr;
  s::gui::win::Button* rebootButton = nullptr;
  s::gui::win::Button* shutDownButton = nullptr;

 private:
  void runMenuCommand(int32_t command);
  void switchLanguage(uint32_t index);
  // Toggles the check mark of a View item and answers the new state; the menu, not the window, says
  // what the state was.
  bool toggleMark(int32_t command);
  void openPage(int32_t textId);
  void openVersionBox();

  s::app::win::AppWindow* record = nullptr;
  s::map::IMappedData* settings = nullptr;
  s::lang::Localizer* localizer = nullptr;
  s::gui::drawer::Skinner* skinner = nullptr;
  bool closing = false;
  s::gui::dialogs::About3* versionBox = nullptr;
  s::app::win::AppWindow* versionRecord = nullptr;
};

}  // namespace s::system::gui::dialogs::vesper
