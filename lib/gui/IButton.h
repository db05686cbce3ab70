// A push button on the system's button control: push, toggle, auto-repeat, colour swatch or size
// grip; it tells its click (1), toggle (2) and press (3) listeners. The operation order below is the
// slot order after the component's.
#pragma once

#include <cstdint>

#include "gui/IComponent.h"

namespace s::gui::drawer {
class IButton;
}

namespace s::gui {

class IButton : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IButton";
  // Event codes raised with the button as source.
  static constexpr int32_t kClick = 1;
  static constexpr int32_t kToggle = 2;
  static constexpr int32_t kPress = 3;

  virtual void setText(const char16_t* text) = 0;
  virtual const char16_t* getText() = 0;
  virtual void setTextId(int32_t id) = 0;
  virtual int32_t getTextId() = 0;
  virtual void setSizeCode(int32_t code) = 0;
  virtual void setFaceName(const char16_t* name) = 0;
  virtual void setPointSize(int32_t points) = 0;
  virtual void setFontHeight(int32_t height) = 0;
  virtual void setBold(bool on) = 0;
  virtual void setTextColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setPercentWidth(int32_t percent) = 0;
  virtual void setPercentHeight(int32_t percent) = 0;
  virtual void setFixedWidth(int32_t pixels) = 0;
  virtual void setFixedHeight(int32_t pixels) = 0;
  virtual void addClickListener(s::gui::events::IEventListener* listener) = 0;
  virtual void addToggleListener(s::gui::events::IEventListener* listener) = 0;
  virtual void addPressListener(s::gui::events::IEventListener* listener) = 0;
  virtual void setAutoRepeat(bool on) = 0;
  virtual void setDrawer(s::gui::drawer::IButton* drawer, bool owned) = 0;
  virtual void setDrawerFlag(bool on) = 0;
  virtual void setToggle(bool toggle, bool allowUncheck, bool drawInverted, uint8_t drawerStyle) = 0;
  virtual bool isChecked() = 0;
  virtual void setChecked(bool on) = 0;
  virtual void setDefault() = 0;
  virtual void clearDefault() = 0;
  virtual bool isDefault() = 0;
  // Stores the flag without touching the native window.
  virtual void setEnabledFlag(bool on) = 0;
  virtual void setColourSwatch(uint8_t red, uint8_t green, uint8_t blue) = 0;
};

}  // namespace s::gui
