/*
 * Answers a message box when no display is open: the box type must map to a known button set, the
 * caption and text are printed as one UTF-8 line on standard error, and the default button's
 * answer is returned at once.
 */
#include "user32/MessageBoxStandIn.h"

#include "user/msgbox/ButtonSets.h"

#include <win/codepage.h>

#include <cstdio>
#include <string>

namespace platform::user32 {

namespace {

using user::msgbox::ButtonSet;
using user::msgbox::ButtonSets;

std::string toUtf8(LPCWSTR text) {
  if (!text) return std::string();
  // With a length of -1 the count includes the terminating null, so "ab" gives 3.
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // A count of 0 (failure) or 1 (just the null) both answer an empty string.
  if (bytes <= 1) return std::string();
  std::string out(static_cast<size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), bytes, nullptr, nullptr);
  out.resize(static_cast<size_t>(bytes) - 1);
  return out;
}

}  // namespace

int MessageBoxStandIn::answer(LPCWSTR text, LPCWSTR caption, UINT type) {
  ButtonSet buttons;
  // An unknown type answers 0 and prints nothing.
  if (!ButtonSets::forType(type, &buttons)) return 0;
  std::string captionText = caption ? toUtf8(caption) : std::string("Error");
  std::fprintf(stderr, "[%s] %s\n", captionText.c_str(), toUtf8(text).c_str());
  std::fflush(stderr);
  return buttons.answers[ButtonSets::defaultIndex(type, buttons)];
}

}  // namespace platform::user32
