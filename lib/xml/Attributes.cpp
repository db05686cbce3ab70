/*
 * Keeps an element's attribute records in a slot array. The array starts as the one inline slot
 * and moves to a malloc'd block, doubling, as records arrive. Factory records go back to the
 * factory when removed or cleared, while records marked inDocument are only dropped from the list.
 * Lookups scan in order and compare names ignoring case, so the first match wins.
 */
#include "xml/Attributes.h"

#include <win/crt.h>

#include <cstdlib>
#include <cstring>

#include "base/thread/EasyPooler.h"
#include "xml/AttrFactory.h"

namespace s::xml {

S_POOLED_IMPL(Attributes, s::thread::EasyPooler::kDefaultLimit)

Attributes::~Attributes() { reset(); }

void Attributes::giveBack(AttrRecord* record) {
  if (record && !record->inDocument) AttrFactory::shared()->give(record);
}

void Attributes::reset() {
  clear();
  // Unlike clear, reset also frees a heap slot block and returns to the single inline slot.
  if (slots != inlineSlots) {
    std::free(slots);
    slots = inlineSlots;
    capacity = kInlineSlots;
  }
}

void Attributes::clear() {
  if (count == 0) return;
  // The factory's records go back under one entry into its lock; the document's stay where they are.
  uint32_t pooled = 0;
  // Factory records are packed to the front of the slot array itself, so destructMany needs no
  // other buffer: [doc, f1, f2] becomes [f1, f2, ...] with pooled = 2.
  for (uint32_t i = 0; i < count; ++i) {
    AttrRecord* record = slots[i];
    slots[i] = nullptr;
    if (record && !record->inDocument) slots[pooled++] = record;
  }
  count = 0;
  if (pooled > 0) AttrFactory::shared()->destructMany(reinterpret_cast<void**>(slots), pooled);
}

bool Attributes::growFor(uint32_t needed) {
  if (needed <= capacity) return true;
  // Room doubles: from the 1 inline slot, a second record brings 2 slots, and a third brings 4.
  uint32_t room = capacity * 2;
  if (room < needed) room = needed;
  auto* grown = static_cast<AttrRecord**>(std::malloc(static_cast<size_t>(room) * sizeof(AttrRecord*)));
  if (!grown) return false;
  // Only the first count slots hold records; the inline array lives in the object and is never
  // freed.
  std::memcpy(grown, slots, static_cast<size_t>(count) * sizeof(AttrRecord*));
  if (slots != inlineSlots) std::free(slots);
  slots = grown;
  capacity = room;
  return true;
}

bool Attributes::find(const char16_t* name, uint32_t* index) const {
  const char16_t* wanted = name ? name : u"";
  for (uint32_t i = 0; i < count; ++i) {
    // A text run's empty name matches when the wanted name is null or empty.
    if (_wcsicmp(slots[i]->name, wanted) == 0) {
      if (index) *index = i;
      return true;
    }
  }
  return false;
}

AttrRecord* Attributes::byName(const char16_t* name) const {
  uint32_t index = 0;
  return find(name, &index) ? slots[index] : nullptr;
}

AttrRecord* Attributes::firstTextRun() const {
  for (uint32_t i = 0; i < count; ++i)
    if (slots[i]->isTextRun()) return slots[i];
  return nullptr;
}

bool Attributes::appendGrowing(AttrRecord* record) {
  if (!record) return false;
  // The UINT32_MAX test keeps count + 1 from wrapping to zero.
  if (count == capacity && (count == UINT32_MAX || !growFor(count + 1))) {
    // The list could not grow: the record has no home.
    giveBack(record);
    return false;
  }
  slots[count++] = record;
  return true;
}

bool Attributes::add(const char16_t* name, int32_t nameLength, const char16_t* value, int32_t valueLength) {
  AttrRecord* record = AttrFactory::shared()->make(name, nameLength, value, valueLength);
  return record && append(record);
}

void Attributes::removeAt(uint32_t index) {
  if (index >= count) return;
  AttrRecord* record = slots[index];
  // Later records move down one slot, so document order is kept.
  std::memmove(slots + index, slots + index + 1, static_cast<size_t>(count - index - 1) * sizeof(AttrRecord*));
  slots[--count] = nullptr;
  giveBack(record);
}

bool Attributes::removeFirst(const char16_t* name) {
  uint32_t index = 0;
  if (!find(name, &index)) return false;
  removeAt(index);
  return true;
}

}  // namespace s::xml
