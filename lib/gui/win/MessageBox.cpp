/*
 * Shows notes and yes/no questions in the application's message box. Each free function takes a
 * MessageBoxW from its pool for a single call and returns it right away. A null text is shown as
 * an empty box. answerBoxMessage lets a window's frame serve these boxes for private messages
 * whose wParam carries the text. showDirectError tries the system's box first and falls back to
 * the pooled one only when that call fails.
 */
#include "gui/win/MessageBox.h"

#include <framework/WinApp.h>
#include <win/msgbox.h>

#include "base/thread/EasyPooler.h"
#include "gui/Messages.h"

namespace s::gui::win {

S_POOLED_IMPL(MessageBoxW, 1000)

namespace {

// The application's box: the application's name as caption (the executable's name without one).
int show(const char16_t* text, UINT style) { return AfxMessageBox(text ? text : u"", style); }

}  // namespace

void MessageBoxW::showInformation(const char16_t* text) { show(text, kInformation); }

void MessageBoxW::showWarning(const char16_t* text) { show(text, kWarning); }

void MessageBoxW::showError(const char16_t* text) { show(text, kError); }

bool MessageBoxW::askYesNo(const char16_t* text) { return show(text, kYesNo) == IDYES; }

// Cancel, or a box that could not be shown, gives false; value, when given, is true only for Yes.
bool MessageBoxW::askYesNoCancel(const char16_t* text, bool* value) {
  int answer = show(text, kYesNoCancel);
  if (value) *value = answer == IDYES;
  return answer == IDYES || answer == IDNO;
}

void showInformationBox(const char16_t* text) {
  if (MessageBoxW* box = MessageBoxW::acquire()) {
    box->showInformation(text);
    box->release();
  }
}

void showErrorBox(const char16_t* text) {
  if (MessageBoxW* box = MessageBoxW::acquire()) {
    box->showError(text);
    box->release();
  }
}

// Without a pooled box the answer is No.
bool askYesNoBox(const char16_t* text) {
  MessageBoxW* box = MessageBoxW::acquire();
  if (!box) return false;
  bool yes = box->askYesNo(text);
  box->release();
  return yes;
}

void showDirectError(const char16_t* text) {
  if (::MessageBoxW(nullptr, text, u"Error!", MB_ICONEXCLAMATION | MB_OK) == 0) showErrorBox(text);
}

bool answerBoxMessage(UINT message, WPARAM wParam, LRESULT* result) {
  auto text = reinterpret_cast<const char16_t*>(wParam);
  switch (message) {
    case UM_SHOW_INFORMATION:
      showInformationBox(text);
      *result = 0;
      return true;
    case UM_SHOW_ERROR:
      showErrorBox(text);
      *result = 0;
      return true;
    case UM_ASK_YES_NO:
      *result = askYesNoBox(text) ? 1 : 0;
      return true;
    default:
      return false;
  }
}

}  // namespace s::gui::win
