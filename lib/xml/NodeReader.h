// The single-pass reader of the XML dialect. It walks a text once, from its start to a fixed end,
// and never looks beyond that end whatever the text holds; malformed input yields the partial tree
// read so far. Values are handed on as they stand, still escaped.
//
// It reads UTF-16 text, and also UTF-8 bytes directly: the markup is ASCII, so the bytes of
// well-formed UTF-8 delimit the same names, values and texts as the units of their decoding, and
// only what is kept needs decoding. Where the bytes could be read otherwise than their decoding
// (ill-formed UTF-8, or characters beyond ASCII in what the reader skips), the byte reader gives up
// and the caller reads the decoded text instead.
//
// The reader knows the rules of the dialect only; what it reads goes to a sink. The tree builder
// (Node::parse) is one sink; a caller that needs only part of a document can take it as it is read,
// without a tree (the localizer reads its packs so at every start). Because both see the same calls
// in the same order, they agree on every input, malformed ones included. A sink provides:
//
//   using Element = ...;   the sink's handle of an element being read
//   bool name(Element, const Unit* start, const Unit* stop);
//   bool attribute(Element, const Unit* name, const Unit* nameEnd, const Unit* value, const Unit* valueEnd);
//   bool textRun(Element, const Unit* start, const Unit* stop);
//       the element's name (a comment's is "!" and the two units after it), each attribute of its
//       start tag, and each run of its text, in document order
//   Element newChild(Element parent, uint32_t depth);   null when there is no room for it
//   bool keepChild(Element parent, Element child);      the child has been read (comments too)
//   uint32_t beginContent(Element);  void endContent(Element, uint32_t mark);
//       around the content of an element, whose children the sink may gather
//   bool gaveUp() const;
//
// A hook answering false stops the reading at once (out of memory, or the sink gave up); the
// elements still open are closed as usual, so the sink always sees keepChild and endContent.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace s::xml {

class NodeReader {
 public:
  // Elements nested deeper than this are not read: the reader stops there, which keeps the
  // recursion of reading, writing and releasing a tree within the stack.
  static constexpr uint32_t kMaxDepth = 256;

  // The next `unit` from `p`, or `end`. Bytes go sixteen a step, units four: values and text runs
  // are mostly a few dozen units, but some run to hundreds.
  static const uint8_t* find(const uint8_t* p, const uint8_t* end, uint8_t unit) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(unit));
    while (end - p >= 16) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
      if (hits != 0) return p + __builtin_ctz(hits);
      p += 16;
    }
#endif
    while (p < end && *p != unit) ++p;
    return p;
  }
  static const char16_t* find(const char16_t* p, const char16_t* end, char16_t unit) {
    while (end - p >= 4 && p[0] != unit && p[1] != unit && p[2] != unit && p[3] != unit) p += 4;
    while (p < end && *p != unit) ++p;
    return p;
  }

#if defined(__SSE2__)
  // Bytes come sixteen a step in the scans below: the indentation before a tag and the rest of a
  // tag are often longer than the few bytes a plain loop takes in one go.
  static __m128i load16(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
  // A bit for each of the sixteen bytes that is white space.
  static unsigned whiteSpaceBits(__m128i block) {
    __m128i hits = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\n'))),
        _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('\t')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\r'))));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
  }
#endif
};

// The reader over one kind of unit (char16_t for text, uint8_t for UTF-8 bytes), handing what it
// reads to `Sink`.
template <class Unit, class Sink>
class UnitReader : public NodeReader {
 public:
  using Element = typename Sink::Element;

  UnitReader(const Unit* begin, const Unit* end, Sink& sink) : at(begin), end(end), sink(sink) {}
  UnitReader(const UnitReader&) = delete;
  UnitReader& operator=(const UnitReader&) = delete;

  // Reads one element (or comment) into `node`; answers the position after it (the end when the
  // text ended first).
  const Unit* readElement(Element node) { return readElement(node, 0); }
  // True when the byte reader or the sink gave up; what the sink received is then incomplete.
  bool gaveUp() const { return failed || sink.gaveUp(); }

 private:
  static constexpr bool kBytes = sizeof(Unit) == 1;

  // Stops the reading (when `ok` is false); answers `ok`.
  bool go(bool ok) {
    if (!ok) at = end;
    return ok;
  }
  // Gives up: the byte reader cannot read these bytes as their decoding would be read.
  void giveUp() {
    failed = true;
    at = end;
  }

  const Unit* readElement(Element node, uint32_t depth) {
    skipOver('<');
    if (at >= end) return end;
    ++at;
    skipWhiteSpace();
    if (at < end && *at == '!') {
      // A comment: its name is "!" and the two units after it, normally "!--".
      const Unit* start = at;
      const Unit* stop = end - at < 3 ? end : at + 3;
      if (!plain(start, stop)) return end;
      if (!go(sink.name(node, start, stop))) return end;
      at = stop;
      while (end - at >= 3) {
        if (at[0] == '-' && at[1] == '-' && at[2] == '>') {
          if (!plain(stop, at)) return end;
          return at += 3;
        }
        ++at;
      }
      plain(stop, end);
      return at = end;
    }
    const Unit* start = at;
    at = nameEnd(at);
    if (!go(sink.name(node, start, at)) || !readAttributes(node)) return at = end;
    const Unit* tail = at;
    while (at < end && *at != '>' && *at != '/') ++at;
    if (!plain(tail, at) || at >= end) return at = end;
    if (*at == '/') {
      // An empty element written with a closing slash.
      skipOverPast('>');
      return at;
    }
    ++at;
    uint32_t mark = sink.beginContent(node);
    readContent(node, depth);
    sink.endContent(node, mark);
    return at;
  }

  // Reads the attributes of a start tag up to its ">" or "/"; false when the text ended first.
  bool readAttributes(Element node) {
    for (;;) {
      skipWhiteSpace();
      if (at >= end) return false;
      if (*at == '>' || *at == '/') return true;
      // The name ends at "=" or a space only; tabs and line breaks belong to it.
      const Unit* nameStart = at;
      while (at < end && *at != '=' && *at != ' ') ++at;
      const Unit* nameEnd = at;
      if (at < end) {
        if (!plain(at, at + 1)) return false;
        ++at;
      }
      skipOver('"');
      if (at >= end) return false;
      ++at;
      const Unit* valueStart = at;
      skipTo('"');
      if (at >= end) return false;
      // A nameless attribute would pass for a text run, so it is not kept.
      if (nameEnd > nameStart && !go(sink.attribute(node, nameStart, nameEnd, valueStart, at))) return false;
      ++at;
    }
  }

  // Reads the content after a start tag up to and including the end tag.
  void readContent(Element node, uint32_t depth) {
    skipWhiteSpace();
    if (at >= end) return;
    if (*at != '<') {
      readTextRun(node);
      if (at >= end) return;
    }
    for (;;) {
      // Here the current unit is "<".
      if (end - at >= 2 && at[1] == '/') {
        // The end tag; its name is not compared with the start tag's.
        skipOverPast('>');
        return;
      }
      if (depth + 1 >= kMaxDepth) {
        at = end;
        return;
      }
      Element child = sink.newChild(node, depth + 1);
      if (!child) {
        at = end;
        return;
      }
      at = readElement(child, depth + 1);
      if (!go(sink.keepChild(node, child))) return;
      skipWhiteSpace();
      if (at >= end) return;
      if (*at != '<') {
        readTextRun(node);
        if (at >= end) return;
      }
    }
  }

  // Hands on the text up to the next "<" as a text run.
  void readTextRun(Element node) {
    const Unit* start = at;
    skipTo('<');
    go(sink.textRun(node, start, at));
  }

  // Where the name starting at `p` ends: at white space, "/" or ">".
  const Unit* nameEnd(const Unit* p) const {
#if defined(__SSE2__)
    if constexpr (kBytes) {
      while (end - p >= 16) {
        __m128i block = load16(p);
        __m128i stops =
            _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('/')), _mm_cmpeq_epi8(block, _mm_set1_epi8('>')));
        unsigned hits = whiteSpaceBits(block) | static_cast<unsigned>(_mm_movemask_epi8(stops));
        if (hits != 0) return p + __builtin_ctz(hits);
        p += 16;
      }
    }
#endif
    while (p < end && !isWhiteSpace(*p) && *p != '/' && *p != '>') ++p;
    return p;
  }
  void skipWhiteSpace() {
    // The scans run on a local copy of the position, which the compiler keeps in a register.
    const Unit* p = at;
#if defined(__SSE2__)
    if constexpr (kBytes) {
      // Most calls find no white space at all; the others, a line break and an indentation.
      if (p < end && isWhiteSpace(*p)) {
        while (end - p >= 16) {
          unsigned others = ~whiteSpaceBits(load16(p)) & 0xFFFFu;
          if (others != 0) {
            at = p + __builtin_ctz(others);
            return;
          }
          p += 16;
        }
      }
    }
#endif
    while (p < end && isWhiteSpace(*p)) ++p;
    at = p;
  }
  // Moves to the next `unit` (the end when there is none) over text that the sink receives.
  void skipTo(Unit unit) { at = find(at, end, unit); }
  // The same over text that the sink never sees: the byte reader gives up on anything beyond ASCII.
  void skipOver(Unit unit) {
    if constexpr (kBytes) {
      // One pass both finds and checks; an element is read from its "<" on, so that one is found at once.
      const Unit* p = at;
      if (p < end && *p == unit) return;
#if defined(__SSE2__)
      const __m128i wanted = _mm_set1_epi8(static_cast<char>(unit));
      while (end - p >= 16) {
        __m128i block = load16(p);
        auto hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted)));
        auto beyondAscii = static_cast<unsigned>(_mm_movemask_epi8(block));
        unsigned before = hits != 0 ? (1u << __builtin_ctz(hits)) - 1 : 0xFFFFu;
        if (beyondAscii & before) {
          giveUp();
          return;
        }
        if (hits != 0) {
          at = p + __builtin_ctz(hits);
          return;
        }
        p += 16;
      }
#endif
      while (p < end && *p != unit) {
        if (*p >= 0x80) {
          giveUp();
          return;
        }
        ++p;
      }
      at = p;
    } else {
      at = find(at, end, unit);
    }
  }
  void skipOverPast(Unit unit) {
    skipOver(unit);
    if (at < end) ++at;
  }
  // Whether the units from `from` to `to` are all ASCII (always so for UTF-16 text); gives up
  // otherwise.
  bool plain(const Unit* from, const Unit* to) {
    if constexpr (kBytes) {
      for (const Unit* p = from; p < to; ++p) {
        if (*p >= 0x80) {
          giveUp();
          return false;
        }
      }
    }
    return true;
  }

  // One comparison and one bit test rather than four comparisons: the reader asks this of every
  // unit of the indentation between elements and of every name.
  static bool isWhiteSpace(Unit u) { return u <= ' ' && ((kWhiteSpaceBits >> u) & 1u) != 0; }
  static constexpr uint64_t kWhiteSpaceBits = (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\r');

  const Unit* at;
  const Unit* const end;
  Sink& sink;
  bool failed = false;
};

}  // namespace s::xml
