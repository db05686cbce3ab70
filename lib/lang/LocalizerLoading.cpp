// Reading a language document into the localizer's packs, and writing the packs back as one.
#include <win/crt.h>

#include "base/col/_array/ArrayU08.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "lang/DefaultLanguage.h"
#include "lang/Localizer.h"
#include "resource/ResourceBytes.h"
#include "xml/Escaping.h"
#include "xml/Node.h"

namespace s::lang {

namespace {

constexpr char16_t kSmallLWithBar = 0x019A;
constexpr char16_t kSmallLWithStroke = 0x0142;
// The room each pack takes per entry before loading; the built-in texts are mostly shorter.
constexpr uint32_t kTypicalTextUnits = 24;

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

// An element's text as getString reads it (empty without a text run), in place of what `out` held.
void unescapeInto(s::str::strbuffer::StrBuffer* out, const s::xml::AttrRecord* run) {
  out->clear();
  if (run) s::xml::Escaping::appendTextUnescaped(out, run->value, run->valueLength);
}

bool isVenetian(const LangPack* pack) {
  const s::str::strbuffer::StrBuffer* tag = pack->getTagName();
  return tag->length() == 3 && tag->charAt(0) == u'v' && tag->charAt(1) == u'e' && tag->charAt(2) == u'c';
}

}  // namespace

Localizer* Localizer::loadFromResource(HMODULE module, LPCWSTR type, uint16_t id) {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  if (!s::resource::findResourceBytes(module, type, MAKEINTRESOURCEW(id), &bytes, &size)) {
    // Without a document the localizer simply has no packs; every text is then empty.
    loadFromNode(nullptr);
    return this;
  }
  return loadFromBytes(bytes, size);
}

Localizer* Localizer::loadFromBytes(const uint8_t* bytes, uint32_t count) {
  Node* root = Node::acquire();
  if (root && bytes && count > 0) root->parseUtf8(bytes, count);
  loadFromTree(root);
  return this;
}

Localizer* Localizer::loadFromText(const char16_t* text) {
  Node* root = Node::acquire();
  if (root && text) root->parse(text);
  loadFromTree(root);
  return this;
}

void Localizer::loadFromTree(Node* root) {
  if (!root) return;
  loadFromNode(root);
  root->release();
  selectByName(defaultLanguageName());
}

void Localizer::loadFromNode(const Node* root) {
  packs.disposeAll();
  current = nullptr;
  if (!root) return;
  if (const Node* languages = root->childByName(u"languages")) loadLanguages(languages);
  if (const Node* entries = root->childByName(u"entries")) loadEntries(entries);
}

void Localizer::loadLanguages(const Node* languages) {
  uint32_t n = languages->childCount();
  for (uint32_t i = 0; i < n; ++i) {
    const Node* entry = languages->getChild(i);
    if (entry->isComment() || !entry->getName() || !entry->nameEquals(u"entry")) continue;
    LangPack* pack = LangPack::acquire();
    if (!pack) return;
    entry->getString(pack->getTagName(), u"tagName", u"");
    entry->getString(pack->getEngName(), u"engName", u"");
    entry->getString(pack->getTrueName(), u"trueName", u"");
    uint32_t before = packs.size();
    packs.appendPointer(pack);
    if (packs.size() == before) {
      pack->release();
      return;
    }
  }
}

void Localizer::loadEntries(const Node* entries) {
  uint32_t packTotal = packs.size();
  if (packTotal == 0) return;
  s::col::_array::ArrayU08* filled = s::col::_array::ArrayU08::acquire();
  if (!filled) return;
  filled->setSize(packTotal);
  if (filled->size() == packTotal) {
    uint32_t n = entries->childCount();
    // Every pack receives a text for nearly every entry: room for them all at once.
    for (uint32_t p = 0; p < packTotal; ++p) packAt(p)->reserveTexts(n, kTypicalTextUnits);
    // The Venetian glyph rule concerns one pack at most, settled once for the whole load.
    glyphRulePack = nullptr;
    for (uint32_t p = 0; p < packTotal && hasLegacyGlyphs(); ++p)
      if (isVenetian(packAt(p))) glyphRulePack = packAt(p);
    for (uint32_t i = 0; i < n; ++i) {
      const Node* entry = entries->getChild(i);
      if (entry->isComment() || !entry->getName() || !entry->nameEquals(u"entry")) continue;
      for (uint32_t p = 0; p < packTotal; ++p) filled->set(p, 0);
      loadEntry(entry, filled->data());
    }
    glyphRulePack = nullptr;
  }
  filled->release();
}

int32_t Localizer::packIndexOfTag(const char16_t* tag, uint32_t length, uint32_t hint) const {
  uint32_t n = packs.size();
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
  if (hint < n && matches(hint)) return static_cast<int32_t>(hint);
  for (uint32_t i = 0; i < n; ++i)
    if (matches(i)) return static_cast<int32_t>(i);
  return -1;
}

void Localizer::applyGlyphRule(const LangPack* pack, char16_t* units, uint32_t length) const {
  if (!units || pack != glyphRulePack) return;
  for (uint32_t i = 0; i < length; ++i)
    if (units[i] == kSmallLWithBar) units[i] = kSmallLWithStroke;
}

bool Localizer::addToPack(LangPack* pack, bool numbered, int32_t id, const char16_t* key,
                          const s::xml::AttrRecord* run) {
  if (numbered) {
    // The text is unescaped straight into the pack's block.
    StrBuffer* block = pack->openText();
    uint32_t start = block->length();
    if (run) s::xml::Escaping::appendTextUnescaped(block, run->value, run->valueLength);
    uint32_t length = block->length() - start;
    char16_t* units = pack->closeText(id, start);
    applyGlyphRule(pack, units, length);
    return units != nullptr;
  }
  // A key given by an earlier entry keeps its first text.
  if (pack->textOfKey(key)) return true;
  StrBuffer* text = StrBuffer::acquire();
  if (!text) return false;
  unescapeInto(text, run);
  applyGlyphRule(pack, text->length() > 0 ? text->charPointer(0) : nullptr, text->length());
  return pack->addKeyedText(key, -1, text);
}

void Localizer::loadEntry(const Node* entry, uint8_t* filled) {
  const char16_t* key = entry->getRaw(u"id", nullptr);
  // An entry without an id cannot be asked for.
  if (!key) return;
  bool numbered = isDigit(key[0]);
  int32_t id = numbered ? readNumber(key) : 0;
  uint32_t packTotal = packs.size();

  // The fallback belongs to this entry alone: it is its first translation when that one names a
  // listed language, and empty otherwise. It is read again from the element's text for each pack
  // that needs it.
  const s::xml::AttrRecord* fallback = nullptr;
  bool firstElement = true;
  uint32_t hint = 0;
  uint32_t missing = packTotal;
  uint32_t n = entry->childCount();
  for (uint32_t i = 0; i < n; ++i) {
    const Node* translation = entry->getChild(i);
    if (translation->isComment() || !translation->getName()) continue;
    bool first = firstElement;
    firstElement = false;
    int32_t index =
        packIndexOfTag(translation->getName(), static_cast<uint32_t>(translation->getNameLength()), hint);
    if (index < 0) continue;
    hint = static_cast<uint32_t>(index) + 1;
    // A second translation for the same language is ignored, so that each pack keeps one text
    // per entry and the packs' numbers stay paired.
    if (filled[index]) continue;
    const s::xml::AttrRecord* run = translation->getAttributes()->firstTextRun();
    if (first) fallback = run;
    addToPack(packAt(static_cast<uint32_t>(index)), numbered, id, key, run);
    filled[index] = 1;
    --missing;
  }
  if (missing == 0) return;

  for (uint32_t p = 0; p < packTotal; ++p) {
    if (!filled[p]) addToPack(packAt(p), numbered, id, key, fallback);
  }
}

Localizer::Node* Localizer::toNode() const {
  Node* root = Node::acquire();
  if (!root) return nullptr;
  root->setName(u"lang");
  Node* languages = root->addChild(u"languages");
  Node* entries = root->addChild(u"entries");
  if (!languages || !entries) {
    root->release();
    return nullptr;
  }
  uint32_t packTotal = packs.size();
  for (uint32_t p = 0; p < packTotal; ++p) {
    LangPack* pack = packAt(p);
    Node* language = languages->addChild(u"entry");
    if (!language) continue;
    language->setString(u"tagName", pack->getTagName()->getText());
    language->setString(u"engName", pack->getEngName()->getText());
    language->setString(u"trueName", pack->getTrueName()->getText());
  }
  if (packTotal == 0) return root;
  const LangPack* first = packAt(0);
  for (uint32_t i = 0; i < first->textCount(); ++i) {
    Node* entry = entries->addChild(u"entry");
    if (!entry) continue;
    entry->setI32(u"id", first->idAt(i));
    for (uint32_t p = 0; p < packTotal; ++p) {
      LangPack* pack = packAt(p);
      // A pack without a tag could never be read back, so it has no translations to write.
      if (pack->getTagName()->length() == 0 || i >= pack->textCount()) continue;
      Node* translation = entry->addChild(pack->getTagName()->getText());
      if (translation) translation->setString(u"", pack->unitsAt(i));
    }
  }
  return root;
}

}  // namespace s::lang
