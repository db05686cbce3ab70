// UTF-16 <-> UTF-8 without locale dependence, plus the fixed case fold of registry names.
#include "ntdll/Utf16.h"

#include "kernel/codepage/Utf8Codec.h"

namespace platform::ntdll {

using platform::kernel::codepage::BoundedOutput;
using platform::kernel::codepage::ConversionStatus;
using platform::kernel::codepage::Utf8Codec;

// The conversions are the platform's own UTF-8 codec: names that hold an unpaired surrogate are
// refused rather than stored as something else.
bool Utf16::toUtf8(const char16_t* units, size_t count, std::string& out) {
  const size_t start = out.size();
  // A UTF-16 unit never takes more than three bytes of UTF-8.
  out.resize(start + count * 3);
  BoundedOutput<char> bytes(out.data() + start, count * 3);
  if (Utf8Codec::encode(units, count, bytes, true) != ConversionStatus::Done) return false;
  out.resize(start + bytes.count());
  return true;
}

bool Utf16::toFoldedUtf8(const char16_t* units, size_t count, std::string& out) {
  std::u16string folded(units, count);
  for (char16_t& unit : folded) unit = upcase(unit);
  return toUtf8(folded.data(), folded.size(), out);
}

std::u16string Utf16::fromUtf8(const char* text, size_t bytes) {
  std::u16string out(bytes, u'\0');
  BoundedOutput<char16_t> units(out.data(), out.size());
  Utf8Codec::decode(reinterpret_cast<const unsigned char*>(text), bytes, units, false);
  out.resize(units.count());
  return out;
}

char16_t Utf16::upcase(char16_t u) {
  if (u < 0x80) return (u >= u'a' && u <= u'z') ? static_cast<char16_t>(u - 32) : u;
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char16_t>(u - 32);
  if (u == 0xFF) return 0x178;
  // Latin Extended-A pairs capital/small on even/odd code points, except the dotless i region.
  if (u >= 0x100 && u <= 0x17F) {
    if ((u >= 0x139 && u <= 0x148) || (u >= 0x179 && u <= 0x17E)) return (u & 1) ? u : static_cast<char16_t>(u - 1);
    if (u == 0x131 || u == 0x138 || u == 0x149 || u == 0x17F) return u;
    return (u & 1) ? static_cast<char16_t>(u - 1) : u;
  }
  if (u >= 0x3B1 && u <= 0x3C9 && u != 0x3C2) return static_cast<char16_t>(u - 32);
  if (u >= 0x430 && u <= 0x44F) return static_cast<char16_t>(u - 32);
  if (u >= 0x450 && u <= 0x45F) return static_cast<char16_t>(u - 80);
  return u;
}

}  // namespace platform::ntdll
