#include "xml/Escaping.h"

#include <cstring>

#include "base/str/strbuffer/Utf8Reader.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace s::xml {

namespace {

int32_t unitCount(const char16_t* text, int32_t length) {
  if (!text) return 0;
  if (length >= 0) return length;
  int32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// True when the `length` units from `at` start with the NUL-terminated `entity`.
bool startsWith(const char16_t* at, int32_t length, const char16_t* entity) {
  int32_t i = 0;
  for (; entity[i] != 0; ++i)
    if (i >= length || at[i] != entity[i]) return false;
  return true;
}

int32_t lengthOf(const char16_t* entity) {
  int32_t n = 0;
  while (entity[n] != 0) ++n;
  return n;
}

// The first "&" from `p` on, or `end`: eight units a step, since most texts hold none.
const char16_t* findAmpersand(const char16_t* p, const char16_t* end) {
#if defined(__SSE2__)
  const __m128i wanted = _mm_set1_epi16(static_cast<short>(u'&'));
  while (end - p >= 8) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(block, wanted)));
    if (hits != 0) return p + __builtin_ctz(hits) / 2;
    p += 8;
  }
#endif
  while (p < end && *p != u'&') ++p;
  return p;
}

struct Entity {
  const char16_t* text;
  char16_t unit;
  bool whiteSpace;  // its result is protected from the final trimming
};

constexpr Entity kAttributeEntities[] = {
    {u"&amp;", u'&', false}, {u"&lt;", u'<', false},  {u"&quot;", u'"', false},
    {u"&#13;", u'\r', false}, {u"&#10;", u'\n', false},
};

constexpr Entity kTextEntities[] = {
    {u"&amp;", u'&', false},  {u"&lt;", u'<', false},   {u"&gt;", u'>', false},
    {u"&#160;", u' ', true},  {u"&#13;", u'\r', true}, {u"&#10;", u'\n', true},
};

// Decodes value[from..length) with the given entities, appending to `out`; returns the output
// length reached just after the last white-space entity (or `floor` when there was none).
// Decoding never lengthens a text, so the room is taken once and the units are written in place.
template <size_t N>
uint32_t decode(Escaping::StrBuffer* out, const char16_t* value, int32_t from, int32_t length,
                const Entity (&entities)[N], uint32_t floor) {
  if (from >= length) return floor;
  const char16_t* held = out->getChars();
  if (held && value >= held && value < held + out->capacity()) {
    // A piece of the target itself: decoded from a copy, since the target's block may move.
    Escaping::StrBuffer* copy = Escaping::StrBuffer::acquire();
    if (!copy) return floor;
    copy->setChars(value + from, length - from);
    uint32_t reached = decode(out, copy->getChars(), 0, static_cast<int32_t>(copy->length()), entities, floor);
    copy->release();
    return reached;
  }
  uint32_t start = out->length();
  if (!out->reserve(start + static_cast<uint32_t>(length - from))) return floor;
  char16_t* const base = out->charPointer(0);
  char16_t* to = base + start;
  uint32_t protectedLength = floor;
  int32_t i = from;
  while (i < length) {
    // The plain stretch up to the next "&" is copied in one go.
    auto stretch = static_cast<int32_t>(findAmpersand(value + i, value + length) - value);
    if (stretch > i) {
      std::memcpy(to, value + i, static_cast<size_t>(stretch - i) * sizeof(char16_t));
      to += stretch - i;
      i = stretch;
      if (i >= length) break;
    }
    const Entity* found = nullptr;
    for (const Entity& entity : entities) {
      if (startsWith(value + i, length - i, entity.text)) {
        found = &entity;
        break;
      }
    }
    if (!found) {
      *to++ = u'&';
      ++i;
      continue;
    }
    *to++ = found->unit;
    i += lengthOf(found->text);
    if (found->whiteSpace) protectedLength = static_cast<uint32_t>(to - base);
  }
  out->setLength(static_cast<uint32_t>(to - base));
  return protectedLength;
}

}  // namespace

void Escaping::appendAttributeEscaped(StrBuffer* out, const char16_t* text, int32_t length) {
  int32_t n = unitCount(text, length);
  for (int32_t i = 0; i < n; ++i) {
    switch (text[i]) {
      case u'\n': out->appendAscii("&#10;"); break;
      case u'\r': out->appendAscii("&#13;"); break;
      case u'"': out->appendAscii("&quot;"); break;
      case u'&': out->appendAscii("&amp;"); break;
      case u'<': out->appendAscii("&lt;"); break;
      default: out->appendChar(text[i]);
    }
  }
}

void Escaping::appendTextEscaped(StrBuffer* out, const char16_t* text, int32_t length) {
  int32_t n = unitCount(text, length);
  for (int32_t i = 0; i < n; ++i) {
    switch (text[i]) {
      case u'\n': out->appendAscii("&#10;"); break;
      case u'\r': out->appendAscii("&#13;"); break;
      case u'&': out->appendAscii("&amp;"); break;
      case u'<': out->appendAscii("&lt;"); break;
      case u'>': out->appendAscii("&gt;"); break;
      case u' ': out->appendAscii("&#160;"); break;
      default: out->appendChar(text[i]);
    }
  }
}

void Escaping::appendAttributeUnescaped(StrBuffer* out, const char16_t* value, int32_t length) {
  decode(out, value, 0, unitCount(value, length), kAttributeEntities, 0);
}

void Escaping::appendTextUnescaped(StrBuffer* out, const char16_t* value, int32_t length) {
  int32_t n = unitCount(value, length);
  int32_t i = 0;
  while (i < n && (value[i] == u' ' || value[i] == u'\t' || value[i] == u'\n' || value[i] == u'\r')) ++i;
  if (findAmpersand(value + i, value + n) == value + n) {
    // Most texts hold no entity: they are copied as they stand, less their trailing white space.
    int32_t last = n;
    while (last > i && Escaping::StrBuffer::isWhiteSpace(value[last - 1])) --last;
    out->appendChars(value + i, last - i);
    return;
  }
  // What the target held before is never trimmed away.
  uint32_t keep = decode(out, value, i, n, kTextEntities, out->length());
  out->trimRightKeeping(keep);
}

bool Escaping::appendTextUnescapedUtf8(StrBuffer* out, const uint8_t* bytes, uint32_t count) {
  // The white space skipped at the start and the entities are ASCII, which well-formed UTF-8 holds
  // only as itself: so the bytes can be skipped and searched as the units of their decoding would.
  uint32_t i = 0;
  while (i < count && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\n' || bytes[i] == '\r')) ++i;
  const uint8_t* rest = bytes + i;
  uint32_t n = count - i;
  uint32_t start = out->length();
  if (n == 0) return true;
  if (n > 0x7FFFFFFFu - start) return false;
  if (!std::memchr(rest, '&', n)) {
    // Most texts hold no entity: decoded straight into the target, less their trailing white space.
    // Decoding never yields more units than bytes.
    if (!out->reserve(start + n)) return false;
    int64_t units = s::str::strbuffer::Utf8Reader::decodeWellFormed(rest, n, out->charPointer(start));
    if (units < 0) return false;
    uint32_t last = start + static_cast<uint32_t>(units);
    while (last > start && StrBuffer::isWhiteSpace(out->charAt(last - 1))) --last;
    out->setLength(last);
    return true;
  }
  StrBuffer* decoded = StrBuffer::acquire();
  if (!decoded || !decoded->reserve(n)) {
    if (decoded) decoded->release();
    return false;
  }
  int64_t units = s::str::strbuffer::Utf8Reader::decodeWellFormed(rest, n, decoded->charPointer(0));
  if (units >= 0) appendTextUnescaped(out, decoded->charPointer(0), static_cast<int32_t>(units));
  decoded->release();
  return units >= 0;
}

}  // namespace s::xml
