// A skin: a named set of fifteen drawers, one per kind of control, all coloured from one theme. The
// skin owns its drawers; a setter takes ownership of the drawer it is given.
#pragma once

#include "base/IObject.h"
#include "base/thread/IPoolable.h"

namespace s::gui::drawer {

class IWindow;
class IButton;
class IText;
class IScrollBar;
class ICheckBox;
class IRadioButton;
class ISlider;
class ICounter;
class IListHeader;
class IListBox;
class IStatusBar;
class IMenu;
class ICombo;
class IGroupBox;
class ITabBox;

class ISkin : public s::base::IObject, public s::thread::IPoolable {
 public:
  // The theme name shown to users and kept in the settings.
  virtual const char16_t* getName() const = 0;
  virtual void setName(const char16_t* text) = 0;
  virtual IWindow* getWindowDrawer() const = 0;
  virtual void setWindowDrawer(IWindow* drawer) = 0;
  virtual IButton* getButtonDrawer() const = 0;
  virtual void setButtonDrawer(IButton* drawer) = 0;
  virtual IText* getTextDrawer() const = 0;
  virtual void setTextDrawer(IText* drawer) = 0;
  virtual IScrollBar* getScrollBarDrawer() const = 0;
  virtual void setScrollBarDrawer(IScrollBar* drawer) = 0;
  virtual ICheckBox* getCheckBoxDrawer() const = 0;
  virtual void setCheckBoxDrawer(ICheckBox* drawer) = 0;
  virtual IRadioButton* getRadioButtonDrawer() const = 0;
  virtual void setRadioButtonDrawer(IRadioButton* drawer) = 0;
  virtual ISlider* getSliderDrawer() const = 0;
  virtual void setSliderDrawer(ISlider* drawer) = 0;
  virtual ICounter* getCounterDrawer() const = 0;
  virtual void setCounterDrawer(ICounter* drawer) = 0;
  virtual IListHeader* getListHeaderDrawer() const = 0;
  virtual void setListHeaderDrawer(IListHeader* drawer) = 0;
  virtual IListBox* getListBoxDrawer() const = 0;
  virtual void setListBoxDrawer(IListBox* drawer) = 0;
  virtual IStatusBar* getStatusBarDrawer() const = 0;
  virtual void setStatusBarDrawer(IStatusBar* drawer) = 0;
  virtual IMenu* getMenuDrawer() const = 0;
  virtual void setMenuDrawer(IMenu* drawer) = 0;
  virtual ICombo* getComboDrawer() const = 0;
  virtual void setComboDrawer(ICombo* drawer) = 0;
  virtual IGroupBox* getGroupBoxDrawer() const = 0;
  virtual void setGroupBoxDrawer(IGroupBox* drawer) = 0;
  virtual ITabBox* getTabBoxDrawer() const = 0;
  virtual void setTabBoxDrawer(ITabBox* drawer) = 0;
};

}  // namespace s::gui::drawer
