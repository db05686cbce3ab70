/*
 * Implements the pooled hash set on HashBuckets: add, find and remove go through the shared bucket
 * routines, and each unlinked or drained record returns to the MapEntry pool before its key
 * reaches the destroyer given.
 */
#include "map/Map.h"

#include "base/thread/EasyPooler.h"

namespace s::map {

S_POOLED_IMPL(Map, s::thread::EasyPooler::kDefaultLimit)

Map::Map() { reset(); }

Map::~Map() {
  clear(keyDestroyer);
}

void Map::reset() {
  // Drains with the set's own destroyer before resetBuckets clears it; the other order would leave
  // the keys undisposed.
  clear(keyDestroyer);
  resetBuckets();
}

bool Map::add(IComparable* key) { return insertEntry(key) != nullptr; }

Map::IComparable* Map::find(const IComparable* key) const {
  MapEntry* e = findEntry(key);
  return e ? e->key : nullptr;
}

bool Map::remove(const IComparable* key, IDestructor* destroyer) {
  MapEntry* e = unlinkEntry(key);
  if (!e) return false;
  IComparable* stored = e->key;
  MapEntry::release(e);
  dispose(destroyer, stored);
  return true;
}

void Map::clear(IDestructor* destroyer) {
  drainEntries([destroyer](MapEntry* e) {
    IComparable* stored = e->key;
    MapEntry::release(e);
    dispose(destroyer, stored);
  });
}

void Map::forEach(void (*visit)(IComparable* key, void* context), void* context) const {
  if (!visit) return;
  visitEntries([visit, context](MapEntry* e) { visit(e->key, context); });
}

}  // namespace s::map
