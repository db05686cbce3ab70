#include "base/str/strbuffer/Utf8Reader.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace s::str::strbuffer {

namespace {

constexpr uint64_t kHighBits = 0x8080808080808080ull;

bool isContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }

// Widens the ASCII bytes from `at` up to the first other byte (or the end). Whole blocks of 16
// bytes are widened at once; where a block holds another byte, only its ASCII front is kept, which
// makes text that mixes ASCII with other letters no slower than plain ASCII. The caller's room
// (one unit per byte left) always takes a whole block.
void widenAscii(const uint8_t*& at, const uint8_t* end, char16_t*& target) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  while (end - at >= 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_unpacklo_epi8(block, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target + 8), _mm_unpackhi_epi8(block, zero));
    unsigned others = static_cast<unsigned>(_mm_movemask_epi8(block));
    if (others != 0) {
      unsigned ascii = static_cast<unsigned>(__builtin_ctz(others));
      at += ascii;
      target += ascii;
      return;
    }
    at += 16;
    target += 16;
  }
#endif
  while (end - at >= 8) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    if (word & kHighBits) break;
    for (int k = 0; k < 8; ++k) target[k] = at[k];
    at += 8;
    target += 8;
  }
  while (at < end && *at < 0x80) *target++ = *at++;
}

// Moves over the ASCII bytes from `at` up to the first other byte (or the end), sixteen a step.
void skipAscii(const uint8_t*& at, const uint8_t* end) {
#if defined(__SSE2__)
  while (end - at >= 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    unsigned others = static_cast<unsigned>(_mm_movemask_epi8(block));
    if (others != 0) {
      at += __builtin_ctz(others);
      return;
    }
    at += 16;
  }
#endif
  while (at < end && *at < 0x80) ++at;
}

// Walks whole characters from `at`, as decodeWellFormed describes, until it reaches or passes
// `limit` (a character is never cut there, and a run of ASCII or of letters of one alphabet is
// taken to its end), never beyond `end`. With kWrite their units go to `target`, which is moved
// past them; without it the bytes are only checked and `target` is never touched. Answers the
// position reached, or null when the bytes are not well-formed.
template <bool kWrite>
const uint8_t* walk(const uint8_t* at, const uint8_t* limit, const uint8_t* const end, char16_t*& target) {
  while (at < limit) {
    uint8_t lead = *at;
    if (lead < 0x80) {
      // A lone ASCII unit between other letters (a space in Cyrillic text) is taken by itself;
      // longer runs go a block at a time: markup and Latin text are mostly ASCII.
      if (end - at >= 2 && at[1] >= 0x80) {
        if constexpr (kWrite) *target++ = lead;
        ++at;
        continue;
      }
      if constexpr (kWrite) {
        widenAscii(at, end, target);
      } else {
        skipAscii(at, end);
      }
      continue;
    }
    size_t left = static_cast<size_t>(end - at);
    if (lead >= 0xC2 && lead <= 0xDF) {
      // Letters of one alphabet come in runs (Cyrillic, Greek, Arabic words), taken in a loop of their own.
      do {
        if (end - at < 2 || !isContinuation(at[1])) return nullptr;
        if constexpr (kWrite) *target++ = static_cast<char16_t>(((at[0] & 0x1F) << 6) | (at[1] & 0x3F));
        at += 2;
      } while (at < end && *at >= 0xC2 && *at <= 0xDF);
      continue;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
      if (left < 3 || !isContinuation(at[1]) || !isContinuation(at[2])) return nullptr;
      // E0 needs A0 or more (no overlong forms), ED at most 9F (no surrogates).
      if ((lead == 0xE0 && at[1] < 0xA0) || (lead == 0xED && at[1] > 0x9F)) return nullptr;
      if constexpr (kWrite)
        *target++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((at[1] & 0x3F) << 6) | (at[2] & 0x3F));
      at += 3;
      continue;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
      if (left < 4 || !isContinuation(at[1]) || !isContinuation(at[2]) || !isContinuation(at[3])) return nullptr;
      // F0 needs 90 or more (no overlong forms), F4 at most 8F (nothing past U+10FFFF).
      if ((lead == 0xF0 && at[1] < 0x90) || (lead == 0xF4 && at[1] > 0x8F)) return nullptr;
      if constexpr (kWrite) {
        uint32_t codePoint = (static_cast<uint32_t>(lead & 0x07) << 18) | ((at[1] & 0x3Fu) << 12) |
                             ((at[2] & 0x3Fu) << 6) | (at[3] & 0x3Fu);
        codePoint -= 0x10000;
        target[0] = static_cast<char16_t>(0xD800 | (codePoint >> 10));
        target[1] = static_cast<char16_t>(0xDC00 | (codePoint & 0x3FF));
        target += 2;
      }
      at += 4;
      continue;
    }
    return nullptr;
  }
  return at;
}

}  // namespace

int64_t Utf8Reader::decodeWellFormed(const uint8_t* bytes, size_t count, char16_t* out) {
  char16_t* target = out;
  return walk<true>(bytes, bytes + count, bytes + count, target) ? target - out : -1;
}

bool Utf8Reader::isWellFormed(const uint8_t* bytes, size_t count) {
  const uint8_t* at = bytes;
  const uint8_t* const end = bytes + count;
  char16_t* none = nullptr;
  while (at < end) {
#if defined(__SSE2__)
    // Text is mostly ASCII and letters of two bytes (Latin, Cyrillic, Greek, Arabic) or three (Chinese,
    // Japanese, Korean), which sixteen bytes show at once: each lead byte (C2 to DF, or E1 to EF but
    // for ED, whose second byte is bounded) is followed by as many continuation bytes (80 to BF) as
    // its character takes, each continuation byte has such a lead byte before it, and nothing else
    // lies beyond ASCII. The steps are always sixteen bytes, so that the next load never waits for
    // this one's outcome: a character running past them leaves its continuation bytes owed to the
    // next step. Anything else goes the long way below, from the start of its character.
    auto within = [](__m128i block, uint8_t low, uint8_t high) {
      __m128i from = _mm_sub_epi8(block, _mm_set1_epi8(static_cast<char>(low)));
      __m128i span = _mm_set1_epi8(static_cast<char>(high - low));
      return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(from, span), from)));
    };
    unsigned owed = 0;   // continuation bytes owed at the start of the step
    unsigned begun = 0;  // bytes of the owing character in the step before
    while (end - at >= 16) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      auto beyondAscii = static_cast<unsigned>(_mm_movemask_epi8(block));
      if ((beyondAscii | owed) == 0) {
        at += 16;
        continue;
      }
      unsigned leads2 = within(block, 0xC2, 0xDF);
      unsigned leads3 =
          within(block, 0xE1, 0xEF) &
          ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(static_cast<char>(0xED)))));
      unsigned follows = within(block, 0x80, 0xBF);
      unsigned expected = ((leads2 << 1) | (leads3 << 1) | (leads3 << 2) | ((1u << owed) - 1)) & 0xFFFFu;
      if (((leads2 | leads3 | follows) != beyondAscii) | (follows != expected)) break;
      unsigned last2 = leads2 >> 15;
      unsigned last3 = leads3 >> 15;
      unsigned nextToLast3 = (leads3 >> 14) & 1u;
      owed = last2 + 2 * last3 + nextToLast3;
      begun = last2 + last3 + 2 * nextToLast3;
      at += 16;
    }
    // The long way starts where the owing character does.
    if (owed != 0) at -= begun;
#endif
    // The next sixteen bytes or so one character at a time.
    at = walk<false>(at, end - at > 16 ? at + 16 : end, end, none);
    if (!at) return false;
  }
  return true;
}

}  // namespace s::str::strbuffer
