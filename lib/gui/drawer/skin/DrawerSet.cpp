/*
 * Holds a skin's name and one drawer pointer for each control kind. Each setter hands the new
 * drawer to replace, which releases the old one unless it is the same object. reset frees the name
 * and releases every drawer still held, and the destructor calls reset, so drawers still set when
 * the set is destroyed also go back.
 */
#include "gui/drawer/skin/DrawerSet.h"

#include "gui/drawer/IButton.h"
#include "gui/drawer/ICheckBox.h"
#include "gui/drawer/ICombo.h"
#include "gui/drawer/ICounter.h"
#include "gui/drawer/IGroupBox.h"
#include "gui/drawer/IListBox.h"
#include "gui/drawer/IListHeader.h"
#include "gui/drawer/IMenu.h"
#include "gui/drawer/IRadioButton.h"
#include "gui/drawer/IScrollBar.h"
#include "gui/drawer/ISlider.h"
#include "gui/drawer/IStatusBar.h"
#include "gui/drawer/ITabBox.h"
#include "gui/drawer/IText.h"
#include "gui/drawer/IWindow.h"

namespace s::gui::drawer::skin {

namespace {

// A drawer that is replaced goes back to its pool, so setting a drawer twice loses nothing.
template <class Drawer>
void replace(Drawer*& slot, Drawer* drawer) {
  // The same-object check keeps a drawer that is set twice from being released while it is still
  // stored.
  if (slot && slot != drawer) slot->release();
  slot = drawer;
}

}  // namespace

DrawerSet::~DrawerSet() { reset(); }

// The const_cast lets this const getter call getText on the member buffer.
const char16_t* DrawerSet::getName() const { return const_cast<s::str::strbuffer::StrBuffer&>(name).getText(); }

// A null text is stored as an empty string.
void DrawerSet::setName(const char16_t* text) { name.setText(text ? text : u""); }

void DrawerSet::setWindowDrawer(IWindow* drawer) { replace(window, drawer); }
void DrawerSet::setButtonDrawer(IButton* drawer) { replace(button, drawer); }
void DrawerSet::setTextDrawer(IText* drawer) { replace(text, drawer); }
void DrawerSet::setScrollBarDrawer(IScrollBar* drawer) { replace(scrollBar, drawer); }
void DrawerSet::setCheckBoxDrawer(ICheckBox* drawer) { replace(checkBox, drawer); }
void DrawerSet::setRadioButtonDrawer(IRadioButton* drawer) { replace(radioButton, drawer); }
void DrawerSet::setSliderDrawer(ISlider* drawer) { replace(slider, drawer); }
void DrawerSet::setCounterDrawer(ICounter* drawer) { replace(counter, drawer); }
void DrawerSet::setListHeaderDrawer(IListHeader* drawer) { replace(listHeader, drawer); }
void DrawerSet::setListBoxDrawer(IListBox* drawer) { replace(listBox, drawer); }
void DrawerSet::setStatusBarDrawer(IStatusBar* drawer) { replace(statusBar, drawer); }
void DrawerSet::setMenuDrawer(IMenu* drawer) { replace(menu, drawer); }
void DrawerSet::setComboDrawer(ICombo* drawer) { replace(combo, drawer); }
void DrawerSet::setGroupBoxDrawer(IGroupBox* drawer) { replace(groupBox, drawer); }
void DrawerSet::setTabBoxDrawer(ITabBox* drawer) { replace(tabBox, drawer); }

// Slots that are already null release nothing, so a second reset in a row only frees the name
// again.
void DrawerSet::reset() {
  name.freeMemory();
  // The template argument is written out because Drawer cannot be deduced from nullptr.
  replace<IWindow>(window, nullptr);
  replace<IButton>(button, nullptr);
  replace<IText>(text, nullptr);
  replace<IScrollBar>(scrollBar, nullptr);
  replace<ICheckBox>(checkBox, nullptr);
  replace<IRadioButton>(radioButton, nullptr);
  replace<ISlider>(slider, nullptr);
  replace<ICounter>(counter, nullptr);
  replace<IListHeader>(listHeader, nullptr);
  replace<IListBox>(listBox, nullptr);
  replace<IStatusBar>(statusBar, nullptr);
  replace<IMenu>(menu, nullptr);
  replace<ICombo>(combo, nullptr);
  replace<IGroupBox>(groupBox, nullptr);
  replace<ITabBox>(tabBox, nullptr);
}

}  // namespace s::gui::drawer::skin
