// The chained buckets shared by the hash set and the hash table: allocation at a level, appending an
// entry to its bucket's chain, growing to the next level, and hashing, finding, inserting and
// unlinking by key. An entry has `hash`, `key` and `next` fields.
#pragma once

#include <cstdint>

#include "base/IComparable.h"
#include "base/col/_array/ArrayP.h"
#include "map/BucketLevels.h"

namespace s::map::BucketChains {

// Allocates the buckets of `level`, all empty; false when memory runs out.
inline bool allocate(s::col::_array::ArrayP& buckets, uint32_t level) {
  uint32_t n = BucketLevels::countAt(level);
  buckets.setSize(n);
  if (buckets.size() != n) return false;
  for (uint32_t i = 0; i < n; ++i) buckets.set(i, nullptr);
  return true;
}

template <class Entry>
void append(s::col::_array::ArrayP& buckets, Entry* entry) {
  entry->next = nullptr;
  uint32_t bucket = entry->hash % buckets.size();
  auto* at = static_cast<Entry*>(buckets.get(bucket));
  if (!at) {
    buckets.set(bucket, entry);
    return;
  }
  while (at->next) at = at->next;
  at->next = entry;
}

// Moves to the next level and re-links every entry, in the order of the old buckets and chains, at
// the end of its new bucket's chain.
template <class Entry>
void grow(s::col::_array::ArrayP& buckets, uint32_t& level) {
  Entry* first = nullptr;
  Entry* last = nullptr;
  for (uint32_t i = 0; i < buckets.size(); ++i) {
    for (auto* e = static_cast<Entry*>(buckets.get(i)); e;) {
      Entry* next = e->next;
      e->next = nullptr;
      if (last)
        last->next = e;
      else
        first = e;
      last = e;
      e = next;
    }
  }
  uint32_t oldLevel = level;
  ++level;
  if (!allocate(buckets, level)) {
    // Out of memory: stay at the old size, which still holds every entry.
    level = oldLevel;
    allocate(buckets, level);
  }
  while (first) {
    Entry* next = first->next;
    append(buckets, first);
    first = next;
  }
}

inline uint32_t hashOf(const s::base::IComparable* key, bool ignoreCase) {
  return ignoreCase ? key->hashCodeIgnoreCase() : key->hashCode();
}

template <class Entry>
bool same(const Entry* entry, uint32_t hash, const s::base::IComparable* key, bool ignoreCase) {
  if (entry->hash != hash) return false;
  return ignoreCase ? key->equalsIgnoreCase(entry->key) : key->equals(entry->key);
}

// The entry of a key equal to `key` (whose hash is `hash`), or null.
template <class Entry>
Entry* find(const s::col::_array::ArrayP& buckets, uint32_t hash, const s::base::IComparable* key, bool ignoreCase) {
  if (!key || buckets.size() == 0) return nullptr;
  for (auto* e = static_cast<Entry*>(buckets.get(hash % buckets.size())); e; e = e->next)
    if (same(e, hash, key, ignoreCase)) return e;
  return nullptr;
}

// Links a new entry for `key` unless an equal key is there; the entry comes from `acquire` and is
// answered for its other fields, or null (nothing added) when the key is there or memory runs out.
template <class Entry, class Acquire>
Entry* insert(s::col::_array::ArrayP& buckets, uint32_t& level, uint32_t& count, s::base::IComparable* key,
              bool ignoreCase, Acquire acquire) {
  if (!key) return nullptr;
  if (buckets.size() == 0) {
    if (!allocate(buckets, level)) return nullptr;
  } else if (BucketLevels::isFull(count, buckets.size()) && level < BucketLevels::kMaxLevel) {
    grow<Entry>(buckets, level);
  }
  uint32_t hash = hashOf(key, ignoreCase);
  if (find<Entry>(buckets, hash, key, ignoreCase)) return nullptr;
  Entry* entry = acquire();
  if (!entry) return nullptr;
  entry->hash = hash;
  entry->key = key;
  append(buckets, entry);
  ++count;
  return entry;
}

// Unlinks the entry of a key equal to `key` and answers it (the caller gives it back), or null.
template <class Entry>
Entry* unlink(s::col::_array::ArrayP& buckets, uint32_t& count, const s::base::IComparable* key, bool ignoreCase) {
  if (!key || buckets.size() == 0) return nullptr;
  uint32_t hash = hashOf(key, ignoreCase);
  uint32_t bucket = hash % buckets.size();
  Entry* previous = nullptr;
  for (auto* e = static_cast<Entry*>(buckets.get(bucket)); e; previous = e, e = e->next) {
    if (!same(e, hash, key, ignoreCase)) continue;
    if (previous)
      previous->next = e->next;
    else
      buckets.set(bucket, e->next);
    --count;
    return e;
  }
  return nullptr;
}

// Unlinks every entry, bucket by bucket and along each chain, handing each to `dispose`.
template <class Entry, class Dispose>
void drain(s::col::_array::ArrayP& buckets, uint32_t& count, Dispose dispose) {
  for (uint32_t i = 0; i < buckets.size(); ++i) {
    auto* e = static_cast<Entry*>(buckets.get(i));
    buckets.set(i, nullptr);
    while (e) {
      Entry* next = e->next;
      dispose(e);
      e = next;
    }
  }
  count = 0;
}

}  // namespace s::map::BucketChains
