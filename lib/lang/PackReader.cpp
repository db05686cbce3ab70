#include "lang/PackReader.h"

#include <cstring>

#include "base/str/strbuffer/Utf8Reader.h"
#include "lang/LangPack.h"
#include "xml/Escaping.h"
#include "xml/NodeReader.h"

namespace s::lang {

namespace {

// The room each pack takes before loading: a translation takes some 45 bytes of the built-in
// document (its tags, its text and the indentation).
constexpr uint32_t kBytesPerTranslation = 32;
// Element names up to this many units are widened on the stack.
constexpr size_t kShortName = 16;
// The root, a child of it, a grandchild (an entry) and a great-grandchild (a translation).
constexpr uint32_t kLookedIntoDepths = 4;

// Whether the name is `word` (lower case ASCII), ignoring ASCII case as the tree's look-ups do.
// Bytes beyond ASCII never equal an ASCII letter, so the bytes compare as their decoding would.
bool named(const uint8_t* start, const uint8_t* stop, const char* word) {
  size_t length = std::strlen(word);
  if (static_cast<size_t>(stop - start) != length) return false;
  for (size_t i = 0; i < length; ++i) {
    uint8_t b = start[i];
    if (b >= 'A' && b <= 'Z') b = static_cast<uint8_t>(b + 32);
    if (b != static_cast<uint8_t>(word[i])) return false;
  }
  return true;
}

constexpr const char* kLanguageAttributes[] = {"tagname", "engname", "truename"};

}  // namespace

// The depths that loading looks into, each with what the element's name turns out to be.
enum class PackReader::Role : uint8_t {
  Root,
  RootChild,  // a child of the root: the languages, the entries, or neither
  Languages,
  LanguageChild,  // a child of the languages: an entry, or not
  Language,
  EntriesChild,  // a child of the entries: an entry, or not
  Entries,
  Entry,
  EntryChild,  // a child of an entry: a translation, unless it is a comment
  Translation,
  Ignored,
};

struct PackReader::Frame {
  Role role = Role::Ignored;
  // Language: the first tagName, engName and trueName.
  Span values[3];
  // Entry: the first id, and whether the filler has it.
  Span id;
  bool begun = false;
  // Translation: its name and its first text run.
  Span name;
  Span text;

  void become(Role newRole) {
    *this = Frame();
    role = newRole;
  }
};

PackReader::PackReader(s::col::_array::ArrayP& packs, bool legacyGlyphs) : packs(packs), filler(packs, legacyGlyphs) {}

bool PackReader::read(const uint8_t* bytes, uint32_t count) {
  if (!bytes || count == 0 || count > 0x7FFFFFFFu) return true;
  // The tree's reader stops at a NUL byte, as at the end of a NUL-terminated text.
  const void* nul = std::memchr(bytes, 0, count);
  end = nul ? static_cast<const uint8_t*>(nul) : bytes + count;
  // Ill-formed bytes anywhere: the tree's reader would read the whole document decoded.
  if (!s::str::strbuffer::Utf8Reader::isWellFormed(bytes, static_cast<size_t>(end - bytes))) return false;
  Frame levels[kLookedIntoDepths];
  Frame elsewhere;
  frames = levels;
  ignored = &elsewhere;
  levels[0].become(Role::Root);
  s::xml::UnitReader<uint8_t, PackReader> reader(bytes, end, *this);
  reader.readElement(&levels[0]);
  frames = nullptr;
  ignored = nullptr;
  if (!reader.gaveUp()) return true;
  packs.disposeAll();
  return false;
}

bool PackReader::name(Frame* frame, const uint8_t* start, const uint8_t* stop) {
  switch (frame->role) {
    case Role::RootChild:
      if (!languagesSeen && named(start, stop, "languages")) {
        languagesSeen = true;
        frame->role = Role::Languages;
      } else if (!entriesSeen && named(start, stop, "entries")) {
        entriesSeen = true;
        // The packs must all be known before the first entry is read.
        if (!languagesSeen) return fail();
        uint64_t packTotal = packs.size();
        auto entries = static_cast<uint32_t>(
            packTotal == 0 ? 0 : static_cast<uint64_t>(end - stop) / (packTotal * kBytesPerTranslation) + 1);
        frame->role = filler.beginDocument(entries) ? Role::Entries : Role::Ignored;
      } else {
        frame->role = Role::Ignored;
      }
      break;
    case Role::LanguageChild:
      frame->become(named(start, stop, "entry") ? Role::Language : Role::Ignored);
      break;
    case Role::EntriesChild:
      frame->become(named(start, stop, "entry") ? Role::Entry : Role::Ignored);
      break;
    case Role::EntryChild:
      // Comments are dropped from the tree, so they are no translation.
      if (start < stop && *start == '!') {
        frame->role = Role::Ignored;
      } else {
        // Nearly every element read: only what a translation holds is set.
        frame->role = Role::Translation;
        frame->name = Span{start, stop};
        frame->text = Span();
      }
      break;
    default:
      break;
  }
  return true;
}

bool PackReader::attribute(Frame* frame, const uint8_t* name, const uint8_t* nameEnd, const uint8_t* value,
                           const uint8_t* valueEnd) {
  // The first attribute of a name is the one the tree's look-ups find.
  if (frame->role == Role::Language) {
    for (uint32_t k = 0; k < 3; ++k) {
      if (!frame->values[k].present() && named(name, nameEnd, kLanguageAttributes[k]))
        frame->values[k] = Span{value, valueEnd};
    }
  } else if (frame->role == Role::Entry && !frame->id.present() && named(name, nameEnd, "id")) {
    frame->id = Span{value, valueEnd};
  }
  return true;
}

bool PackReader::textRun(Frame* frame, const uint8_t* start, const uint8_t* stop) {
  // Only a translation's first text run is read.
  if (frame->role == Role::Translation && !frame->text.present()) frame->text = Span{start, stop};
  return true;
}

PackReader::Frame* PackReader::newChild(Frame* parent, uint32_t depth) {
  Role role = Role::Ignored;
  switch (parent->role) {
    case Role::Root:
      role = Role::RootChild;
      break;
    case Role::Languages:
      role = Role::LanguageChild;
      break;
    case Role::Entries:
      role = Role::EntriesChild;
      break;
    case Role::Entry:
      // The entry's start tag, and with it its id, has been read.
      if (!parent->begun) beginEntry(parent);
      role = Role::EntryChild;
      break;
    default:
      return ignored;
  }
  if (depth >= kLookedIntoDepths) return ignored;
  frames[depth].role = role;
  return &frames[depth];
}

void PackReader::beginEntry(Frame* entry) {
  if (entry->begun) return;
  entry->begun = true;
  const char16_t* id = nullptr;
  if (entry->id.present()) {
    // The id as stored (getRaw): decoded, not unescaped.
    auto n = static_cast<uint32_t>(entry->id.stop - entry->id.start);
    key.clear();
    if (key.reserve(n)) {
      int64_t units = s::str::strbuffer::Utf8Reader::decodeWellFormed(entry->id.start, n, key.charPointer(0));
      key.setLength(units < 0 ? 0 : static_cast<uint32_t>(units));
      id = key.getText();
    }
  }
  filler.beginEntry(id);
}

bool PackReader::addLanguage(const Frame* frame) {
  LangPack* pack = LangPack::acquire();
  if (!pack) return false;
  StrBuffer* names[3] = {pack->getTagName(), pack->getEngName(), pack->getTrueName()};
  for (uint32_t k = 0; k < 3; ++k) {
    const Span& value = frame->values[k];
    if (!value.present()) continue;
    auto n = static_cast<uint32_t>(value.stop - value.start);
    if (!scratch.reserve(n)) {
      pack->release();
      return false;
    }
    int64_t units = s::str::strbuffer::Utf8Reader::decodeWellFormed(value.start, n, scratch.charPointer(0));
    if (units > 0)
      s::xml::Escaping::appendAttributeUnescaped(names[k], scratch.charPointer(0), static_cast<int32_t>(units));
  }
  uint32_t before = packs.size();
  packs.appendPointer(pack);
  if (packs.size() > before) return true;
  pack->release();
  return false;
}

bool PackReader::keepChild(Frame*, Frame* child) {
  if (failed) return false;
  switch (child->role) {
    case Role::Language:
      return addLanguage(child) || fail();
    case Role::Entry:
      beginEntry(child);
      return filler.endEntry() || fail();
    case Role::Translation: {
      // The name as the tree holds it, decoded: a language tag is nearly always a few ASCII letters,
      // widened here.
      const Span& name = child->name;
      auto n = static_cast<size_t>(name.stop - name.start);
      char16_t local[kShortName];
      char16_t* units = local;
      int64_t length = static_cast<int64_t>(n);
      uint8_t beyondAscii = 0;
      if (n <= kShortName) {
        for (size_t i = 0; i < n; ++i) {
          local[i] = name.start[i];
          beyondAscii |= name.start[i];
        }
      }
      if (n > kShortName || (beyondAscii & 0x80) != 0) {
        if (n > kShortName) {
          if (!scratch.reserve(static_cast<uint32_t>(n))) return fail();
          units = scratch.charPointer(0);
        }
        length = s::str::strbuffer::Utf8Reader::decodeWellFormed(name.start, n, units);
        if (length < 0) return fail();
      }
      const Span& run = child->text;
      PackFiller::RawText text = PackFiller::RawText::ofBytes(run.start, static_cast<uint32_t>(run.stop - run.start));
      return filler.translation(units, static_cast<uint32_t>(length), text) || fail();
    }
    default:
      return true;
  }
}

}  // namespace s::lang
