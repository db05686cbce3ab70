/*
 * Implements the pooled hash table on HashBuckets, keeping each value beside its key in a
 * MapTableEntry. Unlinked or drained records are read out and released to their pool before key
 * and value go to the destroyers given.
 */
#include "map/MapTable.h"

#include "base/thread/EasyPooler.h"

namespace s::map {

S_POOLED_IMPL(MapTable, s::thread::EasyPooler::kDefaultLimit)

MapTable::MapTable() { reset(); }

MapTable::~MapTable() { clear(keyDestroyer, valueDestroyer); }

void MapTable::reset() {
  // Clears while both destroyers are still set; resetBuckets and the next line then drop them.
  clear(keyDestroyer, valueDestroyer);
  resetBuckets();
  valueDestroyer = nullptr;
}

bool MapTable::put(IComparable* key, void* value) {
  MapTableEntry* entry = insertEntry(key);
  if (!entry) return false;
  // insertEntry sets only hash and key; a key already there returns null, keeping its old value.
  entry->value = value;
  return true;
}

void* MapTable::get(const IComparable* key) const {
  MapTableEntry* entry = findEntry(key);
  return entry ? entry->value : nullptr;
}

bool MapTable::remove(const IComparable* key, IDestructor* keyDisposer, IDestructor* valueDisposer) {
  MapTableEntry* e = unlinkEntry(key);
  if (!e) return false;
  IComparable* storedKey = e->key;
  void* storedValue = e->value;
  MapTableEntry::release(e);
  dispose(keyDisposer, storedKey);
  dispose(valueDisposer, storedValue);
  return true;
}

void MapTable::clear(IDestructor* keyDisposer, IDestructor* valueDisposer) {
  drainEntries([keyDisposer, valueDisposer](MapTableEntry* e) {
    IComparable* storedKey = e->key;
    void* storedValue = e->value;
    MapTableEntry::release(e);
    dispose(keyDisposer, storedKey);
    dispose(valueDisposer, storedValue);
  });
}

void MapTable::forEach(void (*visit)(IComparable* key, void* value, void* context), void* context) const {
  if (!visit) return;
  visitEntries([visit, context](MapTableEntry* e) { visit(e->key, e->value, context); });
}

}  // namespace s::map
