#include "host/TemplateReader.h"

#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>

#include "base/col/_array/ArrayP.h"
#include "base/col/_array/ArrayU08.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "lang/LangPack.h"
#include "lang/Localizer.h"
#include "reg/win/RegDir.h"
#include "shellmenu/BridgeKey.h"
#include "shellmenu/MenuLock.h"

namespace menuporter::host {

namespace {

using s::reg::IRegDir;
using s::reg::win::RegDir;
using s::str::strbuffer::StrBuffer;

// How long the host's claim on the lock stays valid: reading takes a moment only.
constexpr uint32_t kReadValidSeconds = 10;

std::string toUtf8(const std::u16string& text) {
  StrBuffer* buffer = StrBuffer::acquireText(text.c_str());
  if (!buffer) return "";
  auto* bytes = buffer->toUtf8();
  std::string out;
  if (bytes) {
    out.assign(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    bytes->release();
  }
  buffer->release();
  return out;
}

std::u16string stringOf(RegDir* key, const char16_t* name) {
  const char16_t* text = key->getString(name, u"", nullptr, true);
  return text ? std::u16string(text) : std::u16string();
}

// The key's own name as a menu number; false when it is not a plain decimal number.
bool numberOfKey(RegDir* key, uint32_t& number) {
  StrBuffer* name = key->getName(nullptr, false);
  if (!name) return false;
  std::u16string text(name->getText());
  name->release();
  if (text.empty() || text.size() > 10) return false;
  uint64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + static_cast<uint64_t>(c - u'0');
  }
  if (value > UINT32_MAX) return false;
  number = static_cast<uint32_t>(value);
  return true;
}

bool runnable(const std::string& path) {
  struct stat info;
  return !path.empty() && path[0] == '/' && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
         ::access(path.c_str(), X_OK) == 0;
}

// "&" marks the access key in menu texts; a text's own "&" is doubled so that it shows.
std::u16string menuText(const std::u16string& text) {
  std::u16string out;
  for (char16_t c : text) {
    if (c == u'&') out += u'&';
    out += (c < 0x20 || c == 0x7F) ? u' ' : c;
  }
  return out;
}

// Keeps separators only between other entries, one at a time.
void tidySeparators(std::vector<MenuEntry>& entries) {
  std::vector<MenuEntry> kept;
  for (MenuEntry& entry : entries) {
    if (entry.kind == MenuEntry::Kind::kSeparator &&
        (kept.empty() || kept.back().kind == MenuEntry::Kind::kSeparator))
      continue;
    kept.push_back(std::move(entry));
  }
  while (!kept.empty() && kept.back().kind == MenuEntry::Kind::kSeparator) kept.pop_back();
  entries = std::move(kept);
}

bool hasChoice(const std::vector<MenuEntry>& entries) {
  for (const MenuEntry& entry : entries)
    if (entry.kind == MenuEntry::Kind::kAction || entry.kind == MenuEntry::Kind::kFolder) return true;
  return false;
}

// Blanks of every kind count as one kind when texts are compared.
std::u16string plainBlanks(std::u16string text) {
  for (char16_t& c : text)
    if (c == 0x00A0 || c == u'\t') c = u' ';
  return text;
}

// The texts of an application's template in its own language: the menu localizer it carries, with
// the language it selected, numbers an entry's short text MenuID x 10 and its long text + 1.
class TemplateLanguage {
 public:
  explicit TemplateLanguage(RegDir* record) {
    if (!record->getBool(u"WithLocalizer", false)) return;
    std::u16string xml = stringOf(record, u"MenuLocalizer");
    std::u16string language = stringOf(record, u"SelectedLang");
    if (xml.empty()) return;
    localizer_ = s::lang::Localizer::acquire();
    if (!localizer_) return;
    localizer_->loadFromText(xml.c_str());
    s::lang::LangPack* pack = localizer_->findByEngName(language.c_str());
    if (pack) localizer_->selectByName(language.c_str());
    pack_ = pack;
  }
  ~TemplateLanguage() {
    if (localizer_) localizer_->release();
  }
  TemplateLanguage(const TemplateLanguage&) = delete;
  TemplateLanguage& operator=(const TemplateLanguage&) = delete;

  // The entry's label: its long text in the template's language when the pack has one; when the
  // pack has only the short text, the stored long text if the stored texts are in that language
  // already, else the pack's short text; without a pack, the stored texts.
  std::u16string label(uint32_t menuId, const std::u16string& storedShort, const std::u16string& storedLong) const {
    const std::u16string stored = storedLong.empty() ? storedShort : storedLong;
    if (!pack_) return stored;
    const int64_t base = static_cast<int64_t>(menuId) * 10;
    if (base + 1 > INT32_MAX) return stored;
    if (StrBuffer* longText = pack_->textOf(static_cast<int32_t>(base + 1))) return longText->getText();
    StrBuffer* shortText = pack_->textOf(static_cast<int32_t>(base));
    if (!shortText) return stored;
    if (plainBlanks(shortText->getText()) == plainBlanks(storedShort)) return stored;
    return shortText->getText();
  }

 private:
  s::lang::Localizer* localizer_ = nullptr;
  s::lang::LangPack* pack_ = nullptr;
};

class Reader {
 public:
  explicit Reader(const TemplateLanguage& language) : language_(language) {}

  // The entries below `key` (whose menu number is `parentId`), ordered by priority.
  std::vector<MenuEntry> childrenOf(RegDir* key, uint32_t parentId, int depth) {
    std::vector<MenuEntry> entries;
    if (depth > kMaxDepth) return entries;
    s::col::_array::ArrayP* keys = key->getSubKeys();
    if (!keys) return entries;
    for (uint32_t i = 0; i < keys->size() && read_ < kMaxEntries; ++i) {
      MenuEntry entry;
      if (readEntry(static_cast<RegDir*>(keys->get(i)), parentId, depth, entry)) entries.push_back(std::move(entry));
    }
    keys->release();
    std::stable_sort(entries.begin(), entries.end(),
                     [](const MenuEntry& a, const MenuEntry& b) { return a.priority < b.priority; });
    tidySeparators(entries);
    return entries;
  }

 private:
  bool readEntry(RegDir* key, uint32_t parentId, int depth, MenuEntry& entry) {
    ++read_;
    uint32_t number = 0;
    if (!numberOfKey(key, number) || key->getU32(u"MenuID", number + 1) != number) return false;
    // The parent number must name the entry's place: this also ends any cycle of parent numbers.
    if (key->getU32(u"ParentID", parentId + 1) != parentId) return false;
    if (key->getBool(u"Disabled", false)) return false;
    entry.menuId = number;
    entry.priority = key->getI32(u"Priority", 0);
    if (key->getBool(u"IsSeparator", false)) {
      entry.kind = MenuEntry::Kind::kSeparator;
      return true;
    }
    std::u16string label = language_.label(number, stringOf(key, u"MenuString"), stringOf(key, u"MenuExplanation"));
    if (label.empty() || label.size() > kMaxLabelLength) return false;
    entry.label = menuText(label);
    entry.grayed = key->getBool(u"IsGrayed", false);
    if (key->getBool(u"IsFolder", false)) {
      entry.kind = MenuEntry::Kind::kFolder;
      entry.children = childrenOf(key, number, depth + 1);
      return hasChoice(entry.children);
    }
    if (key->getBool(u"Title", false)) {
      entry.kind = MenuEntry::Kind::kTitle;
      return true;
    }
    entry.kind = MenuEntry::Kind::kAction;
    entry.exePath = toUtf8(stringOf(key, u"ExePath"));
    entry.parameter = toUtf8(stringOf(key, u"ExeParameter"));
    return runnable(entry.exePath);
  }

  const TemplateLanguage& language_;
  int read_ = 0;
};

}  // namespace

std::vector<MenuEntry> readBackgroundMenus() {
  std::vector<MenuEntry> all;
  const uint32_t entry = s::shell::server01::lockEntryOfThisProcess();
  if (!s::shell::server01::acquireLock(entry, kReadValidSeconds)) return all;
  StrBuffer* appsPath = StrBuffer::acquireJoined(s::shell::server01::kBridgeKey, u"\\Apps");
  RegDir* apps = appsPath ? RegDir::acquireKey(IRegDir::kCurrentUser, appsPath->getText()) : nullptr;
  if (appsPath) appsPath->release();
  s::col::_array::ArrayP* records = apps ? apps->getSubKeys() : nullptr;
  for (uint32_t i = 0; records && i < records->size(); ++i) {
    auto* record = static_cast<RegDir*>(records->get(i));
    if (!record->getBool(u"Usable", false)) continue;
    StrBuffer* treePath = StrBuffer::acquireJoined(record->getPath(), u"\\menus_Background");
    RegDir* tree = treePath ? RegDir::acquireKey(IRegDir::kCurrentUser, treePath->getText()) : nullptr;
    if (treePath) treePath->release();
    if (!tree) continue;
    TemplateLanguage language(record);
    Reader reader(language);
    for (MenuEntry& item : reader.childrenOf(tree, 0, 0)) all.push_back(std::move(item));
    tree->release();
  }
  if (records) records->release();
  if (apps) apps->release();
  s::shell::server01::releaseLock(entry);
  std::stable_sort(all.begin(), all.end(), [](const MenuEntry& a, const MenuEntry& b) { return a.priority < b.priority; });
  tidySeparators(all);
  if (!hasChoice(all)) all.clear();
  return all;
}

std::vector<std::string> splitParameter(const std::string& text) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false, quoted = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      inArgument = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inArgument) arguments.push_back(current);
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) arguments.push_back(current);
  return arguments;
}

}  // namespace menuporter::host
