// A message box captioned with the application's name: information, warning and error notes and
// yes/no questions, each modal on the calling thread until the user closes it. The operation order
// below is the slot order after the object's.
#pragma once

#include "base/IObject.h"
#include "base/thread/IPoolable.h"

namespace s::gui {

class IMessageBox : public s::base::IObject, public s::thread::IPoolable {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IMessageBox";
  using IObject::destroy;

  virtual void showInformation(const char16_t* text) = 0;
  virtual void showWarning(const char16_t* text) = 0;
  virtual void showError(const char16_t* text) = 0;
  // True for Yes; false for No and when the box could not be shown.
  virtual bool askYesNo(const char16_t* text) = 0;
  // Whether the user answered (Yes or No, told in value); Cancel, closing the box or a box that could
  // not be shown leave value false and answer false.
  virtual bool askYesNoCancel(const char16_t* text, bool* value) = 0;
};

}  // namespace s::gui
