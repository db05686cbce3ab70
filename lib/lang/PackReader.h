// Reads the packs of a language document straight from its UTF-8 bytes while the XML reader walks
// them, without building the document's tree: the localizer loads its language pack so at every
// start. It takes what loading from the tree takes (the first `languages` and the first `entries`
// child of the root, their `entry` elements, the attributes and the first text runs these need),
// and the packs keep their numbered texts as the bytes hold them until they are asked for.
//
// It reads only documents that the tree's byte reader reads as they stand: well-formed UTF-8 (else
// that reader decodes the whole document first, replacing what is ill-formed) with nothing beyond
// ASCII where the reader skips. For any other document it gives up, and the caller loads the
// document through its tree.
#pragma once

#include <cstdint>

#include "base/col/_array/ArrayP.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "lang/PackFiller.h"

namespace s::lang {

class LangPack;

class PackReader {
 public:
  using StrBuffer = s::str::strbuffer::StrBuffer;

  // Fills `packs` (each a LangPack, the localizer's); `legacyGlyphs` turns on the Venetian glyph rule.
  PackReader(s::col::_array::ArrayP& packs, bool legacyGlyphs);
  PackReader(const PackReader&) = delete;
  PackReader& operator=(const PackReader&) = delete;

  // Reads the document of `count` bytes into the packs, which must be empty; the bytes must stay
  // until the packs go. False, with no packs, when it must be read through its tree instead: bytes
  // not well-formed UTF-8, characters beyond ASCII where the reader skips them, or the entries
  // coming before the languages (the tree reads the languages first wherever they stand).
  bool read(const uint8_t* bytes, uint32_t count);

  // ---- The XML reader's sink ----
  enum class Role : uint8_t;
  struct Span {
    const uint8_t* start = nullptr;  // null: absent
    const uint8_t* stop = nullptr;
    bool present() const { return start != nullptr; }
  };
  // What the reader is in at one depth; the elements that loading does not look into share one.
  struct Frame;
  using Element = Frame*;

  bool gaveUp() const { return failed; }
  bool name(Frame* frame, const uint8_t* start, const uint8_t* stop);
  bool attribute(Frame* frame, const uint8_t* name, const uint8_t* nameEnd, const uint8_t* value,
                 const uint8_t* valueEnd);
  bool textRun(Frame* frame, const uint8_t* start, const uint8_t* stop);
  Frame* newChild(Frame* parent, uint32_t depth);
  bool keepChild(Frame* parent, Frame* child);
  uint32_t beginContent(Frame*) const { return 0; }
  void endContent(Frame*, uint32_t) const {}

 private:
  bool fail() {
    failed = true;
    return false;
  }
  // Makes a pack of the `entry` element just read from the language list.
  bool addLanguage(const Frame* frame);
  // Hands the entry's id to the filler, once its start tag is read.
  void beginEntry(Frame* entry);

  s::col::_array::ArrayP& packs;
  PackFiller filler;
  const uint8_t* end = nullptr;
  // While reading: one frame per depth looked into, and the one shared by all other elements.
  Frame* frames = nullptr;
  Frame* ignored = nullptr;
  bool failed = false;
  bool languagesSeen = false;
  bool entriesSeen = false;
  // The id of the entry being read (the filler keeps a pointer to it), and room for decoding.
  StrBuffer key;
  StrBuffer scratch;
};

}  // namespace s::lang
