// A pop-up menu on the system's menu: items, submenus, separators, check and radio marks, texts by
// number that follow the language; shown at a point, it reports the chosen item's command to its
// owner window as a command message. Not a component: it has no window of its own. The operation
// order below is the slot order after the listener's and the object's.
#pragma once

#include <win/menu.h>

#include <cstdint>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"
#include "gui/events/IEventListener.h"

namespace s::lang {
class Localizer;
}
namespace s::gui::menuitem {
class MenuItem;
}

namespace s::gui {

class IComponent;

class IPopupMenu : public s::gui::events::IEventListener,
                   public s::base::IObject,
                   public s::thread::IPoolable {
 public:
  using MenuItem = s::gui::menuitem::MenuItem;
  static constexpr char16_t kInterfaceName[] = u"s_gui_IPopupMenu";
  using IObject::destroy;

  virtual void add(MenuItem* item) = 0;
  virtual void insert(uint32_t position, MenuItem* item) = 0;
  virtual void removeAll() = 0;
  virtual void removeAt(uint32_t position) = 0;
  virtual void removeByCommand(int32_t command) = 0;
  virtual void removeByData(int32_t value) = 0;
  virtual MenuItem* findItem(int32_t command) = 0;
  virtual bool containsCommand(int32_t command) = 0;
  virtual bool indexOfCommand(int32_t command, uint32_t* index) = 0;
  virtual bool indexOfData(int32_t value, uint32_t* index) = 0;
  virtual bool setSubmenuEnabled(IPopupMenu* submenu, bool enabled) = 0;
  virtual bool setItemEnabled(int32_t command, bool enabled) = 0;
  virtual void addSubmenu(IPopupMenu* popup) = 0;
  virtual void setLocalizer(s::lang::Localizer* localizer) = 0;
  virtual bool isChecked(int32_t command) = 0;
  virtual bool setChecked(int32_t command, bool on) = 0;
  virtual bool setItemText(int32_t command, const char16_t* text) = 0;
  virtual bool setItemTextId(int32_t command, int32_t id) = 0;
  virtual void reloadTexts() = 0;
  virtual const char16_t* getTitle() = 0;
  virtual void setTitleId(int32_t id) = 0;
  virtual void setTitle(const char16_t* text) = 0;
  virtual void checkRadioRange(uint32_t checkPosition, uint32_t firstPosition, uint32_t lastPosition) = 0;
  // A negative position clears every radio mark.
  virtual void checkRadioItem(int32_t position) = 0;
  virtual void checkRadioByCommand(int32_t command) = 0;
  virtual void checkRadioByData(int32_t value) = 0;
  virtual s::base::IObject* getSelection() = 0;
  virtual void addListener(s::gui::events::IEventListener* listener) = 0;
  virtual void select(s::base::IObject* selection) = 0;
  // Tracks the popup at the screen point until it closes (bottom-aligned there, or top-aligned below
  // it); the chosen item's command reaches the owner's window as a command message.
  virtual void showAt(int32_t x, int32_t y, IComponent* owner) = 0;
  virtual void showBelow(int32_t x, int32_t y, IComponent* owner) = 0;
  virtual uint32_t getItemCount() = 0;
  // The native menu, made on first need.
  virtual HMENU getMenuHandle() = 0;
};

}  // namespace s::gui
