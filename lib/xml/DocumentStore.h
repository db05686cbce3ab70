// The storage of one read document. The reader makes every element, attribute record and value of
// a document in a few large blocks owned by the node the document was read into, and they all go at
// once when that node is emptied or released: a language pack of a few thousand elements then costs
// a handful of allocations instead of several per element. What callers later add to such a tree
// (children, records, long names) still comes from the pools and goes back to them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace s::xml {

class DocumentStore {
 public:
  // A store whose first block holds about `expectedBytes`; later blocks double in size.
  static DocumentStore* create(size_t expectedBytes);
  // Frees every block and the store itself.
  static void destroy(DocumentStore* store);

  // `bytes` of storage aligned for a pointer (what nodes, records, lists and units need); null when
  // memory runs out. The storage lives until the store is destroyed.
  void* allocate(size_t bytes) {
    bytes = (bytes + kAlignment - 1) & ~(kAlignment - 1);
    if (bytes <= static_cast<size_t>(limit - at)) {
      void* got = at;
      at += bytes;
      return got;
    }
    return allocateInNewBlock(bytes);
  }

 private:
  // Nodes, records and lists hold nothing wider than a pointer; a coarser alignment would only
  // spread a document over more pages.
  static constexpr size_t kAlignment = alignof(void*);

  struct Block {
    Block* previous;
    size_t bytes;
  };

  DocumentStore() = default;
  void* allocateInNewBlock(size_t bytes);

  char* at = nullptr;
  char* limit = nullptr;
  Block* last = nullptr;
  size_t nextBlockBytes = 0;
};

}  // namespace s::xml
