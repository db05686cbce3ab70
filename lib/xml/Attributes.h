// The attribute list of an element: its attribute records and text runs in document or insertion
// order. The list owns its records and gives them back to the attribute factory when they are
// removed or cleared; records the reader made in a document's store stay there until the document
// goes. Names are found ignoring ASCII case, and the first match wins.
#pragma once

#include <cstdint>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"
#include "xml/AttrRecord.h"

namespace s::xml {

class Attributes : public s::base::IObject, public s::thread::IPoolable {
  S_CLASS_NAME(u"s_xml_Attributes")
  S_POOLED(Attributes)

 public:
  using IObject::destroy;

  Attributes() = default;
  ~Attributes() override;
  Attributes(const Attributes&) = delete;
  Attributes& operator=(const Attributes&) = delete;

  // Gives every record back and frees the list's memory.
  void reset() override;

  uint32_t size() const { return count; }
  // The record at `index`, no bounds check.
  AttrRecord* get(uint32_t index) const { return slots[index]; }

  // The first record whose name equals `name` ignoring ASCII case; a null name means the empty one,
  // which names the text runs.
  bool find(const char16_t* name, uint32_t* index) const;
  AttrRecord* byName(const char16_t* name) const;
  // The first text run, or null.
  AttrRecord* firstTextRun() const;

  // Appends a record; the list takes it over. False (and a factory record given back) when memory
  // runs out.
  bool append(AttrRecord* record) {
    // The reader appends a record per element, nearly always into the free inline slot.
    if (record && count < capacity) {
      slots[count++] = record;
      return true;
    }
    return appendGrowing(record);
  }
  // Appends a record with copies of the name and the stored (escaped) value; -1 = up to the
  // terminator. False when memory runs out.
  bool add(const char16_t* name, int32_t nameLength, const char16_t* value, int32_t valueLength);
  // Removes the record at `index` and gives it back.
  void removeAt(uint32_t index);
  // Removes the first record of that name; false when there is none.
  bool removeFirst(const char16_t* name);
  // Gives every record back, keeping the list's memory.
  void clear();
  // True when neither the list nor any record holds memory outside a document's store.
  bool onlyInDocument() const {
    if (slots != inlineSlots) return false;
    return count == 0 || !slots[0] || slots[0]->inDocument;
  }

 private:
  // Nearly every element of a language pack holds one record (its text), which lives in the list
  // itself; more move to a heap block.
  static constexpr uint32_t kInlineSlots = 1;

  // Gives the record back to the factory unless it lies in a document's store.
  static void giveBack(AttrRecord* record);
  bool growFor(uint32_t needed);
  // append's path when the list is full (or the record null).
  bool appendGrowing(AttrRecord* record);

  AttrRecord** slots = inlineSlots;
  uint32_t count = 0;
  uint32_t capacity = kInlineSlots;
  // Only the first `count` slots are ever read, so they are not cleared.
  AttrRecord* inlineSlots[kInlineSlots];
};

}  // namespace s::xml
