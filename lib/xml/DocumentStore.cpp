#include "xml/DocumentStore.h"

#include <cstdlib>
#include <new>

namespace s::xml {

namespace {

// Blocks are never smaller than this, so tiny documents do not pay a block per element.
constexpr size_t kSmallestBlock = 1024;
// The block header is rounded up so that what follows it keeps the alignment.
constexpr size_t headerBytes(size_t alignment, size_t header) { return (header + alignment - 1) & ~(alignment - 1); }

}  // namespace

DocumentStore* DocumentStore::create(size_t expectedBytes) {
  auto* store = new (std::nothrow) DocumentStore();
  if (store) store->nextBlockBytes = expectedBytes < kSmallestBlock ? kSmallestBlock : expectedBytes;
  return store;
}

void DocumentStore::destroy(DocumentStore* store) {
  if (!store) return;
  for (Block* block = store->last; block;) {
    Block* previous = block->previous;
    std::free(block);
    block = previous;
  }
  delete store;
}

void* DocumentStore::allocateInNewBlock(size_t bytes) {
  const size_t header = headerBytes(kAlignment, sizeof(Block));
  size_t room = nextBlockBytes > bytes ? nextBlockBytes : bytes;
  if (room > SIZE_MAX / 2 - header) return nullptr;
  auto* block = static_cast<Block*>(std::malloc(header + room));
  if (!block) return nullptr;
  block->previous = last;
  block->bytes = room;
  last = block;
  // What is left of the block before is abandoned: blocks are filled front to back only.
  at = reinterpret_cast<char*>(block) + header;
  limit = at + room;
  nextBlockBytes = room * 2;
  void* got = at;
  at += bytes;
  return got;
}

}  // namespace s::xml
