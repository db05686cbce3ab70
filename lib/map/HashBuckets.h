// What the hash set and the hash table share around their chained buckets: the buckets with their
// count and level, the case setting, the key destroyer and the users' lock, and adding, finding,
// unlinking, draining and visiting entries by key. Each keeps its own entry record and what it stores
// beside the key.
#pragma once

#include <cstdint>

#include "base/IComparable.h"
#include "base/IDestructor.h"
#include "base/col/_array/ArrayP.h"
#include "base/thread/ObjLocker.h"
#include "map/BucketChains.h"

namespace s::map {

template <class Entry>
class HashBuckets {
 public:
  using IComparable = s::base::IComparable;
  using IDestructor = s::base::IDestructor;

  void setIgnoreCase(bool on) { ignoreCase = on; }
  bool getIgnoreCase() const { return ignoreCase; }
  void setKeyDestroyer(IDestructor* destroyer) { keyDestroyer = destroyer; }
  IDestructor* getKeyDestroyer() const { return keyDestroyer; }
  s::thread::ObjLocker& getLock() { return lock; }

  uint32_t size() const { return count; }
  uint32_t getLevel() const { return level; }
  uint32_t bucketCount() const { return buckets.size(); }

 protected:
  HashBuckets() = default;
  ~HashBuckets() = default;

  // Passes the object to the destroyer, when there are both.
  static void dispose(IDestructor* destroyer, void* object) {
    if (!destroyer || !object) return;
    void* slot = object;
    destroyer->destruct(&slot);
  }

  // Back to no buckets at level 0, case-sensitive, with no key destroyer; the entries are gone already.
  void resetBuckets() {
    buckets.freeMemory();
    level = 0;
    keyDestroyer = nullptr;
    ignoreCase = false;
  }

  // A new entry for the key from the entries' pool, or null when an equal key is there or memory runs out.
  Entry* insertEntry(IComparable* key) {
    return BucketChains::insert<Entry>(buckets, level, count, key, ignoreCase, [] { return Entry::acquire(); });
  }
  Entry* findEntry(const IComparable* key) const {
    if (!key) return nullptr;
    return BucketChains::find<Entry>(buckets, BucketChains::hashOf(key, ignoreCase), key, ignoreCase);
  }
  Entry* unlinkEntry(const IComparable* key) { return BucketChains::unlink<Entry>(buckets, count, key, ignoreCase); }
  template <class Dispose>
  void drainEntries(Dispose dispose) {
    BucketChains::drain<Entry>(buckets, count, dispose);
  }
  // Calls `visit` for every entry, bucket by bucket and along each chain.
  template <class Visit>
  void visitEntries(Visit visit) const {
    for (uint32_t i = 0; i < buckets.size(); ++i)
      for (auto* e = static_cast<Entry*>(buckets.get(i)); e; e = e->next) visit(e);
  }

  s::col::_array::ArrayP buckets;
  uint32_t count = 0;
  uint32_t level = 0;
  IDestructor* keyDestroyer = nullptr;
  bool ignoreCase = false;
  s::thread::ObjLocker lock;
};

}  // namespace s::map
