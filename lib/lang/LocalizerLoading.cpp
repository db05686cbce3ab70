// Reading a language document into the localizer's packs, and writing the packs back as one.
#include <win/module.h>

#include <cstdlib>
#include <cstring>

#include "base/str/strbuffer/StrBuffer.h"
#include "lang/DefaultLanguage.h"
#include "lang/Localizer.h"
#include "lang/PackFiller.h"
#include "lang/PackReader.h"
#include "resource/ResourceBytes.h"
#include "xml/Node.h"

namespace s::lang {

namespace {

// The room each pack takes per entry before loading; the built-in texts are mostly shorter.
constexpr uint32_t kTypicalTextUnits = 24;

}  // namespace

Localizer* Localizer::loadFromResource(HMODULE module, LPCWSTR type, uint16_t id) {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  if (!s::resource::findResourceBytes(module, type, MAKEINTRESOURCEW(id), &bytes, &size)) {
    // Without a document the localizer simply has no packs; every text is then empty.
    loadFromNode(nullptr);
    return this;
  }
  // The executable's own resources stay where they are while the process runs, so its packs may
  // refer to them; a library's might go with it, so those are copied as any other bytes.
  bool lasting = !module || module == GetModuleHandleW(nullptr);
  return loadDocument(bytes, size, !lasting);
}

Localizer* Localizer::loadFromBytes(const uint8_t* bytes, uint32_t count) { return loadDocument(bytes, count, true); }

Localizer* Localizer::loadDocument(const uint8_t* bytes, uint32_t count, bool copy) {
  dropPacks();
  // The packs are read straight from the bytes, without a tree, and keep their texts as the bytes
  // hold them until they are asked for; so the bytes must stay, and unless they last as long as the
  // localizer, it keeps its own copy. Only a document that cannot be read so is read through its
  // tree, which gives the same packs.
  if (!bytes || count == 0) {
    selectByName(defaultLanguageName());
    return this;
  }
  const uint8_t* kept = bytes;
  if (copy) {
    document = static_cast<uint8_t*>(std::malloc(count));
    if (document) std::memcpy(document, bytes, count);
    kept = document;
  }
  if (kept) {
    if (PackReader(packs, hasLegacyGlyphs()).read(kept, count)) {
      selectByName(defaultLanguageName());
      return this;
    }
    dropPacks();
  }
  Node* root = Node::acquire();
  if (root) root->parseUtf8(bytes, count);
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

void Localizer::dropPacks() {
  packs.disposeAll();
  current = nullptr;
  // Only now that no pack refers to the document's bytes may they go.
  std::free(document);
  document = nullptr;
}

void Localizer::loadFromNode(const Node* root) {
  dropPacks();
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
  PackFiller filler(packs, hasLegacyGlyphs());
  uint32_t n = entries->childCount();
  if (!filler.begin(n, kTypicalTextUnits)) return;
  for (uint32_t i = 0; i < n; ++i) {
    const Node* entry = entries->getChild(i);
    if (entry->isComment() || !entry->getName() || !entry->nameEquals(u"entry")) continue;
    filler.beginEntry(entry->getRaw(u"id", nullptr));
    uint32_t children = entry->childCount();
    for (uint32_t c = 0; c < children; ++c) {
      const Node* translation = entry->getChild(c);
      if (translation->isComment() || !translation->getName()) continue;
      const s::xml::AttrRecord* run = translation->getAttributes()->firstTextRun();
      PackFiller::RawText text = run ? PackFiller::RawText::ofUnits(run->value, static_cast<uint32_t>(run->valueLength))
                                     : PackFiller::RawText();
      filler.translation(translation->getName(), static_cast<uint32_t>(translation->getNameLength()), text);
    }
    filler.endEntry();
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
