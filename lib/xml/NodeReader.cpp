#include "xml/NodeReader.h"

#include <win/crt.h>

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/col/_array/ArrayU08.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "base/str/strbuffer/Utf8Reader.h"
#include "xml/DocumentStore.h"
#include "xml/Node.h"

namespace s::xml {

namespace {

constexpr uint32_t kMaxStackName = 64;
// Texts up to this many bytes are widened one by one before the decoder is called at all.
constexpr size_t kShortText = 24;

// The next `unit` from `p`, or `end`. Bytes go sixteen a step, units four: values and text runs
// are mostly a few dozen units, but some run to hundreds.
const uint8_t* find(const uint8_t* p, const uint8_t* end, uint8_t unit) {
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

const char16_t* find(const char16_t* p, const char16_t* end, char16_t unit) {
  while (end - p >= 4 && p[0] != unit && p[1] != unit && p[2] != unit && p[3] != unit) p += 4;
  while (p < end && *p != unit) ++p;
  return p;
}

}  // namespace

template <class Unit>
UnitReader<Unit>::~UnitReader() {
  std::free(pending);
}

template <class Unit>
bool UnitReader<Unit>::pushPendingGrowing(Node* child) {
  if (pendingCount == pendingRoom) {
    uint32_t room = pendingRoom == 0 ? 64 : pendingRoom * 2;
    if (room <= pendingRoom) return false;
    auto* grown = static_cast<Node**>(std::realloc(pending, static_cast<size_t>(room) * sizeof(Node*)));
    if (!grown) return false;
    pending = grown;
    pendingRoom = room;
  }
  pending[pendingCount++] = child;
  return true;
}

template <class Unit>
void UnitReader<Unit>::placeChildren(Node* node, uint32_t from) {
  uint32_t count = pendingCount - from;
  auto* list = static_cast<Node**>(store->allocate(static_cast<size_t>(count) * sizeof(Node*)));
  if (list && node->childCount() == 0) {
    std::memcpy(list, pending + from, static_cast<size_t>(count) * sizeof(Node*));
    node->takeChildList(list, count);
  } else {
    // Out of room in the store (or adding to a node that had children): one by one.
    for (uint32_t i = from; i < pendingCount; ++i) node->appendChild(pending[i]);
  }
  pendingCount = from;
}

template <class Unit>
void UnitReader<Unit>::skipWhiteSpace() {
  // The scans run on a local copy of the position, which the compiler keeps in a register.
  const Unit* p = at;
  while (p < end && isWhiteSpace(*p)) ++p;
  at = p;
}

template <class Unit>
void UnitReader<Unit>::skipTo(Unit unit) {
  at = find(at, end, unit);
}

template <class Unit>
bool UnitReader<Unit>::plain(const Unit* from, const Unit* to) {
  if constexpr (sizeof(Unit) == 1) {
    for (const Unit* p = from; p < to; ++p) {
      if (*p >= 0x80) {
        failed = true;
        return false;
      }
    }
  }
  return true;
}

template <class Unit>
void UnitReader<Unit>::skipOver(Unit unit) {
  // What is skipped here is short (the rest of a tag), so one plain pass both finds and checks.
  const Unit* p = at;
  if constexpr (sizeof(Unit) == 1) {
    while (p < end && *p != unit) {
      if (*p >= 0x80) {
        failed = true;
        at = end;
        return;
      }
      ++p;
    }
    at = p;
  } else {
    at = find(p, end, unit);
  }
}

template <class Unit>
void UnitReader<Unit>::skipOverPast(Unit unit) {
  skipOver(unit);
  if (at < end) ++at;
}

template <class Unit>
int64_t UnitReader<Unit>::store16(const Unit* text, const Unit* stop, char16_t* out) {
  size_t count = static_cast<size_t>(stop - text);
  if constexpr (sizeof(Unit) == 1) {
    // Names and most values are short and ASCII: widened here, the rest goes to the decoder.
    size_t i = 0;
    if (count <= kShortText) {
      while (i < count && text[i] < 0x80) {
        out[i] = text[i];
        ++i;
      }
      if (i == count) return static_cast<int64_t>(count);
    }
    int64_t rest = s::str::strbuffer::Utf8Reader::decodeWellFormed(text + i, count - i, out + i);
    return rest < 0 ? -1 : static_cast<int64_t>(i) + rest;
  } else {
    if (count > 0) std::memcpy(out, text, count * sizeof(char16_t));
    return static_cast<int64_t>(count);
  }
}

template <class Unit>
void UnitReader<Unit>::readName(Node* node, const Unit* start, const Unit* stop) {
  if constexpr (sizeof(Unit) == 1) {
    // Decoding never yields more units than bytes.
    size_t bytes = static_cast<size_t>(stop - start);
    if (bytes <= static_cast<size_t>(Node::kInlineNameUnits)) {
      // Nearly every name: short and ASCII, widened straight into the node.
      size_t ascii = 0;
      while (ascii < bytes && start[ascii] < 0x80) ++ascii;
      char16_t* units = ascii == bytes ? node->shortNameRoom(static_cast<int32_t>(bytes)) : nullptr;
      if (units) {
        for (size_t i = 0; i < bytes; ++i) units[i] = start[i];
        return;
      }
    }
    char16_t local[kMaxStackName];
    char16_t* units = bytes <= kMaxStackName ? local : static_cast<char16_t*>(store->allocate(bytes * 2));
    int64_t n = units ? store16(start, stop, units) : -1;
    if (n < 0) {
      failed = true;
      at = end;
      return;
    }
    node->setNameIn(store, units, static_cast<int32_t>(n));
  } else {
    node->setNameIn(store, start, static_cast<int32_t>(stop - start));
  }
}

template <class Unit>
const Unit* UnitReader<Unit>::readElement(Node* node, uint32_t depth) {
  skipOver('<');
  if (at >= end) return end;
  ++at;
  skipWhiteSpace();
  if (at < end && *at == '!') {
    // A comment: its name is "!" and the two units after it, normally "!--".
    const Unit* start = at;
    const Unit* stop = end - at < 3 ? end : at + 3;
    if (!plain(start, stop)) return at = end;
    readName(node, start, stop);
    at = stop;
    while (end - at >= 3) {
      if (at[0] == '-' && at[1] == '-' && at[2] == '>') {
        if (!plain(stop, at)) return at = end;
        return at += 3;
      }
      ++at;
    }
    if (!plain(stop, end)) return at = end;
    return end;
  }
  const Unit* start = at;
  while (at < end && !isWhiteSpace(*at) && *at != '/' && *at != '>') ++at;
  readName(node, start, at);
  if (failed || !readAttributes(node)) return at = end;
  const Unit* tail = at;
  while (at < end && *at != '>' && *at != '/') ++at;
  if (!plain(tail, at) || at >= end) return at = end;
  if (*at == '/') {
    // An empty element written with a closing slash.
    skipOverPast('>');
    return at;
  }
  ++at;
  readContent(node, depth);
  return at;
}

template <class Unit>
bool UnitReader<Unit>::readAttributes(Node* node) {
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
    if (nameEnd > nameStart) addRecord(node, nameStart, nameEnd, valueStart, at);
    if (failed) return false;
    ++at;
  }
}

template <class Unit>
void UnitReader<Unit>::readTextRun(Node* node) {
  const Unit* start = at;
  skipTo('<');
  addRecord(node, start, start, start, at);
}

static_assert(alignof(AttrRecord) <= alignof(void*), "the document store aligns for pointers only");

template <class Unit>
void UnitReader<Unit>::addRecord(Node* node, const Unit* name, const Unit* nameEnd, const Unit* value,
                                 const Unit* valueEnd) {
  // The record and its two blocks of units lie side by side: the name, then the value. Decoding
  // never yields more units than bytes, so the room is enough for either kind of text.
  size_t room = static_cast<size_t>(nameEnd - name) + static_cast<size_t>(valueEnd - value) + 2;
  void* memory = store->allocate(sizeof(AttrRecord) + room * sizeof(char16_t));
  if (!memory) return;
  auto* record = static_cast<AttrRecord*>(memory);
  auto* nameUnits = reinterpret_cast<char16_t*>(record + 1);
  // Text runs have no name.
  int64_t nameLength = name == nameEnd ? 0 : store16(name, nameEnd, nameUnits);
  char16_t* valueUnits = nameUnits + (nameLength < 0 ? 0 : nameLength) + 1;
  int64_t valueLength = nameLength < 0 ? -1 : store16(value, valueEnd, valueUnits);
  if (valueLength < 0) {
    failed = true;
    at = end;
    return;
  }
  nameUnits[nameLength] = 0;
  valueUnits[valueLength] = 0;
  *record = AttrRecord{static_cast<int32_t>(nameLength), nameUnits, static_cast<int32_t>(valueLength), true,
                       valueUnits};
  node->getAttributes()->append(record);
}

template <class Unit>
void UnitReader<Unit>::readContent(Node* node, uint32_t depth) {
  uint32_t from = pendingCount;
  readContentItems(node, depth);
  placePending(node, from);
}

template <class Unit>
void UnitReader<Unit>::readContentItems(Node* node, uint32_t depth) {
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
    Node* child = Node::makeIn(store);
    if (!child) {
      at = end;
      return;
    }
    at = readElement(child, depth + 1);
    if (child->isComment()) {
      child->release();
    } else if (!pushPending(child)) {
      child->release();
      at = end;
      return;
    }
    skipWhiteSpace();
    if (at >= end) return;
    if (*at != '<') {
      readTextRun(node);
      if (at >= end) return;
    }
  }
}

template class UnitReader<char16_t>;
template class UnitReader<uint8_t>;

// ---- Node's reading operations ----

namespace {

// The terminator of a text, four units a step: documents run to tens of thousands of units.
const char16_t* terminatorOf(const char16_t* text) {
  const char16_t* at = text;
  while (at[0] && at[1] && at[2] && at[3]) at += 4;
  while (*at) ++at;
  return at;
}

// A document takes about five bytes of store per unit of its text (elements, records and the
// values' copies).
constexpr size_t kStoreBytesPerUnit = 5;

}  // namespace

const char16_t* Node::parse(const char16_t* text) {
  if (!text) return text;
  const char16_t* end = terminatorOf(text);
  // A second parse into the same node adds to the store it has.
  if (!store) store = DocumentStore::create(static_cast<size_t>(end - text) * kStoreBytesPerUnit);
  if (!store) return end;
  UnitReader<char16_t> reader(text, end, store);
  return reader.readElement(this);
}

void Node::parseUtf8(const uint8_t* bytes, uint32_t count) {
  if (!bytes || count == 0 || count > 0x7FFFFFFFu) return;
  // The decoded text would end at a NUL unit, as any NUL-terminated text does; so do the bytes.
  const void* nul = std::memchr(bytes, 0, count);
  const uint8_t* end = nul ? static_cast<const uint8_t*>(nul) : bytes + count;
  // Only a node with nothing in it can simply be emptied again should the byte reader give up.
  if (!name && attributes.size() == 0 && childTotal == 0 && !store) {
    store = DocumentStore::create(static_cast<size_t>(end - bytes) * kStoreBytesPerUnit);
    if (!store) return;
    UnitReader<uint8_t> reader(bytes, end, store);
    reader.readElement(this);
    if (!reader.gaveUp()) return;
    reset();
  }
  StrBuffer* text = StrBuffer::acquire();
  if (!text) return;
  text->fromUtf8(bytes, false, static_cast<int32_t>(count));
  parse(text->getText());
  text->release();
}

void Node::parseBytes(const ArrayU08* bytes) {
  if (!bytes || bytes->size() == 0 || bytes->size() > 0x7FFFFFFFu) return;
  parseUtf8(bytes->data(), bytes->size());
}

}  // namespace s::xml
