#include "xml/NodeReader.h"

#include <win/crt.h>

#include <cstdlib>
#include <cstring>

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

static_assert(alignof(AttrRecord) <= alignof(void*), "the document store aligns for pointers only");

// The reader's sink that builds the tree: the elements, records and values it makes come from the
// store of the document being read.
template <class Unit>
class TreeBuilder {
 public:
  using Element = Node*;

  explicit TreeBuilder(DocumentStore* store) : store(store) {}
  ~TreeBuilder() { std::free(pending); }
  TreeBuilder(const TreeBuilder&) = delete;
  TreeBuilder& operator=(const TreeBuilder&) = delete;

  bool gaveUp() const { return failed; }

  bool name(Node* node, const Unit* start, const Unit* stop);
  bool attribute(Node* node, const Unit* name, const Unit* nameEnd, const Unit* value, const Unit* valueEnd) {
    return addRecord(node, name, nameEnd, value, valueEnd);
  }
  bool textRun(Node* node, const Unit* start, const Unit* stop) { return addRecord(node, start, start, start, stop); }

  Node* newChild(Node*, uint32_t) { return Node::makeIn(store); }
  bool keepChild(Node*, Node* child) {
    if (child->isComment()) {
      child->release();
      return true;
    }
    if (pushPending(child)) return true;
    child->release();
    return false;
  }
  // The children read so far of the elements being read, innermost last: each element's children
  // go to the store in one list of the right size once its end tag is read.
  uint32_t beginContent(Node*) const { return pendingCount; }
  // Most elements of a language pack hold text only: nothing to place.
  void endContent(Node* node, uint32_t from) {
    if (pendingCount > from) placeChildren(node, from);
  }

 private:
  // Appends a record holding the name and the value, made in the store; false when the bytes are
  // not well-formed UTF-8 (a record that finds no room is simply not kept).
  bool addRecord(Node* node, const Unit* name, const Unit* nameEnd, const Unit* value, const Unit* valueEnd);
  // Stores `units` of text at `out` (room for as many units as the text has units); answers the
  // units written, or -1 when the bytes are not well-formed UTF-8.
  static int64_t store16(const Unit* text, const Unit* stop, char16_t* out);
  bool fail() {
    failed = true;
    return false;
  }
  bool pushPending(Node* child) {
    if (pendingCount < pendingRoom) {
      pending[pendingCount++] = child;
      return true;
    }
    return pushPendingGrowing(child);
  }
  bool pushPendingGrowing(Node* child);
  void placeChildren(Node* node, uint32_t from);

  DocumentStore* const store;
  bool failed = false;
  Node** pending = nullptr;
  uint32_t pendingCount = 0;
  uint32_t pendingRoom = 0;
};

template <class Unit>
bool TreeBuilder<Unit>::pushPendingGrowing(Node* child) {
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
void TreeBuilder<Unit>::placeChildren(Node* node, uint32_t from) {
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
int64_t TreeBuilder<Unit>::store16(const Unit* text, const Unit* stop, char16_t* out) {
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
bool TreeBuilder<Unit>::name(Node* node, const Unit* start, const Unit* stop) {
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
        return true;
      }
    }
    char16_t local[kMaxStackName];
    char16_t* units = bytes <= kMaxStackName ? local : static_cast<char16_t*>(store->allocate(bytes * 2));
    int64_t n = units ? store16(start, stop, units) : -1;
    if (n < 0) return fail();
    node->setNameIn(store, units, static_cast<int32_t>(n));
  } else {
    node->setNameIn(store, start, static_cast<int32_t>(stop - start));
  }
  return true;
}

template <class Unit>
bool TreeBuilder<Unit>::addRecord(Node* node, const Unit* name, const Unit* nameEnd, const Unit* value,
                                  const Unit* valueEnd) {
  // The record and its two blocks of units lie side by side: the name, then the value. Decoding
  // never yields more units than bytes, so the room is enough for either kind of text.
  size_t room = static_cast<size_t>(nameEnd - name) + static_cast<size_t>(valueEnd - value) + 2;
  void* memory = store->allocate(sizeof(AttrRecord) + room * sizeof(char16_t));
  if (!memory) return true;
  auto* record = static_cast<AttrRecord*>(memory);
  auto* nameUnits = reinterpret_cast<char16_t*>(record + 1);
  // Text runs have no name.
  int64_t nameLength = name == nameEnd ? 0 : store16(name, nameEnd, nameUnits);
  char16_t* valueUnits = nameUnits + (nameLength < 0 ? 0 : nameLength) + 1;
  int64_t valueLength = nameLength < 0 ? -1 : store16(value, valueEnd, valueUnits);
  if (valueLength < 0) return fail();
  nameUnits[nameLength] = 0;
  valueUnits[valueLength] = 0;
  *record =
      AttrRecord{static_cast<int32_t>(nameLength), nameUnits, static_cast<int32_t>(valueLength), true, valueUnits};
  node->getAttributes()->append(record);
  return true;
}

}  // namespace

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
  TreeBuilder<char16_t> builder(store);
  UnitReader<char16_t, TreeBuilder<char16_t>> reader(text, end, builder);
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
    TreeBuilder<uint8_t> builder(store);
    UnitReader<uint8_t, TreeBuilder<uint8_t>> reader(bytes, end, builder);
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
