// Fills a localizer's packs with the texts of a document's entries, one entry at a time. Both ways
// of loading go through it: from a node tree, and straight from a document's bytes as they are read
// (what loading at start does, sparing the tree); so both give the same packs.
//
// For each entry the caller gives its id, then each of its child elements in order with the first
// run of that element's text, then closes it. A translation goes to the pack whose tag is the
// element's name; a pack that received none gets the entry's fallback: the text of its first child
// when that child names a listed language, and the empty text otherwise.
#pragma once

#include <cstdint>

#include "base/col/_array/ArrayP.h"
#include "base/str/strbuffer/StrBuffer.h"

namespace s::lang {

class LangPack;

class PackFiller {
 public:
  using StrBuffer = s::str::strbuffer::StrBuffer;

  // A text as it stands in the document, still escaped: UTF-16 units of a tree, or UTF-8 bytes not
  // yet decoded. Without units there is no text (an element without a text run), which reads as
  // the empty text.
  struct RawText {
    const void* units = nullptr;
    uint32_t length = 0;
    bool utf8 = false;

    static RawText ofUnits(const char16_t* units, uint32_t length) { return {units, length, false}; }
    static RawText ofBytes(const uint8_t* bytes, uint32_t length) { return {bytes, length, true}; }
    // Appends the text, unescaped as element text; false when the bytes are not well-formed UTF-8
    // (or memory runs out), leaving `out` as it was.
    bool appendUnescaped(StrBuffer* out) const;
  };

  // Fills the packs of `packs` (each a LangPack, the localizer's); `legacyGlyphs` turns on the
  // Venetian glyph rule.
  PackFiller(const s::col::_array::ArrayP& packs, bool legacyGlyphs);
  ~PackFiller();
  PackFiller(const PackFiller&) = delete;
  PackFiller& operator=(const PackFiller&) = delete;

  // Before the first entry of a tree: room in every pack for about `entries` texts of `unitsEach`
  // units, so that loading grows nothing. False when there are no packs to fill (or no memory):
  // the entries are then not read.
  bool begin(uint32_t entries, uint32_t unitsEach);
  // The same before the first entry read from a document's bytes: the packs keep their numbered
  // texts as the bytes hold them, to be decoded when they are first asked for (keyed texts are
  // decoded at once). The bytes must stay until the packs go.
  bool beginDocument(uint32_t entries);

  // Starts an entry, given its id as stored (NUL-terminated, kept by the caller until the entry is
  // closed); an entry without an id (null) cannot be asked for, so nothing of it is kept.
  void beginEntry(const char16_t* id);
  // One child element of the entry (comments are not given): its name of `length` units and its
  // first text run. False when the text was to be kept but could not be (no memory).
  bool translation(const char16_t* name, uint32_t length, const RawText& text);
  // Gives every pack that received no text for the entry its fallback. False when memory runs out.
  bool endEntry();

 private:
  LangPack* packAt(uint32_t i) const { return static_cast<LangPack*>(packs.get(i)); }
  // The pack whose tag is the element's name of `length` units (ASCII case ignored), trying `hint`
  // first.
  int32_t packIndexOfTag(const char16_t* tag, uint32_t length, uint32_t hint) const;
  // A tag of up to three units (as the built-in ones are) and its length packed into one number;
  // kLongTag for longer ones.
  static constexpr uint64_t kLongTag = ~0ull;
  static uint64_t tagKey(const char16_t* units, uint32_t length) {
    uint64_t key = static_cast<uint64_t>(length) << 48;
    switch (length) {
      case 3: key |= static_cast<uint64_t>(units[2]) << 32; [[fallthrough]];
      case 2: key |= static_cast<uint64_t>(units[1]) << 16; [[fallthrough]];
      case 1: key |= units[0]; [[fallthrough]];
      case 0: return key;
      default: return kLongTag;
    }
  }
  bool start(uint32_t entries, uint32_t unitsEach);
  // Adds (id or key, the unescaped text) to the pack; a key the pack has already keeps its text.
  bool addToPack(LangPack* pack, const RawText& text);

  const s::col::_array::ArrayP& packs;
  const bool legacyGlyphs;
  // Whether the numbered texts stay as the document's bytes hold them.
  bool keepBytes = false;
  // Per pack, whether it received a text for the entry being read.
  uint8_t* filled = nullptr;
  // Per pack, its tag packed into one number when it is short (tagKey), for the quick comparison.
  uint64_t* tagKeys = nullptr;
  uint32_t packTotal = 0;

  // The entry being read.
  bool inEntry = false;
  bool numbered = false;
  int32_t id = 0;
  const char16_t* key = nullptr;
  RawText fallback;
  bool firstElement = true;
  uint32_t hint = 0;
  uint32_t missing = 0;
};

}  // namespace s::lang
