#include "lang/LangPack.h"

#include <cstdlib>

#include "base/thread/EasyPooler.h"
#include "base/thread/ObjLocker.h"
#include "xml/Escaping.h"

namespace s::lang {

S_POOLED_IMPL(LangPack, s::thread::EasyPooler::kDefaultLimit)

LangPack::LangPack() : views(StrBuffer::pool()) { reset(); }

LangPack::~LangPack() {
  std::free(slots);
  std::free(documentTexts);
}

void LangPack::reset() {
  tagName.reset();
  engName.reset();
  trueName.reset();
  units.freeMemory();
  std::free(slots);
  slots = nullptr;
  slotCount = 0;
  slotRoom = 0;
  std::free(documentTexts);
  documentTexts = nullptr;
  undecoded.store(false, std::memory_order_relaxed);
  legacyGlyphs = false;
  views.freeMemory();
  keyMap.reset();
}

uint32_t LangPack::lengthAt(uint32_t i) const {
  if (!decoded()) return 0;
  // Each text ends one unit before the next begins (its NUL); the last one at the NUL ending the block.
  uint32_t end = i + 1 < slotCount ? slots[i + 1].start - 1 : units.length() - 1;
  return end - slots[i].start;
}

int32_t LangPack::indexOf(int32_t id) const {
  // A plain scan: a pack holds well under a hundred numbers.
  for (uint32_t i = 0; i < slotCount; ++i)
    if (slots[i].id == id) return static_cast<int32_t>(i);
  return -1;
}

LangPack::StrBuffer* LangPack::textAt(uint32_t i) const {
  if (i >= slotCount) return nullptr;
  if (views.size() < slotCount) {
    uint32_t had = views.size();
    views.setSize(slotCount);
    if (views.size() < slotCount) return nullptr;
    for (uint32_t k = had; k < views.size(); ++k) views.set(k, nullptr);
  }
  auto* view = static_cast<StrBuffer*>(views.get(i));
  if (!view) {
    view = StrBuffer::acquire();
    if (!view) return nullptr;
    view->setChars(unitsAt(i), static_cast<int32_t>(lengthAt(i)));
    views.set(i, view);
  }
  return view;
}

LangPack::StrBuffer* LangPack::textOf(int32_t id) const {
  int32_t at = indexOf(id);
  return at < 0 ? nullptr : textAt(static_cast<uint32_t>(at));
}

bool LangPack::addText(int32_t id, const char16_t* text, uint32_t length) {
  // Texts still held as document bytes are decoded first: a pack's texts are all one or the other.
  StrBuffer* block = openText();
  uint32_t start = block->length();
  block->appendChars(text, static_cast<int32_t>(length));
  return closeText(id, start) != nullptr;
}

char16_t* LangPack::closeText(int32_t id, uint32_t start) {
  uint32_t end = units.length();
  // The NUL after the text, and one more slot (loading reserves them beforehand).
  bool room = end >= start && end < UINT32_MAX - 1 && units.reserve(end + 1) &&
              (slotCount < slotRoom || (slotCount < UINT32_MAX / 2 && roomForSlots(slotCount * 2 + 4)));
  if (!room) {
    units.setLength(start);
    return nullptr;
  }
  units.appendChar(0);
  slots[slotCount++] = TextSlot{id, start};
  char16_t* text = units.charPointer(start);
  if (legacyGlyphs) applyGlyphRule(text, end - start);
  return text;
}

void LangPack::applyGlyphRule(char16_t* text, uint32_t length) {
  constexpr char16_t kSmallLWithBar = 0x019A;
  constexpr char16_t kSmallLWithStroke = 0x0142;
  for (uint32_t i = 0; i < length; ++i)
    if (text[i] == kSmallLWithBar) text[i] = kSmallLWithStroke;
}

bool LangPack::addDocumentTextGrowing(int32_t id, const uint8_t* bytes, uint32_t length) {
  if (slotCount > 0 && !documentTexts) {
    // The pack's texts are decoded already: this one joins them at once.
    uint32_t start = units.length();
    if (bytes && !s::xml::Escaping::appendTextUnescapedUtf8(&units, bytes, length)) return false;
    return closeText(id, start) != nullptr;
  }
  if (slotCount == slotRoom && (slotCount >= UINT32_MAX / 2 || !roomForSlots(slotCount * 2 + 4))) return false;
  if (!documentTexts) {
    documentTexts = static_cast<DocumentText*>(std::malloc(static_cast<size_t>(slotRoom) * sizeof(DocumentText)));
    if (!documentTexts) return false;
    undecoded.store(true, std::memory_order_relaxed);
  }
  documentTexts[slotCount] = DocumentText{bytes, bytes ? length : 0};
  slots[slotCount++] = TextSlot{id, 0};
  return true;
}

void LangPack::reserveDocumentTexts(uint32_t texts) {
  uint64_t total = static_cast<uint64_t>(slotCount) + texts;
  if (total >= 0x40000000u) return;
  // The document texts keep as much room as the slots (a pack whose texts are decoded already
  // decodes new ones at once, and needs none).
  if (!documentTexts && slotCount == 0) {
    size_t room = slotRoom > 0 ? slotRoom : 1;
    documentTexts = static_cast<DocumentText*>(std::malloc(room * sizeof(DocumentText)));
    if (!documentTexts) return;
    undecoded.store(true, std::memory_order_relaxed);
  }
  roomForSlots(static_cast<uint32_t>(total));
}

bool LangPack::decodeDocumentTexts() const {
  static s::thread::ObjLocker* const lock = new s::thread::ObjLocker();
  s::thread::ObjLocker::Scope scope(*lock);
  if (!undecoded.load(std::memory_order_relaxed)) return true;  // another thread was first
  // Decoding never lengthens a text, so the bytes and a NUL per text are room enough for all.
  uint64_t room = slotCount;
  for (uint32_t i = 0; i < slotCount; ++i) room += documentTexts[i].length;
  if (room >= 0x40000000u || !units.reserveExact(static_cast<uint32_t>(room))) return false;
  units.clear();
  for (uint32_t i = 0; i < slotCount; ++i) {
    uint32_t start = units.length();
    const DocumentText& text = documentTexts[i];
    // The bytes were checked when the document was read, so they always decode.
    if (text.bytes && !s::xml::Escaping::appendTextUnescapedUtf8(&units, text.bytes, text.length))
      units.setLength(start);
    if (legacyGlyphs) applyGlyphRule(units.charPointer(start), units.length() - start);
    units.appendChar(0);
    slots[i].start = start;
  }
  std::free(documentTexts);
  documentTexts = nullptr;
  undecoded.store(false, std::memory_order_release);
  return true;
}

bool LangPack::roomForSlots(uint32_t count) {
  if (count <= slotRoom) return true;
  if (documentTexts) {
    auto* texts =
        static_cast<DocumentText*>(std::realloc(documentTexts, static_cast<size_t>(count) * sizeof(DocumentText)));
    if (!texts) return false;
    documentTexts = texts;
  }
  auto* grown = static_cast<TextSlot*>(std::realloc(slots, static_cast<size_t>(count) * sizeof(TextSlot)));
  if (!grown) return false;
  slots = grown;
  slotRoom = count;
  return true;
}

void LangPack::reserveTexts(uint32_t texts, uint32_t unitsEach) {
  uint64_t total = static_cast<uint64_t>(slotCount) + texts;
  if (total >= 0x40000000u) return;
  roomForSlots(static_cast<uint32_t>(total));
  uint64_t room = static_cast<uint64_t>(units.length()) + static_cast<uint64_t>(texts) * (unitsEach + 1);
  if (room < 0x40000000u) units.reserveExact(static_cast<uint32_t>(room));
}

}  // namespace s::lang
