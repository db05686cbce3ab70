/*
 * Converts text between UTF-8 and UTF-16 with the platform's code-page functions, and compares
 * ASCII text without regard to case.
 */
#include "reg/Text.h"

#include <win/codepage.h>

namespace reg {

// The platform's code-page conversions: invalid input becomes U+FFFD, as on the console.
std::u16string Text::fromUtf8(const std::string& text) {
  if (text.empty()) return std::u16string();
  const int bytes = static_cast<int>(text.size());
  // The first call, with no buffer, returns the number of units needed and the second fills the
  // string; a count of zero or less leaves the result empty.
  int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, nullptr, 0);
  std::u16string out(static_cast<size_t>(units > 0 ? units : 0), u'\0');
  if (units > 0) MultiByteToWideChar(CP_UTF8, 0, text.data(), bytes, out.data(), units);
  return out;
}

std::string Text::toUtf8(const std::u16string& text) {
  if (text.empty()) return std::string();
  const int units = static_cast<int>(text.size());
  int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), units, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) WideCharToMultiByte(CP_UTF8, 0, text.data(), units, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::u16string Text::upper(const std::u16string& text) {
  std::u16string out = text;
  // Raises only ASCII a to z, by 32, so equalsIgnoreCase matches "hklm" with "HKLM" but treats
  // other letters that differ only in case as different.
  for (char16_t& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

bool Text::equalsIgnoreCase(const std::u16string& a, const std::u16string& b) { return upper(a) == upper(b); }

}  // namespace reg
