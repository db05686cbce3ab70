// The library's hash table from objects to values: chained buckets whose count grows through the
// prime levels of BucketLevels, keys hashed and compared by their own hashCode and equals (or the
// ignore-case forms). Putting a key that is already there changes nothing. The lock is for the
// table's users; the operations do not take it.
#pragma once

#include <cstdint>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"
#include "map/HashBuckets.h"
#include "map/MapTableEntry.h"

namespace s::map {

class MapTable final : public s::base::IObject, public s::thread::IPoolable, public HashBuckets<MapTableEntry> {
  S_CLASS_NAME(u"s_map_MapTable")
  S_POOLED(MapTable)

 public:
  using IComparable = s::base::IComparable;
  using IDestructor = s::base::IDestructor;
  using IObject::destroy;

  MapTable();
  // Passes keys and values to the table's own destroyers.
  ~MapTable() override;
  MapTable(const MapTable&) = delete;
  MapTable& operator=(const MapTable&) = delete;

  // Empty, at level 0 with no buckets, case-sensitive, no destroyers; the pairs go to the table's
  // destroyers first.
  void reset() override;

  void setValueDestroyer(IDestructor* destroyer) { valueDestroyer = destroyer; }
  IDestructor* getValueDestroyer() const { return valueDestroyer; }

  // Adds the pair; false when an equal key is already there (nothing replaced) or memory runs out.
  bool put(IComparable* key, void* value);
  // The value of the equal key, or null.
  void* get(const IComparable* key) const;
  bool containsKey(const IComparable* key) const { return findEntry(key) != nullptr; }
  // Unlinks the pair of an equal key, passing key and value to the destroyers given (none leaves
  // them to their owners).
  bool remove(const IComparable* key, IDestructor* keyDisposer, IDestructor* valueDisposer);
  // Gives every record back, passing keys and values to the destroyers given.
  void clear(IDestructor* keyDisposer, IDestructor* valueDisposer);
  // Calls `visit` for every pair, bucket by bucket and along each chain.
  void forEach(void (*visit)(IComparable* key, void* value, void* context), void* context) const;

 private:
  IDestructor* valueDestroyer = nullptr;
};

}  // namespace s::map
