#include "map/MapTable.h"

#include "base/thread/EasyPooler.h"
#include "map/BucketChains.h"

namespace s::map {

namespace {

void dispose(s::base::IDestructor* destroyer, void* object) {
  if (!destroyer || !object) return;
  void* slot = object;
  destroyer->destruct(&slot);
}

}  // namespace

S_POOLED_IMPL(MapTable, s::thread::EasyPooler::kDefaultLimit)

MapTable::MapTable() { reset(); }

MapTable::~MapTable() { clear(keyDestroyer, valueDestroyer); }

void MapTable::reset() {
  clear(keyDestroyer, valueDestroyer);
  buckets.freeMemory();
  level = 0;
  keyDestroyer = nullptr;
  valueDestroyer = nullptr;
  ignoreCase = false;
}

bool MapTable::put(IComparable* key, void* value) {
  MapTableEntry* entry = BucketChains::insert<MapTableEntry>(buckets, level, count, key, ignoreCase,
                                                              [] { return MapTableEntry::acquire(); });
  if (!entry) return false;
  entry->value = value;
  return true;
}

MapTableEntry* MapTable::findEntry(const IComparable* key) const {
  if (!key) return nullptr;
  return BucketChains::find<MapTableEntry>(buckets, BucketChains::hashOf(key, ignoreCase), key, ignoreCase);
}

void* MapTable::get(const IComparable* key) const {
  MapTableEntry* entry = findEntry(key);
  return entry ? entry->value : nullptr;
}

bool MapTable::remove(const IComparable* key, IDestructor* keyDisposer, IDestructor* valueDisposer) {
  MapTableEntry* e = BucketChains::unlink<MapTableEntry>(buckets, count, key, ignoreCase);
  if (!e) return false;
  IComparable* storedKey = e->key;
  void* storedValue = e->value;
  MapTableEntry::release(e);
  dispose(keyDisposer, storedKey);
  dispose(valueDisposer, storedValue);
  return true;
}

void MapTable::clear(IDestructor* keyDisposer, IDestructor* valueDisposer) {
  BucketChains::drain<MapTableEntry>(buckets, count, [keyDisposer, valueDisposer](MapTableEntry* e) {
    IComparable* storedKey = e->key;
    void* storedValue = e->value;
    MapTableEntry::release(e);
    dispose(keyDisposer, storedKey);
    dispose(valueDisposer, storedValue);
  });
}

void MapTable::forEach(void (*visit)(IComparable* key, void* value, void* context), void* context) const {
  if (!visit) return;
  for (uint32_t i = 0; i < buckets.size(); ++i)
    for (MapTableEntry* e = head(i); e; e = e->next) visit(e->key, e->value, context);
}

}  // namespace s::map
