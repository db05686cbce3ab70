// A menu bar drawn by the toolkit itself (not the system's menu bar): a component whose entries open
// pop-up menus below them or report a command, painted and measured by a menu drawer. The operation
// order below is the slot order after the component's.
#pragma once

#include <cstdint>

#include "gui/IComponent.h"

namespace s::gui::drawer {
class IMenu;
}
namespace s::gui::menuitem {
class MenuItem;
}

namespace s::gui {

class IPopupMenu;

class IMenuEx : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IMenuEx";
  // Event codes raised with the bar as source: a command was chosen (to the command listeners), the
  // captions were reloaded (to the caption listeners), a popup is about to open (to the open ones).
  static constexpr int32_t kCommand = 0;
  static constexpr int32_t kCaptionsReloaded = 0;
  static constexpr int32_t kOpening = 1;

  virtual void setSizeCode(int32_t code) = 0;
  virtual void setBold(bool on) = 0;
  virtual void setUnderline(bool on) = 0;
  virtual void setPercentWidth(int32_t percent) = 0;
  virtual void setPercentHeight(int32_t percent) = 0;
  virtual void setFixedWidth(int32_t pixels) = 0;
  virtual void setFixedHeight(int32_t pixels) = 0;
  virtual void setInsetLeft(int32_t inset) = 0;
  virtual void setInsetRight(int32_t inset) = 0;
  virtual void setInsetTop(int32_t inset) = 0;
  virtual void setInsetBottom(int32_t inset) = 0;
  virtual void setHorizontalInsets(int32_t inset) = 0;
  virtual void setVerticalInsets(int32_t inset) = 0;
  virtual void setSpacing(int32_t x, int32_t y) = 0;
  virtual void addItem(s::gui::menuitem::MenuItem* item) = 0;
  virtual void addPopup(IPopupMenu* popup) = 0;
  virtual bool containsCommand(int32_t command) = 0;
  virtual bool isChecked(int32_t command) = 0;
  virtual bool setChecked(int32_t command, bool on) = 0;
  virtual int32_t getSelectedCommand() = 0;
  virtual void addCommandListener(s::gui::events::IEventListener* listener) = 0;
  virtual void select(int32_t command) = 0;
  virtual void addCaptionListener(s::gui::events::IEventListener* listener) = 0;
  virtual void setDrawer(s::gui::drawer::IMenu* drawer, bool owned) = 0;
  virtual void setSingleEntryMode(bool on) = 0;
  virtual void reloadCaptions() = 0;
  virtual void addOpenListener(s::gui::events::IEventListener* listener) = 0;
  virtual void setOpenOnHover(bool on) = 0;
  virtual void setLastEntryAtRight(bool on) = 0;
  virtual void setDrawerFlag(bool on) = 0;
  virtual void setZeroMinWidth(bool on) = 0;
};

}  // namespace s::gui
