// Message boxes of the toolkit. MessageBoxW shows the application's box (captioned with the
// application's name, without an owner, so other windows of the program go on) for notes and yes/no
// questions; the three free functions take one from its pool for a single box. A window shows them on
// its own thread through its private messages. The lowest layers, which run before or without the
// application, show the system's box directly under "Error!".
#pragma once

#include <win/types.h>

#include "gui/ClassIds.h"
#include "gui/IMessageBox.h"

namespace s::gui::win {

class MessageBoxW final : public s::gui::IMessageBox {
  S_CLASS_ID(s::gui::classid::MessageBox)
  S_POOLED(MessageBoxW)

 public:
  // The system styles of the kinds.
  static constexpr UINT kInformation = 0x40;
  static constexpr UINT kWarning = 0x30;
  static constexpr UINT kError = 0x10;
  static constexpr UINT kYesNo = 0x24;
  static constexpr UINT kYesNoCancel = 0x23;

  MessageBoxW() = default;
  void reset() override {}

  void showInformation(const char16_t* text) override;
  void showWarning(const char16_t* text) override;
  void showError(const char16_t* text) override;
  bool askYesNo(const char16_t* text) override;
  bool askYesNoCancel(const char16_t* text, bool* value) override;
};

void showInformationBox(const char16_t* text);
void showErrorBox(const char16_t* text);
bool askYesNoBox(const char16_t* text);

// The system's box under "Error!" with the exclamation icon and no owner, for layers that cannot rely
// on the pools or the application; when that box cannot be shown, the text goes to showErrorBox.
void showDirectError(const char16_t* text);

// What a window's frame answers to the private box messages (UM_SHOW_INFORMATION, UM_SHOW_ERROR,
// UM_ASK_YES_NO, the text in wParam): the box is shown on the frame's thread, and the answer is 1 for
// Yes, else 0. False for any other message.
bool answerBoxMessage(UINT message, WPARAM wParam, LRESULT* result);

}  // namespace s::gui::win
