#include "lang/PackFiller.h"

#include <win/crt.h>

#include <cstdlib>
#include <cstring>

#include "lang/LangPack.h"
#include "xml/Escaping.h"

namespace s::lang {

namespace {

bool isDigit(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

// The leading decimal digits as a number; a value beyond the 32-bit range stays at its maximum.
int32_t readNumber(const char16_t* text) {
  int64_t value = 0;
  for (; isDigit(*text); ++text) {
    value = value * 10 + (*text - u'0');
    if (value > INT32_MAX) return INT32_MAX;
  }
  return static_cast<int32_t>(value);
}

bool isVenetian(const LangPack* pack) {
  const s::str::strbuffer::StrBuffer* tag = pack->getTagName();
  return tag->length() == 3 && tag->charAt(0) == u'v' && tag->charAt(1) == u'e' && tag->charAt(2) == u'c';
}

}  // namespace

bool PackFiller::RawText::appendUnescaped(StrBuffer* out) const {
  if (!units) return true;
  if (utf8) return s::xml::Escaping::appendTextUnescapedUtf8(out, static_cast<const uint8_t*>(units), length);
  s::xml::Escaping::appendTextUnescaped(out, static_cast<const char16_t*>(units), static_cast<int32_t>(length));
  return true;
}

PackFiller::PackFiller(const s::col::_array::ArrayP& packs, bool legacyGlyphs)
    : packs(packs), legacyGlyphs(legacyGlyphs) {}

PackFiller::~PackFiller() {
  std::free(filled);
  std::free(tagKeys);
}


bool PackFiller::begin(uint32_t entries, uint32_t unitsEach) {
  keepBytes = false;
  return start(entries, unitsEach);
}

bool PackFiller::beginDocument(uint32_t entries) {
  keepBytes = true;
  return start(entries, 0);
}

bool PackFiller::start(uint32_t entries, uint32_t unitsEach) {
  packTotal = packs.size();
  if (packTotal == 0) return false;
  filled = static_cast<uint8_t*>(std::calloc(packTotal, 1));
  tagKeys = static_cast<uint64_t*>(std::malloc(packTotal * sizeof(uint64_t)));
  if (!filled || !tagKeys) return false;
  for (uint32_t p = 0; p < packTotal; ++p) {
    LangPack* pack = packAt(p);
    tagKeys[p] = tagKey(pack->getTagName()->getChars(), pack->getTagName()->length());
    // Every pack receives a text for nearly every entry: room for them all at once.
    if (keepBytes) {
      pack->reserveDocumentTexts(entries);
    } else {
      pack->reserveTexts(entries, unitsEach);
    }
    // The Venetian glyph rule goes with the pack's tag.
    if (legacyGlyphs && isVenetian(pack)) pack->setLegacyGlyphs(true);
  }
  return true;
}

void PackFiller::beginEntry(const char16_t* entryId) {
  inEntry = entryId != nullptr && filled != nullptr;
  if (!inEntry) return;
  key = entryId;
  numbered = isDigit(key[0]);
  id = numbered ? readNumber(key) : 0;
  std::memset(filled, 0, packTotal);
  fallback = RawText();
  firstElement = true;
  hint = 0;
  missing = packTotal;
}

int32_t PackFiller::packIndexOfTag(const char16_t* tag, uint32_t length, uint32_t start) const {
  // Case folding keeps the length, so a tag of another length is passed over without comparing.
  // Tags are nearly always written as the language list writes them, so the units are compared as
  // they stand before case is ignored.
  auto matches = [&](uint32_t i) {
    const StrBuffer* name = packAt(i)->getTagName();
    if (name->length() != length) return false;
    const char16_t* units = name->getChars();
    uint32_t k = 0;
    while (k < length && units[k] == tag[k]) ++k;
    return k == length || _wcsnicmp(units + k, tag + k, length - k) == 0;
  };
  // Translations usually come in the order of the language list, so the hint mostly hits at once.
  if (start < packTotal && matches(start)) return static_cast<int32_t>(start);
  for (uint32_t i = 0; i < packTotal; ++i)
    if (matches(i)) return static_cast<int32_t>(i);
  return -1;
}

bool PackFiller::addToPack(LangPack* pack, const RawText& text) {
  if (numbered) {
    if (keepBytes) return pack->addDocumentText(id, static_cast<const uint8_t*>(text.units), text.length);
    // The text is unescaped straight into the pack's block.
    StrBuffer* block = pack->openText();
    uint32_t start = block->length();
    if (!text.appendUnescaped(block)) return false;
    return pack->closeText(id, start) != nullptr;
  }
  // A key given by an earlier entry keeps its first text.
  if (pack->textOfKey(key)) return true;
  StrBuffer* unescaped = StrBuffer::acquire();
  if (!unescaped) return false;
  if (!text.appendUnescaped(unescaped)) {
    unescaped->release();
    return false;
  }
  return pack->addKeyedText(key, -1, unescaped);
}

bool PackFiller::translation(const char16_t* name, uint32_t length, const RawText& text) {
  if (!inEntry) return true;
  bool first = firstElement;
  firstElement = false;
  // Translations usually come in the order of the language list, with the tag as the list writes it.
  uint64_t key = tagKey(name, length);
  int32_t index = hint < packTotal && key != kLongTag && tagKeys[hint] == key ? static_cast<int32_t>(hint)
                                                                             : packIndexOfTag(name, length, hint);
  if (index < 0) return true;
  hint = static_cast<uint32_t>(index) + 1;
  // A second translation for the same language is ignored, so that each pack keeps one text per
  // entry and the packs' numbers stay paired.
  if (filled[index]) return true;
  // The fallback is read again from the document for each pack that needs it.
  if (first) fallback = text;
  filled[index] = 1;
  --missing;
  LangPack* pack = packAt(static_cast<uint32_t>(index));
  // Nearly every translation of a document read from its bytes.
  if (numbered && keepBytes) return pack->addDocumentText(id, static_cast<const uint8_t*>(text.units), text.length);
  return addToPack(pack, text);
}

bool PackFiller::endEntry() {
  if (!inEntry) return true;
  inEntry = false;
  if (missing == 0) return true;
  bool read = true;
  for (uint32_t p = 0; p < packTotal; ++p) {
    if (!filled[p]) read = addToPack(packAt(p), fallback) && read;
  }
  return read;
}

}  // namespace s::lang
