// A pop-up menu on the system's menu. It owns its items and submenus (they go back to their pools
// with it), keeps the native entries in step with them, listens to its localizer so that texts by
// number, check marks and the radio mark survive a language change, and shows itself with the
// system's modal tracking for an owner component.
#pragma once

#include <framework/Menu.h>

#include "base/col/_array/ArrayP.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "gui/ClassIds.h"
#include "gui/IPopupMenu.h"

namespace s::gui::win {

class PopupMenu final : public s::gui::IPopupMenu, public CMenu {
  S_CLASS_ID(s::gui::classid::PopupMenu)
  S_POOLED(PopupMenu)

 public:
  PopupMenu() = default;
  ~PopupMenu() override;
  void reset() override;
  int32_t onEvent(s::base::IObject* source, int32_t type) override;

  void add(MenuItem* item) override;
  void insert(uint32_t position, MenuItem* item) override;
  void removeAll() override;
  void removeAt(uint32_t position) override;
  void removeByCommand(int32_t command) override;
  void removeByData(int32_t value) override;
  MenuItem* findItem(int32_t command) override;
  bool containsCommand(int32_t command) override;
  bool indexOfCommand(int32_t command, uint32_t* index) override;
  bool indexOfData(int32_t value, uint32_t* index) override;
  bool setSubmenuEnabled(s::gui::IPopupMenu* submenu, bool enabled) override;
  bool setItemEnabled(int32_t command, bool enabled) override;
  void addSubmenu(s::gui::IPopupMenu* popup) override;
  void setLocalizer(s::lang::Localizer* localizer) override;
  bool isChecked(int32_t command) override;
  bool setChecked(int32_t command, bool on) override;
  bool setItemText(int32_t command, const char16_t* text) override;
  bool setItemTextId(int32_t command, int32_t id) override;
  void reloadTexts() override;
  const char16_t* getTitle() override;
  void setTitleId(int32_t id) override;
  void setTitle(const char16_t* text) override;
  void checkRadioRange(uint32_t checkPosition, uint32_t firstPosition, uint32_t lastPosition) override;
  void checkRadioItem(int32_t position) override;
  void checkRadioByCommand(int32_t command) override;
  void checkRadioByData(int32_t value) override;
  s::base::IObject* getSelection() override { return selection; }
  void addListener(s::gui::events::IEventListener* listener) override { listeners.appendPointer(listener); }
  void select(s::base::IObject* chosen) override;
  void showAt(int32_t x, int32_t y, s::gui::IComponent* owner) override;
  void showBelow(int32_t x, int32_t y, s::gui::IComponent* owner) override;
  uint32_t getItemCount() override { return items.size() + submenus.size(); }
  HMENU getMenuHandle() override;

  MenuItem* itemAt(uint32_t index) const { return static_cast<MenuItem*>(items.get(index)); }

 private:
  bool ensureCreated();
  // Writes the item's entry at the position anew: text, command and check mark.
  void refreshEntry(uint32_t position);
  void appendOrInsert(uint32_t position, MenuItem* item, bool append);
  PopupMenu* submenuAt(uint32_t index) const { return static_cast<PopupMenu*>(submenus.get(index)); }
  void track(int32_t x, int32_t y, s::gui::IComponent* owner, UINT flags);

  bool created = false;
  s::lang::Localizer* localizer = nullptr;
  s::str::strbuffer::StrBuffer title;
  int32_t titleId = -1;
  s::col::_array::ArrayP items;
  s::col::_array::ArrayP submenus;
  s::col::_array::ArrayP listeners;
  s::base::IObject* selection = nullptr;
};

// A popup from the pool that listens to the localizer and takes its title by number.
PopupMenu* makePopupMenu(int32_t titleId, s::lang::Localizer* localizer);

}  // namespace s::gui::win
