// A push button on the system's button control. It keeps its caption (a text, a text number of the
// window's localizer, or a "#" glyph name for its drawer), three font descriptions for its enabled,
// disabled and checked looks, and its mouse state; painting goes to its button drawer when it has
// one, else to the native control. Toggles flip on click (or stay down, radio-like), auto-repeat
// buttons keep telling their press listeners while held, "#Color-" captions show a colour swatch and
// "#Resizer" makes the button a size grip that resizes its window.
#pragma once

#include <framework/Button.h>

#include "base/col/_array/ArrayP.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "gui/ClassIds.h"
#include "gui/IButton.h"
#include "gui/win/Component.h"
#include "gui/win/FontSetting.h"

namespace s::gui::drawer {
class IButton;
}

namespace s::gui::win {

class Font;

class Button final : public Component<s::gui::IButton, CButton> {
  S_CLASS_ID(s::gui::classid::Button)
  S_POOLED(Button)

 public:
  // The repeat timers: the first waits before repeating, the second repeats.
  static constexpr UINT_PTR kRepeatDelayTimer = 20001;
  static constexpr UINT_PTR kRepeatTimer = 20002;
  static constexpr UINT kRepeatDelay = 500;
  static constexpr UINT kRepeatPeriod = 100;
  // To its own window: default-push-button style on and off.
  static constexpr UINT kDefaultOn = 0x0401;
  static constexpr UINT kDefaultOff = 0x0402;

  Button();
  ~Button() override;
  void reset() override;
  int32_t onEvent(s::base::IObject* source, int32_t type) override;

  void setText(const char16_t* text) override;
  const char16_t* getText() override;
  void setTextId(int32_t id) override;
  int32_t getTextId() override { return textId; }
  void setSizeCode(int32_t code) override;
  void setFaceName(const char16_t* name) override;
  void setPointSize(int32_t points) override;
  void setFontHeight(int32_t height) override;
  void setBold(bool on) override;
  void setTextColour(int32_t red, int32_t green, int32_t blue) override;
  void setPercentWidth(int32_t percent) override;
  void setPercentHeight(int32_t percent) override;
  void setFixedWidth(int32_t pixels) override;
  void setFixedHeight(int32_t pixels) override;
  void addClickListener(s::gui::events::IEventListener* listener) override { clickListeners.appendPointer(listener); }
  void addToggleListener(s::gui::events::IEventListener* listener) override {
    toggleListeners.appendPointer(listener);
  }
  void addPressListener(s::gui::events::IEventListener* listener) override { pressListeners.appendPointer(listener); }
  void setAutoRepeat(bool on) override { autoRepeat = on; }
  void setDrawer(s::gui::drawer::IButton* drawer, bool owned) override;
  void setDrawerFlag(bool on) override;
  void setToggle(bool isToggle, bool mayUncheck, bool inverted, uint8_t style) override;
  bool isChecked() override { return checked; }
  void setChecked(bool on) override;
  void setDefault() override;
  void clearDefault() override;
  bool isDefault() override { return isDefaultButton; }
  void setEnabledFlag(bool on) override { enabled = on; }
  void setColourSwatch(uint8_t red, uint8_t green, uint8_t blue) override;
  void setEnabled(bool on) override;

  // For tests and the gallery: the mouse state (0 normal, 1 hover, 2 pressed) and the drawer.
  int32_t getState() const { return state; }
  s::gui::drawer::IButton* getDrawer() const { return drawer; }

  bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;
  void afterMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  HideStyle hideStyle() const override { return HideStyle::NativeOnly; }
  bool createNative(HWND parentHandle) override;
  void afterCreate() override;
  void takeSkinDrawers() override;
  void leaveSkinDrawers() override;
  void paintContent(HDC dc, const RECT& client) override;

 private:
  bool isResizer() const;
  bool drawnByUs() const { return drawer || isResizer(); }
  void recomputeSize();
  void press();
  void click();
  void stopRepeat();
  void dragGrip(LPARAM lParam);
  POINT onScreen(LPARAM lParam) const;
  void fontsChanged();
  s::gui::IFont* realized(FontSetting& setting, Font*& cache);

  int32_t textId = -1;
  s::str::strbuffer::StrBuffer text;
  FontSetting normalFont;
  FontSetting disabledFont;
  FontSetting checkedFont;
  Font* ownFont = nullptr;
  s::col::_array::ArrayP clickListeners;
  s::col::_array::ArrayP toggleListeners;
  s::col::_array::ArrayP pressListeners;
  bool autoRepeat = false;
  bool mouseDown = false;
  int32_t state = 0;
  int32_t dragAnchorX = 0;
  int32_t dragAnchorY = 0;
  s::gui::drawer::IButton* drawer = nullptr;
  bool drawerOwned = false;
  bool drawerFlag = true;
  bool toggle = false;
  bool allowUncheck = true;
  bool drawInverted = false;
  uint8_t drawerStyle = 0;
  bool checked = false;
  bool isDefaultButton = false;
  HBRUSH brush = nullptr;
  // Realized fonts of the three descriptions, made again after a font change.
  Font* normalRealized = nullptr;
  Font* disabledRealized = nullptr;
  Font* checkedRealized = nullptr;
};

}  // namespace s::gui::win
