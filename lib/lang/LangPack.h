// One language of a language pack: its tag, English and native names, and its texts. Numbered
// texts are kept in loading order, so the i-th number of every pack of a localizer names the same
// entry; texts with a name instead of a number are kept apart in a keyed table.
//
// The numbered texts of a pack lie one after another in a single block, each ended by a NUL, so a
// pack of some seventy texts costs a few allocations rather than one string each. A text asked for
// as a string object is copied into one the first time and kept with the pack.
//
// A pack loaded from a document's bytes keeps its numbered texts as those bytes until one of them is
// first asked for, and then decodes them all at once: the program shows one language of the
// thirty-odd it loads at every start, so only that one is decoded. The first read writes, so it
// decodes under a lock; loading and changing a pack are for one thread.
#pragma once

#include <atomic>

#include <cstdint>

#include "base/IObject.h"
#include "base/col/_array/ArrayP.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "base/thread/IPoolable.h"
#include "lang/TextKeyMap.h"

namespace s::lang {

class LangPack : public s::base::IObject, public s::thread::IPoolable {
  S_CLASS_NAME(u"s_lang_LangPack")
  S_POOLED(LangPack)

 public:
  using StrBuffer = s::str::strbuffer::StrBuffer;
  using IObject::destroy;

  LangPack();
  ~LangPack() override;
  LangPack(const LangPack&) = delete;
  LangPack& operator=(const LangPack&) = delete;

  // No names and no texts; every text goes back to the string pool.
  void reset() override;

  StrBuffer* getTagName() { return &tagName; }
  StrBuffer* getEngName() { return &engName; }
  StrBuffer* getTrueName() { return &trueName; }
  const StrBuffer* getTagName() const { return &tagName; }
  const StrBuffer* getEngName() const { return &engName; }
  const StrBuffer* getTrueName() const { return &trueName; }

  // The numbered texts: the i-th number and its text.
  uint32_t textCount() const { return slotCount; }
  int32_t idAt(uint32_t i) const { return slots[i].id; }
  // The i-th text as a string the pack owns; null when memory runs out.
  StrBuffer* textAt(uint32_t i) const;
  // The i-th text's units (NUL-terminated) and its length; the empty text when memory runs out.
  const char16_t* unitsAt(uint32_t i) const { return decoded() ? units.getChars() + slots[i].start : u""; }
  uint32_t lengthAt(uint32_t i) const;
  // The position of the first entry with that number, or -1.
  int32_t indexOf(int32_t id) const;
  // The text of the first entry with that number, or null.
  StrBuffer* textOf(int32_t id) const;
  // Appends `length` units as the text of that number; false when memory runs out, leaving numbers
  // and texts paired.
  bool addText(int32_t id, const char16_t* text, uint32_t length);
  // Adding a text written straight into the pack's block: openText answers the block, to which the
  // caller appends the text's units (and nothing else), then closeText pairs them with the number.
  // closeText answers the text's units for adjusting in place, or null (the units dropped again)
  // when memory runs out.
  StrBuffer* openText() {
    decoded();
    return &units;
  }
  char16_t* closeText(int32_t id, uint32_t start);
  // Room for `texts` more texts of about `unitsEach` units, so that loading grows nothing.
  void reserveTexts(uint32_t texts, uint32_t unitsEach);
  // Adds a text as a document's bytes hold it: well-formed UTF-8, escaped as element text (null
  // bytes: the empty text). It is decoded with the pack's other texts when one is first asked for;
  // the bytes must stay as they are until the pack is reset. False when memory runs out.
  bool addDocumentText(int32_t id, const uint8_t* bytes, uint32_t length) {
    // Loading reserves the room, so nearly every text is a store and a count.
    if (documentTexts && slotCount < slotRoom) {
      documentTexts[slotCount] = DocumentText{bytes, bytes ? length : 0};
      slots[slotCount++] = TextSlot{id, 0};
      return true;
    }
    return addDocumentTextGrowing(id, bytes, length);
  }
  // Room for `texts` more texts added from a document's bytes.
  void reserveDocumentTexts(uint32_t texts);

  // Whether the pack's texts take U+0142 in place of U+019A (the Venetian glyph rule on systems
  // whose fonts lack U+019A); set before the texts are added.
  void setLegacyGlyphs(bool legacy) { legacyGlyphs = legacy; }

  // The keyed texts, in loading order.
  uint32_t keyCount() const { return keyMap.size(); }
  StrBuffer* keyAt(uint32_t i) const { return keyMap.keyAt(i); }
  // The text of the key (compared case-sensitively), or null.
  StrBuffer* textOfKey(const char16_t* key, int32_t length = -1) const { return keyMap.get(key, length); }
  // Takes ownership of `text`; a key that is already present keeps its first text.
  bool addKeyedText(const char16_t* key, int32_t length, StrBuffer* text) {
    if (legacyGlyphs && text && text->length() > 0) applyGlyphRule(text->charPointer(0), text->length());
    return keyMap.put(key, length, text);
  }

 private:
  StrBuffer tagName;
  StrBuffer engName;
  StrBuffer trueName;
  // A numbered text: its number and where its units begin in `units`.
  struct TextSlot {
    int32_t id;
    uint32_t start;
  };
  // Room for `count` slots in all (and as many document texts, while there are any); false when
  // memory runs out.
  bool roomForSlots(uint32_t count);
  // True once every text is decoded; decodes the document texts the first time.
  bool decoded() const { return !undecoded.load(std::memory_order_acquire) || decodeDocumentTexts(); }
  bool decodeDocumentTexts() const;
  bool addDocumentTextGrowing(int32_t id, const uint8_t* bytes, uint32_t length);
  static void applyGlyphRule(char16_t* units, uint32_t length);

  // Every numbered text in loading order, each followed by a NUL.
  mutable StrBuffer units;
  // One slot per numbered text, in loading order. A plain block: loading adds a slot per text, and
  // each addition is a store and a count.
  TextSlot* slots = nullptr;
  // While the texts are still a document's bytes: those of each slot (null bytes: the empty text).
  // Either every numbered text is one, or none is. Beside the slots, as every look-up reads both.
  struct DocumentText {
    const uint8_t* bytes;
    uint32_t length;
  };
  mutable DocumentText* documentTexts = nullptr;
  // Set while the texts are a document's bytes, and cleared once they are decoded. Threads may read
  // one pack: the first read decodes under a lock, and the others see the decoded texts through this.
  mutable std::atomic<bool> undecoded{false};
  uint32_t slotCount = 0;
  uint32_t slotRoom = 0;
  bool legacyGlyphs = false;
  // The texts handed out as strings, made on first request (null until then); they go back to the
  // string pool with the pack.
  mutable s::col::_array::ArrayP views;
  // Holds the keys in loading order beside their texts.
  TextKeyMap keyMap;
};

}  // namespace s::lang
