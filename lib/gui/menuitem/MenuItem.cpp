/*
 * Resets pooled menu items and fills new ones. Each factory takes an item from the pool and
 * returns null when none comes; an item with both a text number and a localizer takes its caption
 * from the localizer.
 */
#include "gui/menuitem/MenuItem.h"

#include "base/thread/EasyPooler.h"
#include "gui/win/ControlSupport.h"
#include "lang/Localizer.h"

namespace s::gui::menuitem {

S_POOLED_IMPL(MenuItem, ::s::thread::EasyPooler::kDefaultLimit)

void MenuItem::reset() {
  localizer = nullptr;
  text.freeMemory();
  textId = commandId = -1;
  checked = radioChecked = separator = false;
  data = 0;
}

const char16_t* MenuItem::getText() { return s::gui::win::textOf(text); }

// A null text is stored as an empty one.
void MenuItem::setText(const char16_t* value) { text.setText(value ? value : u""); }

void MenuItem::refreshText() {
  // Does nothing without a localizer or with text number -1; otherwise it replaces any literal
  // text.
  if (localizer && textId != -1) setText(localizer->text(textId));
}

MenuItem* makeMenuItem(int32_t textId, s::lang::Localizer* localizer, int32_t commandId, bool checked) {
  MenuItem* item = MenuItem::acquire();
  if (!item) return nullptr;
  // The localizer and number are set first because refreshText reads them.
  item->setLocalizer(localizer);
  item->setTextId(textId);
  item->refreshText();
  item->setCommandId(commandId);
  item->setChecked(checked);
  return item;
}

MenuItem* makeTextItem(const char16_t* text, int32_t commandId, bool checked) {
  MenuItem* item = MenuItem::acquire();
  if (!item) return nullptr;
  item->setText(text);
  item->setCommandId(commandId);
  item->setChecked(checked);
  return item;
}

MenuItem* makeSeparator() {
  MenuItem* item = MenuItem::acquire();
  if (item) item->setSeparator(true);
  return item;
}

}  // namespace s::gui::menuitem
