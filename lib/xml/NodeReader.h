// The single-pass reader of the XML dialect. It walks a text once, from its start to a fixed end,
// and never looks beyond that end whatever the text holds; malformed input yields the partial tree
// read so far. Values are stored as they stand, still escaped. The elements and records it makes
// come from the store of the document being read.
//
// It reads UTF-16 text, and also UTF-8 bytes directly: the markup is ASCII, so the bytes of
// well-formed UTF-8 delimit the same names, values and texts as the units of their decoding, and
// only what is stored needs decoding. Where the bytes could be read otherwise than their decoding
// (ill-formed UTF-8, or characters beyond ASCII in what the reader skips), the byte reader gives up
// and the caller reads the decoded text instead.
#pragma once

#include <cstdint>

namespace s::xml {

class DocumentStore;
class Node;

class NodeReader {
 public:
  // Elements nested deeper than this are not read: the reader stops there, which keeps the
  // recursion of reading, writing and releasing a tree within the stack.
  static constexpr uint32_t kMaxDepth = 256;
};

// The reader over one kind of unit: char16_t for text, uint8_t for UTF-8 bytes.
template <class Unit>
class UnitReader : public NodeReader {
 public:
  UnitReader(const Unit* begin, const Unit* end, DocumentStore* store) : at(begin), end(end), store(store) {}
  ~UnitReader();
  UnitReader(const UnitReader&) = delete;
  UnitReader& operator=(const UnitReader&) = delete;

  // Reads one element (or comment) into `node`; answers the position after it (the end when the
  // text ended first).
  const Unit* readElement(Node* node) { return readElement(node, 0); }
  // True when the byte reader gave up; the tree it left is incomplete.
  bool gaveUp() const { return failed; }

 private:
  const Unit* readElement(Node* node, uint32_t depth);
  // Reads the attributes of a start tag up to its ">" or "/"; false when the text ended first.
  bool readAttributes(Node* node);
  // Reads the content after a start tag up to and including the end tag.
  void readContent(Node* node, uint32_t depth);
  void readContentItems(Node* node, uint32_t depth);
  // Stores the text up to the next "<" as a text run of `node`.
  void readTextRun(Node* node);
  void readName(Node* node, const Unit* start, const Unit* stop);
  // Appends a record holding the name and the value, made in the store.
  void addRecord(Node* node, const Unit* name, const Unit* nameEnd, const Unit* value, const Unit* valueEnd);
  // Stores `units` of text at `out` (room for as many units as the text has units); answers the
  // units written, or -1 when the bytes are not well-formed UTF-8.
  static int64_t store16(const Unit* text, const Unit* stop, char16_t* out);
  void skipWhiteSpace();
  // Moves to the next `unit` (the end when there is none) over text that is stored afterwards.
  void skipTo(Unit unit);
  // The same over text that is never stored: the byte reader gives up on anything beyond ASCII.
  void skipOver(Unit unit);
  void skipOverPast(Unit unit);
  // Whether the units from `from` to `to` are all ASCII (always so for UTF-16 text).
  bool plain(const Unit* from, const Unit* to);

  // One comparison and one bit test rather than four comparisons: the reader asks this of every
  // unit of the indentation between elements and of every name.
  static bool isWhiteSpace(Unit u) { return u <= ' ' && ((kWhiteSpaceBits >> u) & 1u) != 0; }
  static constexpr uint64_t kWhiteSpaceBits = (1ull << ' ') | (1ull << '\t') | (1ull << '\n') | (1ull << '\r');
  // The children read so far of the elements being read, innermost last: each element's children
  // go to the store in one list of the right size once its end tag is read.
  bool pushPending(Node* child) {
    if (pendingCount < pendingRoom) {
      pending[pendingCount++] = child;
      return true;
    }
    return pushPendingGrowing(child);
  }
  bool pushPendingGrowing(Node* child);
  // Most elements of a language pack hold text only: nothing to place.
  void placePending(Node* node, uint32_t from) {
    if (pendingCount > from) placeChildren(node, from);
  }
  void placeChildren(Node* node, uint32_t from);

  const Unit* at;
  const Unit* const end;
  DocumentStore* const store;
  bool failed = false;
  Node** pending = nullptr;
  uint32_t pendingCount = 0;
  uint32_t pendingRoom = 0;
};

extern template class UnitReader<char16_t>;
extern template class UnitReader<uint8_t>;

}  // namespace s::xml
