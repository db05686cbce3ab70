// What the skin classes share: the name and the fifteen owned drawers, each given back to its pool
// when it is replaced or when the skin is reset.
#pragma once

#include "base/str/strbuffer/StrBuffer.h"
#include "gui/drawer/ISkin.h"

namespace s::gui::drawer::skin {

// Base of the skin classes; from the moment a drawer is passed to a setter the set owns it, and
// releases it when it is replaced, when reset runs or when the set is destroyed.
class DrawerSet : public s::gui::drawer::ISkin {
 public:
  DrawerSet() = default;
  // Runs reset, releasing every drawer still held.
  ~DrawerSet() override;
  // Copying is deleted because two copies would release the same drawers.
  DrawerSet(const DrawerSet&) = delete;
  DrawerSet& operator=(const DrawerSet&) = delete;

  // Reads the text held in the name buffer.
  const char16_t* getName() const override;
  void setName(const char16_t* text) override;
  // Each getter returns the stored pointer as it is: null until a drawer is set and again after
  // reset, and the set keeps ownership.
  IWindow* getWindowDrawer() const override { return window; }
  // Each setter releases the drawer it replaces, unless the same drawer is passed again.
  void setWindowDrawer(IWindow* drawer) override;
  IButton* getButtonDrawer() const override { return button; }
  void setButtonDrawer(IButton* drawer) override;
  IText* getTextDrawer() const override { return text; }
  void setTextDrawer(IText* drawer) override;
  IScrollBar* getScrollBarDrawer() const override { return scrollBar; }
  void setScrollBarDrawer(IScrollBar* drawer) override;
  ICheckBox* getCheckBoxDrawer() const override { return checkBox; }
  void setCheckBoxDrawer(ICheckBox* drawer) override;
  IRadioButton* getRadioButtonDrawer() const override { return radioButton; }
  void setRadioButtonDrawer(IRadioButton* drawer) override;
  ISlider* getSliderDrawer() const override { return slider; }
  void setSliderDrawer(ISlider* drawer) override;
  ICounter* getCounterDrawer() const override { return counter; }
  void setCounterDrawer(ICounter* drawer) override;
  IListHeader* getListHeaderDrawer() const override { return listHeader; }
  void setListHeaderDrawer(IListHeader* drawer) override;
  IListBox* getListBoxDrawer() const override { return listBox; }
  void setListBoxDrawer(IListBox* drawer) override;
  IStatusBar* getStatusBarDrawer() const override { return statusBar; }
  void setStatusBarDrawer(IStatusBar* drawer) override;
  IMenu* getMenuDrawer() const override { return menu; }
  void setMenuDrawer(IMenu* drawer) override;
  ICombo* getComboDrawer() const override { return combo; }
  void setComboDrawer(ICombo* drawer) override;
  IGroupBox* getGroupBoxDrawer() const override { return groupBox; }
  void setGroupBoxDrawer(IGroupBox* drawer) override;
  ITabBox* getTabBoxDrawer() const override { return tabBox; }
  void setTabBoxDrawer(ITabBox* drawer) override;

  // Empties the name and gives every drawer back.
  void reset() override;

 private:
  // Its memory is freed by reset.
  s::str::strbuffer::StrBuffer name;
  // Each slot is either null or a drawer owned by this set.
  IWindow* window = nullptr;
  IButton* button = nullptr;
  IText* text = nullptr;
  IScrollBar* scrollBar = nullptr;
  ICheckBox* checkBox = nullptr;
  IRadioButton* radioButton = nullptr;
  ISlider* slider = nullptr;
  ICounter* counter = nullptr;
  IListHeader* listHeader = nullptr;
  IListBox* listBox = nullptr;
  IStatusBar* statusBar = nullptr;
  IMenu* menu = nullptr;
  ICombo* combo = nullptr;
  IGroupBox* groupBox = nullptr;
  ITabBox* tabBox = nullptr;
};

}  // namespace s::gui::drawer::skin
