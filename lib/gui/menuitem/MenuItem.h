// One entry of a menu: its text (or the number of its text in a localizer), the command it reports,
// its check and radio marks, a value for look-ups, or a separator line. A plain record: the popup
// that holds it makes the native entry and keeps both in step.
#pragma once

#include <cstdint>

#include "base/IObject.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "base/thread/IPoolable.h"

namespace s::lang {
class Localizer;
}

namespace s::gui::menuitem {

class MenuItem final : public s::base::IObject, public s::thread::IPoolable {
  S_CLASS_NAME(u"s_gui_menuitem_MenuItem")
  S_POOLED(MenuItem)

 public:
  MenuItem() = default;
  ~MenuItem() override = default;
  void reset() override;

  s::lang::Localizer* getLocalizer() const { return localizer; }
  void setLocalizer(s::lang::Localizer* l) { localizer = l; }
  // The caption; refreshText first takes it from the localizer when the item has a number.
  const char16_t* getText();
  void setText(const char16_t* value);
  void refreshText();
  int32_t getTextId() const { return textId; }
  void setTextId(int32_t id) { textId = id; }
  int32_t getCommandId() const { return commandId; }
  void setCommandId(int32_t id) { commandId = id; }
  bool isChecked() const { return checked; }
  void setChecked(bool on) { checked = on; }
  bool isRadioChecked() const { return radioChecked; }
  void setRadioChecked(bool on) { radioChecked = on; }
  bool isSeparator() const { return separator; }
  void setSeparator(bool on) { separator = on; }
  int32_t getData() const { return data; }
  void setData(int32_t value) { data = value; }

 private:
  s::lang::Localizer* localizer = nullptr;
  s::str::strbuffer::StrBuffer text;
  int32_t textId = -1;
  int32_t commandId = -1;
  bool checked = false;
  bool radioChecked = false;
  bool separator = false;
  int32_t data = 0;
};

// An item from the pool with its localizer and text number (its text taken from the localizer when
// there is one), command and check mark.
MenuItem* makeMenuItem(int32_t textId, s::lang::Localizer* localizer, int32_t commandId, bool checked);
// An item with a literal text.
MenuItem* makeTextItem(const char16_t* text, int32_t commandId, bool checked);
MenuItem* makeSeparator();

}  // namespace s::gui::menuitem
