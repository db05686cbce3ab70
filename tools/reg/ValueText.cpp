/*
 * Turns registry value types into names and back, shows value data as text, and builds value bytes
 * from command-line text. The kTypes table serves both typeName and typeOf. display and parse
 * mirror each other for strings and numbers, and both go through bytesOf and textOf, which copy
 * UTF-16 units to and from raw bytes.
 */
#include "reg/ValueText.h"

#include <cstdio>
#include <cctype>
#include <cstring>

#include "reg/Text.h"

namespace reg {

namespace {

// Maps each type number to the name the tool prints and accepts; a type not listed here is printed
// as REG_UNKNOWN and is never accepted by name.
const struct {
  ULONG type;
  const char* name;
} kTypes[] = {
    {REG_NONE, "REG_NONE"},
    {REG_SZ, "REG_SZ"},
    {REG_EXPAND_SZ, "REG_EXPAND_SZ"},
    {REG_BINARY, "REG_BINARY"},
    {REG_DWORD, "REG_DWORD"},
    {REG_DWORD_BIG_ENDIAN, "REG_DWORD_BIG_ENDIAN"},
    {REG_LINK, "REG_LINK"},
    {REG_MULTI_SZ, "REG_MULTI_SZ"},
    {REG_RESOURCE_LIST, "REG_RESOURCE_LIST"},
    {REG_FULL_RESOURCE_DESCRIPTOR, "REG_FULL_RESOURCE_DESCRIPTOR"},
    {REG_RESOURCE_REQUIREMENTS_LIST, "REG_RESOURCE_REQUIREMENTS_LIST"},
    {REG_QWORD, "REG_QWORD"},
};

// Writes upper-case digit pairs with no separators: bytes 0A FF give "0AFF", and no data gives "".
std::string hex(const std::vector<uint8_t>& data) {
  std::string out;
  char two[3];
  for (uint8_t b : data) {
    std::snprintf(two, sizeof two, "%02X", b);
    out += two;
  }
  return out;
}

bool parseNumber(const std::string& text, uint64_t limit, uint64_t& value) {
  // Empty text counts as zero.
  if (text.empty()) {
    value = 0;
    return true;
  }
  size_t at = 0;
  int base = 10;
  // The 0x prefix switches to hex only when at least one character follows it; "0x" alone stays
  // decimal and fails on the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    at = 2;
  }
  value = 0;
  for (; at < text.size(); ++at) {
    char c = text[at];
    int digit = c >= '0' && c <= '9' ? c - '0' : (base == 16 && std::strchr("abcdefABCDEF", c)) ? (c | 0x20) - 'a' + 10 : -1;
    if (digit < 0) return false;
    // Checks before multiplying that value*base+digit stays within limit. For REG_DWORD
    // "4294967295", the last step has value 429496729 against (4294967295-5)/10 = 429496729 and
    // passes, while "4294967296" compares 429496729 with (4294967295-6)/10 = 429496728 and fails.
    if (value > (limit - digit) / base) return false;
    value = value * base + digit;
  }
  return true;
}

}  // namespace

std::string ValueText::typeName(ULONG type) {
  for (const auto& t : kTypes)
    if (t.type == type) return t.name;
  char number[32];
  // A type not in the table shows its number, for example 0x20 gives "REG_UNKNOWN(0x20)".
  std::snprintf(number, sizeof number, "REG_UNKNOWN(0x%X)", static_cast<unsigned>(type));
  return number;
}

bool ValueText::typeOf(const std::string& name, ULONG& type, bool anyKnown) {
  static const ULONG accepted[] = {REG_NONE, REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD, REG_BINARY};
  // The name is upper-cased first, so "reg_dword" finds REG_DWORD.
  std::u16string upper = Text::upper(Text::fromUtf8(name));
  for (const auto& known : kTypes) {
    bool allowed = anyKnown;
    // Without anyKnown only the seven types in accepted can match; with it every type in kTypes
    // can.
    for (ULONG candidate : accepted) allowed = allowed || candidate == known.type;
    if (allowed && Text::fromUtf8(known.name) == upper) {
      type = known.type;
      return true;
    }
  }
  return false;
}

std::vector<uint8_t> ValueText::bytesOf(const std::u16string& text, bool terminate) {
  // terminate adds one zero unit, that is two bytes, so u"ab" gives 6 bytes.
  std::vector<uint8_t> out((text.size() + (terminate ? 1 : 0)) * 2, 0);
  if (!text.empty()) std::memcpy(out.data(), text.data(), text.size() * 2);
  return out;
}

std::u16string ValueText::textOf(const std::vector<uint8_t>& data) {
  // An odd final byte is dropped.
  std::u16string out(data.size() / 2, u'\0');
  if (!out.empty()) std::memcpy(out.data(), data.data(), out.size() * 2);
  return out;
}

std::string ValueText::display(ULONG type, const std::vector<uint8_t>& data) {
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
      std::u16string text = textOf(data);
      // Shows the text up to its first NUL, or all of it when there is none.
      return Text::toUtf8(text.substr(0, text.find(u'\0')));
    }
    case REG_MULTI_SZ: {
      std::u16string text = textOf(data);
      std::string out;
      size_t at = 0;
      // Joins the strings with the two characters \0 and stops at the first empty string, so the
      // list "a\0b\0\0" is shown as a\0b.
      while (at < text.size() && text[at] != u'\0') {
        size_t end = text.find(u'\0', at);
        if (end == std::u16string::npos) end = text.size();
        if (!out.empty()) out += "\\0";
        out += Text::toUtf8(text.substr(at, end - at));
        at = end + 1;
      }
      return out;
    }
    case REG_DWORD:
      // Data that is not of its type's size is shown as hex bytes instead.
      if (data.size() == 4) {
        uint32_t v;
        std::memcpy(&v, data.data(), 4);
        char number[16];
        std::snprintf(number, sizeof number, "0x%x", v);
        return number;
      }
      return hex(data);
    case REG_QWORD:
      if (data.size() == 8) {
        uint64_t v;
        std::memcpy(&v, data.data(), 8);
        char number[24];
        std::snprintf(number, sizeof number, "0x%llx", static_cast<unsigned long long>(v));
        return number;
      }
      return hex(data);
    default:
      return hex(data);
  }
}

bool ValueText::parse(ULONG type, const std::string& text, char16_t separator, std::vector<uint8_t>& data,
                      std::string& error) {
  switch (type) {
    case REG_SZ:
    case REG_EXPAND_SZ:
      data = bytesOf(Text::fromUtf8(text), true);
      return true;
    case REG_NONE:
      // Untyped data is kept as the text given, without a terminator; no data is no bytes.
      data = bytesOf(Text::fromUtf8(text), false);
      return true;
    case REG_MULTI_SZ: {
      std::u16string all = Text::fromUtf8(text);
      std::vector<std::u16string> items;
      if (!all.empty()) {
        size_t at = 0;
        for (;;) {
          // A NUL separator stands for the two characters "\0" in the text, the same form display
          // uses, while any other separator is a single character; "a\0b" gives the items "a" and
          // "b".
          size_t end = separator == u'\0' ? all.find(u"\\0", at) : all.find(separator, at);
          items.push_back(all.substr(at, end == std::u16string::npos ? std::u16string::npos : end - at));
          if (end == std::u16string::npos) break;
          at = end + (separator == u'\0' ? 2 : 1);
        }
      }
      std::u16string joined;
      for (const std::u16string& item : items) {
        // An empty string inside a list would end the list early when read back.
        if (item.empty()) {
          error = "ERROR: A REG_MULTI_SZ list cannot hold an empty string.";
          return false;
        }
        joined += item;
        joined.push_back(u'\0');
      }
      // Empty text gives a list with no strings: one NUL unit plus the terminator, four zero bytes
      // in all.
      if (joined.empty()) joined.push_back(u'\0');
      data = bytesOf(joined, true);
      return true;
    }
    case REG_DWORD:
    case REG_QWORD: {
      uint64_t value = 0;
      uint64_t limit = type == REG_DWORD ? 0xFFFFFFFFull : ~0ull;
      if (!parseNumber(text, limit, value)) {
        error = "ERROR: \"" + text + "\" is not a valid " + typeName(type) +
                " number (decimal or 0x hexadecimal, not negative, within range).";
        return false;
      }
      data.resize(type == REG_DWORD ? 4 : 8);
      // Copies the low 4 or 8 bytes of value in memory order.
      std::memcpy(data.data(), &value, data.size());
      return true;
    }
    case REG_BINARY: {
      if (text.size() % 2) {
        error = "ERROR: REG_BINARY data needs an even number of hexadecimal digits.";
        return false;
      }
      data.clear();
      for (size_t i = 0; i < text.size(); i += 2) {
        unsigned v = 0;
        char pair[3] = {text[i], text[i + 1], 0};
        // isxdigit checks both characters before sscanf, which on its own would accept a sign or a
        // leading space.
        if (!std::isxdigit(static_cast<unsigned char>(pair[0])) || !std::isxdigit(static_cast<unsigned char>(pair[1])) ||
            std::sscanf(pair, "%2x", &v) != 1) {
          error = "ERROR: \"" + text + "\" is not hexadecimal REG_BINARY data.";
          return false;
        }
        data.push_back(static_cast<uint8_t>(v));
      }
      return true;
    }
  }
  // Types the switch does not handle, such as REG_LINK, end here.
  error = "ERROR: Unsupported type.";
  return false;
}

}  // namespace reg
