// A check box on the system's automatic check box. It keeps its own check state, so a check changed
// by the program raises nothing while one changed by the user's click tells the check or uncheck
// listeners; auxiliary listeners, one of each kind, enable or disable other components as it is
// toggled. Its caption shows ampersands as they are; a check-box drawer paints it when it has one.
#pragma once

#include <framework/Button.h>

#include "base/col/_array/ArrayP.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "gui/ClassIds.h"
#include "gui/ICheckBox.h"
#include "gui/win/Component.h"
#include "gui/win/Font.h"

namespace s::gui::events {
class StateSwitch;
}

namespace s::gui::win {

class CheckBox final : public Component<s::gui::ICheckBox, CButton> {
  S_CLASS_ID(s::gui::classid::CheckBox)
  S_POOLED(CheckBox)

 public:
  CheckBox() = default;
  ~CheckBox() override;
  void reset() override;
  int32_t onEvent(s::base::IObject* source, int32_t type) override;

  void setText(const char16_t* text) override;
  const char16_t* getText() override;
  void setTextId(int32_t id) override;
  int32_t getTextId() override { return textId; }
  void setSizeCode(int32_t code) override;
  void setBold(bool on) override;
  void setTextColour(int32_t red, int32_t green, int32_t blue) override;
  bool isChecked() override { return checked; }
  void setChecked(bool on) override;
  void setCheckedQuietly(bool on) override { setChecked(on); }
  void setEventsEnabled(bool on) override { eventsEnabled = on; }
  void setDrawer(s::gui::drawer::ICheckBox* drawer, bool owned) override;
  void addCheckListener(s::gui::events::IEventListener* listener) override { checkListeners.appendPointer(listener); }
  void addUncheckListener(s::gui::events::IEventListener* listener) override {
    uncheckListeners.appendPointer(listener);
  }
  void enableWhenChecked(s::gui::IComponent* target) override;
  void disableWhenUnchecked(s::gui::IComponent* target) override;
  void followChecked(s::gui::IComponent* target) override;
  void enableWhenUnchecked(s::gui::IComponent* target) override;
  void disableWhenChecked(s::gui::IComponent* target) override;
  void followUnchecked(s::gui::IComponent* target) override;

  bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  HideStyle hideStyle() const override { return HideStyle::NativeOnly; }
  bool createNative(HWND parentHandle) override;
  void afterCreate() override;
  void paintContent(HDC dc, const RECT& client) override;

 private:
  // The caption as the native control gets it: ampersands doubled so they show as they are.
  void applyNativeText();
  void recomputeSize();
  // The auxiliary listener of a kind, made on first need and put in its list.
  template <class Switch>
  void addTarget(s::gui::events::StateSwitch*& slot, s::col::_array::ArrayP& list, s::gui::IComponent* target);

  int32_t textId = -1;
  s::str::strbuffer::StrBuffer text;
  Font font;
  bool checked = false;
  bool eventsEnabled = true;
  s::col::_array::ArrayP checkListeners;
  s::col::_array::ArrayP uncheckListeners;
  HBRUSH brush = nullptr;
  s::gui::drawer::ICheckBox* drawer = nullptr;
  bool drawerOwned = false;
  s::gui::events::StateSwitch* enablerOnCheck = nullptr;
  s::gui::events::StateSwitch* disablerOnUncheck = nullptr;
  s::gui::events::StateSwitch* enablerOnUncheck = nullptr;
  s::gui::events::StateSwitch* disablerOnCheck = nullptr;
};

}  // namespace s::gui::win
