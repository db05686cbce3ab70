/*
 * Wraps a native pop-up menu and keeps parallel lists of owned MenuItem objects and nested
 * PopupMenu objects, so every change to a check mark, radio mark, text or enabled state is written
 * to the item and to the native entry. The native menu is created lazily by ensureCreated. Command
 * lookups search the direct items first and then recurse into the submenus, so any command in the
 * tree can be reached from the top menu. The localizer triggers reloadTexts through onEvent, and
 * reset undoes everything so the object can go back to its pool.
 */
#include "gui/win/PopupMenu.h"

#include "base/thread/EasyPooler.h"
#include "gui/menuitem/MenuItem.h"
#include "gui/win/ControlSupport.h"
#include "gui/win/WindowClass.h"
#include "lang/Localizer.h"

namespace s::gui::win {

S_POOLED_IMPL(PopupMenu, ::s::thread::EasyPooler::kDefaultLimit)

using s::gui::menuitem::MenuItem;

namespace {

// The popup's flags when shown: the right button tracks too, no animation, and aligned to the
// point's bottom (showAt) or top (showBelow).
constexpr UINT kShowAtFlags = 0x4022;
constexpr UINT kShowBelowFlags = 0x4002;

UINT checkFlag(bool on) { return on ? MF_CHECKED : MF_UNCHECKED; }

}  // namespace

PopupMenu::~PopupMenu() { reset(); }

void PopupMenu::reset() {
  // Entries are detached before DestroyMenu below, so destroying this menu does not also destroy
  // the submenus' native menus, which belong to the submenu objects.
  removeAll();
  if (localizer) localizer->removeListener(this);
  localizer = nullptr;
  if (m_hMenu) DestroyMenu();
  created = false;
  title.freeMemory();
  titleId = -1;
  listeners.freeMemory();
  items.freeMemory();
  submenus.freeMemory();
  selection = nullptr;
}

int32_t PopupMenu::onEvent(s::base::IObject* source, int32_t) {
  if (localizer && source == static_cast<s::base::IObject*>(localizer)) reloadTexts();
  return 0;
}

// The native menu exists only after the first call that needs it; a failed creation leaves created
// false, so the next call tries again.
bool PopupMenu::ensureCreated() {
  if (!created) created = CreatePopupMenu() != FALSE;
  return created;
}

HMENU PopupMenu::getMenuHandle() {
  ensureCreated();
  return m_hMenu;
}

// Shared by add and insert; the position is ignored when appending. A null item, or a native menu
// that cannot be made, leaves the item untouched and not taken over.
void PopupMenu::appendOrInsert(uint32_t position, MenuItem* item, bool append) {
  if (!item || !ensureCreated()) return;
  if (item->isSeparator()) {
    if (append)
      AppendMenu(MF_SEPARATOR);
    else
      InsertMenu(position, MF_BYPOSITION | MF_SEPARATOR);
  } else {
    item->refreshText();
    UINT flags = MF_STRING | checkFlag(item->isChecked());
    // The command id doubles as the native entry's identifier; going through UINT first keeps a
    // negative id from being sign-extended into UINT_PTR.
    UINT_PTR id = static_cast<UINT_PTR>(static_cast<UINT>(item->getCommandId()));
    if (append)
      AppendMenu(flags, id, item->getText());
    else
      InsertMenu(position, MF_BYPOSITION | flags, id, item->getText());
  }
  // A position at or past the end of the list appends; from here on the menu owns the item and
  // releases it in removeAll or removeAt.
  if (append || position >= items.size())
    items.appendPointer(item);
  else
    items.insert(position, &item, 1);
}

void PopupMenu::add(MenuItem* item) { appendOrInsert(0, item, true); }

void PopupMenu::insert(uint32_t position, MenuItem* item) { appendOrInsert(position, item, false); }

void PopupMenu::removeAll() {
  if (m_hMenu)
    for (int i = GetMenuItemCount() - 1; i >= 0; --i) RemoveMenu(static_cast<UINT>(i), MF_BYPOSITION);
  for (uint32_t i = 0; i < items.size(); ++i) itemAt(i)->release();
  for (uint32_t i = 0; i < submenus.size(); ++i) submenuAt(i)->release();
  items.clear();
  submenus.clear();
}

void PopupMenu::removeAt(uint32_t position) {
  MenuItem* item = itemAt(position);
  items.remove(position, 1);
  if (m_hMenu) DeleteMenu(position, MF_BYPOSITION);
  item->release();
}

void PopupMenu::removeByCommand(int32_t command) {
  uint32_t index;
  if (indexOfCommand(command, &index)) removeAt(index);
}

void PopupMenu::removeByData(int32_t value) {
  uint32_t index;
  if (indexOfData(value, &index)) removeAt(index);
}

MenuItem* PopupMenu::findItem(int32_t command) {
  uint32_t index;
  return indexOfCommand(command, &index) ? itemAt(index) : nullptr;
}

bool PopupMenu::containsCommand(int32_t command) {
  if (findItem(command)) return true;
  for (uint32_t i = 0; i < submenus.size(); ++i)
    if (submenuAt(i)->containsCommand(command)) return true;
  return false;
}

bool PopupMenu::indexOfCommand(int32_t command, uint32_t* index) {
  for (uint32_t i = 0; i < items.size(); ++i)
    if (!itemAt(i)->isSeparator() && itemAt(i)->getCommandId() == command) {
      *index = i;
      return true;
    }
  return false;
}

bool PopupMenu::indexOfData(int32_t value, uint32_t* index) {
  for (uint32_t i = 0; i < items.size(); ++i)
    if (!itemAt(i)->isSeparator() && itemAt(i)->getData() == value) {
      *index = i;
      return true;
    }
  return false;
}

// Submenus are not in items, so the native entry is found by comparing submenu handles, then
// rewritten with its title so that only the enabled state changes; false when there is no native
// menu or the submenu is not attached here.
bool PopupMenu::setSubmenuEnabled(s::gui::IPopupMenu* submenu, bool enabled) {
  if (!m_hMenu || !submenu) return false;
  HMENU handle = submenu->getMenuHandle();
  for (int i = 0; i < GetMenuItemCount(); ++i) {
    if (GetSubMenuHandle(i) != handle) continue;
    UINT flags = MF_BYPOSITION | MF_POPUP | (enabled ? 0u : static_cast<UINT>(MF_GRAYED | MF_DISABLED));
    return ModifyMenu(static_cast<UINT>(i), flags, reinterpret_cast<UINT_PTR>(handle), submenu->getTitle()) != FALSE;
  }
  return false;
}

// The native entry is changed on this menu only when one of its direct items has the command;
// otherwise the first submenu holding it answers.
bool PopupMenu::setItemEnabled(int32_t command, bool enabled) {
  if (findItem(command)) {
    EnableMenuItem(static_cast<UINT>(command), MF_BYCOMMAND | (enabled ? MF_ENABLED : (MF_GRAYED | MF_DISABLED)));
    return true;
  }
  for (uint32_t i = 0; i < submenus.size(); ++i)
    if (submenuAt(i)->setItemEnabled(command, enabled)) return true;
  return false;
}

void PopupMenu::addSubmenu(s::gui::IPopupMenu* popup) {
  if (!popup || !ensureCreated()) return;
  AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(popup->getMenuHandle()), popup->getTitle());
  submenus.appendPointer(static_cast<PopupMenu*>(popup));
}

void PopupMenu::setLocalizer(s::lang::Localizer* value) {
  if (localizer) localizer->removeListener(this);
  localizer = value;
  if (localizer) localizer->addListener(this);
}

bool PopupMenu::isChecked(int32_t command) {
  if (MenuItem* item = findItem(command)) return item->isChecked();
  for (uint32_t i = 0; i < submenus.size(); ++i)
    if (submenuAt(i)->findItem(command) || submenuAt(i)->containsCommand(command))
      return submenuAt(i)->isChecked(command);
  return false;
}

bool PopupMenu::setChecked(int32_t command, bool on) {
  if (MenuItem* item = findItem(command)) {
    if (item->isChecked() != on) {
      item->setChecked(on);
      CheckMenuItem(static_cast<UINT>(command), MF_BYCOMMAND | checkFlag(on));
    }
    return true;
  }
  for (uint32_t i = 0; i < submenus.size(); ++i)
    if (submenuAt(i)->setChecked(command, on)) return true;
  return false;
}

void PopupMenu::refreshEntry(uint32_t position) {
  MenuItem* item = itemAt(position);
  if (!m_hMenu || item->isSeparator()) return;
  item->refreshText();
  ModifyMenu(position, MF_BYPOSITION | MF_STRING, static_cast<UINT_PTR>(static_cast<UINT>(item->getCommandId())),
             item->getText());
  // A new text clears the marks; they come back from the item.
  if (item->isChecked()) CheckMenuItem(position, MF_BYPOSITION | MF_CHECKED);
  if (item->isRadioChecked()) CheckMenuRadioItem(position, position, position, MF_BYPOSITION);
}

bool PopupMenu::setItemText(int32_t command, const char16_t* text) {
  uint32_t index;
  if (indexOfCommand(command, &index)) {
    MenuItem* item = itemAt(index);
    item->setText(text);
    // Only an item without a text number or without a localizer has its entry rewritten here;
    // otherwise the entry keeps its current text until the next refresh.
    if (item->getTextId() == -1 || !item->getLocalizer()) refreshEntry(index);
    return true;
  }
  for (uint32_t i = 0; i < submenus.size(); ++i)
    if (submenuAt(i)->setItemText(command, text)) return true;
  return false;
}

bool PopupMenu::setItemTextId(int32_t command, int32_t id) {
  uint32_t index;
  if (indexOfCommand(command, &index)) {
    itemAt(index)->setTextId(id);
    refreshEntry(index);
    return true;
  }
  for (uint32_t i = 0; i < submenus.size(); ++i)
    if (submenuAt(i)->setItemTextId(command, id)) return true;
  return false;
}

void PopupMenu::reloadTexts() {
  for (uint32_t i = 0; i < items.size(); ++i) refreshEntry(i);
  if (!m_hMenu) return;
  for (uint32_t i = 0; i < submenus.size(); ++i) {
    PopupMenu* sub = submenuAt(i);
    HMENU handle = sub->getMenuHandle();
    for (int p = 0; p < GetMenuItemCount(); ++p)
      if (GetSubMenuHandle(p) == handle) {
        // The grayed and disabled bits are read back and passed in again, since ModifyMenu would
        // otherwise re-enable a submenu disabled through setSubmenuEnabled.
        UINT state = GetMenuState(static_cast<UINT>(p), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED);
        ModifyMenu(static_cast<UINT>(p), MF_BYPOSITION | MF_POPUP | MF_STRING | state,
                   reinterpret_cast<UINT_PTR>(handle), sub->getTitle());
      }
  }
}

// With a localizer and a title number, the stored title is replaced by the localized text on each
// call; otherwise the text from setTitle is returned.
const char16_t* PopupMenu::getTitle() {
  if (localizer && titleId != -1) title.setText(localizer->text(titleId));
  return textOf(title);
}

void PopupMenu::setTitleId(int32_t id) {
  ensureCreated();
  titleId = id;
  getTitle();
}

void PopupMenu::setTitle(const char16_t* text) {
  ensureCreated();
  title.setText(text ? text : u"");
}

// Positions are mapped to command ids, and the items are walked from the one with the first
// command to the one with the last; only the item with the checked command keeps its radio mark. A
// position past the end of items maps to -1. Example: with commands 10, 11, 12, 13, check 1, first
// 1 and last 3 walk 11, 12 and 13 and mark only 11.
void PopupMenu::checkRadioRange(uint32_t checkPosition, uint32_t firstPosition, uint32_t lastPosition) {
  if (!ensureCreated()) return;
  CheckMenuRadioItem(firstPosition, lastPosition, checkPosition, MF_BYPOSITION);
  auto commandAt = [&](uint32_t p) { return p < items.size() ? itemAt(p)->getCommandId() : -1; };
  int32_t first = commandAt(firstPosition), last = commandAt(lastPosition), checked = commandAt(checkPosition);
  bool walking = false;
  for (uint32_t i = 0; i < items.size(); ++i) {
    MenuItem* item = itemAt(i);
    if (item->getCommandId() == first) walking = true;
    if (walking) item->setRadioChecked(item->getCommandId() == checked);
    if (walking && item->getCommandId() == last) break;
  }
}

// A position inside the native entry count moves the radio mark there. Any other position, such as
// -1, clears every radio mark and keeps the ordinary check marks.
void PopupMenu::checkRadioItem(int32_t position) {
  if (!ensureCreated()) return;
  // The native count includes submenu entries, so it can exceed items.size(); the item lookup
  // below is bounded separately.
  uint32_t count = static_cast<uint32_t>(GetMenuItemCount());
  int32_t checked = -1;
  if (position >= 0 && static_cast<uint32_t>(position) < count) {
    CheckMenuRadioItem(0, count - 1, static_cast<UINT>(position), MF_BYPOSITION);
    if (static_cast<uint32_t>(position) < items.size()) checked = itemAt(static_cast<uint32_t>(position))->getCommandId();
  } else {
    // No mark at all: every entry loses its radio mark.
    for (uint32_t i = 0; i < count; ++i)
      if (i < items.size() && !itemAt(i)->isSeparator()) {
        CheckMenuItem(i, MF_BYPOSITION | MF_UNCHECKED);
        if (itemAt(i)->isChecked()) CheckMenuItem(i, MF_BYPOSITION | MF_CHECKED);
      }
  }
  for (uint32_t i = 0; i < items.size(); ++i)
    itemAt(i)->setRadioChecked(checked != -1 && !itemAt(i)->isSeparator() && itemAt(i)->getCommandId() == checked);
}

void PopupMenu::checkRadioByCommand(int32_t command) {
  uint32_t index;
  if (indexOfCommand(command, &index)) checkRadioItem(static_cast<int32_t>(index));
}

void PopupMenu::checkRadioByData(int32_t value) {
  uint32_t index;
  if (indexOfData(value, &index)) checkRadioItem(static_cast<int32_t>(index));
}

// The selection is stored before the listeners are notified, so they can read it through
// getSelection; the event type is 0.
void PopupMenu::select(s::base::IObject* chosen) {
  selection = chosen;
  raiseEvent(listeners, this, 0);
}

void PopupMenu::track(int32_t x, int32_t y, s::gui::IComponent* owner, UINT flags) {
  CWnd* window = owner ? nativeOf(owner) : nullptr;
  if (!window || !ensureCreated()) return;
  TrackPopupMenu(flags, x, y, window);
}

void PopupMenu::showAt(int32_t x, int32_t y, s::gui::IComponent* owner) { track(x, y, owner, kShowAtFlags); }

void PopupMenu::showBelow(int32_t x, int32_t y, s::gui::IComponent* owner) { track(x, y, owner, kShowBelowFlags); }

// The localizer is set before the title number so that setTitleId can resolve the title through
// it; null when the pool has no object.
PopupMenu* makePopupMenu(int32_t titleId, s::lang::Localizer* localizer) {
  PopupMenu* popup = PopupMenu::acquire();
  if (!popup) return nullptr;
  popup->setLocalizer(localizer);
  popup->setTitleId(titleId);
  return popup;
}

}  // namespace s::gui::win
