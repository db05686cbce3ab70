#include "map/Map.h"

#include "base/thread/EasyPooler.h"
#include "map/BucketChains.h"

namespace s::map {

namespace {

void dispose(s::base::IDestructor* destroyer, s::base::IComparable* object) {
  if (!destroyer || !object) return;
  void* slot = object;
  destroyer->destruct(&slot);
}

}  // namespace

S_POOLED_IMPL(Map, s::thread::EasyPooler::kDefaultLimit)

Map::Map() { reset(); }

Map::~Map() {
  clear(keyDestroyer);
}

void Map::reset() {
  clear(keyDestroyer);
  buckets.freeMemory();
  level = 0;
  keyDestroyer = nullptr;
  ignoreCase = false;
}

bool Map::add(IComparable* key) {
  return BucketChains::insert<MapEntry>(buckets, level, count, key, ignoreCase, [] { return MapEntry::acquire(); }) !=
         nullptr;
}

Map::IComparable* Map::find(const IComparable* key) const {
  if (!key) return nullptr;
  MapEntry* e = BucketChains::find<MapEntry>(buckets, BucketChains::hashOf(key, ignoreCase), key, ignoreCase);
  return e ? e->key : nullptr;
}

bool Map::remove(const IComparable* key, IDestructor* destroyer) {
  MapEntry* e = BucketChains::unlink<MapEntry>(buckets, count, key, ignoreCase);
  if (!e) return false;
  IComparable* stored = e->key;
  MapEntry::release(e);
  dispose(destroyer, stored);
  return true;
}

void Map::clear(IDestructor* destroyer) {
  BucketChains::drain<MapEntry>(buckets, count, [destroyer](MapEntry* e) {
    IComparable* stored = e->key;
    MapEntry::release(e);
    dispose(destroyer, stored);
  });
}

void Map::forEach(void (*visit)(IComparable* key, void* context), void* context) const {
  if (!visit) return;
  for (uint32_t i = 0; i < buckets.size(); ++i)
    for (MapEntry* e = head(i); e; e = e->next) visit(e->key, context);
}

}  // namespace s::map
