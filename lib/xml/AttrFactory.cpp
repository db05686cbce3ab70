/*
 * Makes, blanks and frees attribute records for a shared factory. Records come from generate,
 * resetObject blanks them, and destroyObject frees them. make copies a name and a value into one
 * block, the name first and then the value, each with its terminator. It fills a blank record
 * taken from acquire. Freeing the name's block therefore frees both. The shared instance is made
 * once, and at process exit it is asked to drop the records it keeps.
 */
#include "xml/AttrFactory.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace s::xml {

namespace {

int32_t unitCount(const char16_t* text, int32_t length) {
  // A non-negative length is used as given. Only a negative length counts units up to the
  // terminator, with a null text counting as empty.
  if (length >= 0) return length;
  if (!text) return 0;
  int32_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// The name and the value share one block, the name first, so a record costs one allocation.
void freeBlocks(AttrRecord* record) {
  delete[] record->name;
  *record = AttrRecord{0, nullptr, 0, false, nullptr};
}

}  // namespace

AttrFactory::AttrFactory() = default;

AttrFactory::~AttrFactory() { destroyAll(); }

AttrFactory* AttrFactory::shared() {
  // The instance is never deleted; the exit hook only drops its kept records.
  static AttrFactory* const instance = [] {
    auto* factory = new AttrFactory();
    std::atexit([] { shared()->dropKept(); });
    return factory;
  }();
  return instance;
}

s::base::IObject* AttrFactory::newInstance() const { return new (std::nothrow) AttrFactory(); }

void* AttrFactory::generate() {
  auto* record = new (std::nothrow) AttrRecord;
  if (record) *record = AttrRecord{0, nullptr, 0, false, nullptr};
  return record;
}

// Every record counts the same weight, however long its units are.
uint32_t AttrFactory::weightOf(void*) { return kRecordWeight; }

void AttrFactory::resetObject(void* object) { freeBlocks(static_cast<AttrRecord*>(object)); }

void AttrFactory::destroyObject(void** slot) {
  auto* record = static_cast<AttrRecord*>(*slot);
  if (!record) return;
  freeBlocks(record);
  delete record;
  *slot = nullptr;
}

char16_t* AttrFactory::copyUnits(const char16_t* units, int32_t length) {
  // The block holds length + 1 units; for length 3 that is four units, with the terminator at
  // index 3.
  if (length < 0) return nullptr;
  auto* block = new (std::nothrow) char16_t[static_cast<size_t>(length) + 1];
  if (!block) return nullptr;
  if (length > 0) std::memcpy(block, units, static_cast<size_t>(length) * sizeof(char16_t));
  block[length] = 0;
  return block;
}

AttrRecord* AttrFactory::make(const char16_t* name, int32_t nameLength, const char16_t* value,
                              int32_t valueLength) {
  nameLength = unitCount(name, nameLength);
  valueLength = unitCount(value, valueLength);
  // Example: a 4-unit name and a 2-unit value take 8 units: the name at 0..3, NUL at 4, the value
  // at 5..6, NUL at 7.
  auto* block = new (std::nothrow) char16_t[static_cast<size_t>(nameLength) + valueLength + 2];
  if (!block) return nullptr;
  // The block is taken first; if no record can then be had, the block is freed so nothing leaks.
  auto* record = static_cast<AttrRecord*>(acquire());
  if (!record) {
    delete[] block;
    return nullptr;
  }
  if (nameLength > 0) std::memcpy(block, name, static_cast<size_t>(nameLength) * sizeof(char16_t));
  block[nameLength] = 0;
  char16_t* valueUnits = block + nameLength + 1;
  if (valueLength > 0) std::memcpy(valueUnits, value, static_cast<size_t>(valueLength) * sizeof(char16_t));
  valueUnits[valueLength] = 0;
  record->name = block;
  record->value = valueUnits;
  record->nameLength = nameLength;
  record->valueLength = valueLength;
  return record;
}

}  // namespace s::xml
