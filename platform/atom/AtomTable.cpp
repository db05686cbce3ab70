/*
 * Keeps the process's counted string atoms in 0xC000..0xFFFF under one mutex. Two maps are kept in
 * step: atoms_ maps an atom to its first spelling and reference count, and byKey_ maps the
 * case-folded name back to the atom. An atom leaves both maps only when its count drops to zero.
 * integerAtom sorts out integer atoms first, and those never enter the table.
 */
#include "atom/AtomTable.h"

#include <cstdint>

namespace platform::atom {

namespace {

constexpr size_t kMaxName = 255;

}  // namespace

WORD integerAtom(const char16_t* name, bool* valid) {
  *valid = true;
  uintptr_t value = reinterpret_cast<uintptr_t>(name);
  // A value below 0x10000 is a MAKEINTATOM pointer, so it is never read as text.
  if (value < 0x10000) {
    *valid = value != 0 && value < 0xC000;
    return static_cast<WORD>(value);
  }
  if (name[0] != u'#') return 0;
  unsigned number = 0;
  size_t i = 1;
  for (; name[i]; ++i) {
    // Testing before each digit keeps number from overflowing; "#123" gives 123, while "#1x" stays
    // a string.
    if (name[i] < u'0' || name[i] > u'9' || number > 0xFFFF) {
      // "#" followed by anything else is an ordinary name.
      return 0;
    }
    number = number * 10 + static_cast<unsigned>(name[i] - u'0');
  }
  // A bare "#" is an ordinary name.
  if (i == 1) return 0;
  *valid = number != 0 && number < 0xC000;
  return static_cast<WORD>(number);
}

AtomTable& AtomTable::global() {
  // Never deleted, so it stays usable while the process ends.
  static AtomTable* table = new AtomTable();
  return *table;
}

std::u16string AtomTable::key(const std::u16string& name) {
  std::u16string k = name;
  for (char16_t& c : k)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return k;
}

WORD AtomTable::add(const char16_t* name) {
  std::u16string text(name);
  if (text.empty() || text.size() > kMaxName) return 0;
  std::lock_guard lock(mutex_);
  std::u16string k = key(text);
  if (auto it = byKey_.find(k); it != byKey_.end()) {
    ++atoms_[it->second].count;
    return it->second;
  }
  // Freed atoms are given out again; the table holds at most the 16384 values of the range.
  WORD atom = 0;
  for (unsigned tries = 0; tries < 0x4000; ++tries) {
    WORD candidate = next_;
    // Wraps from 0xFFFF back to 0xC000, so 0x4000 tries visit every value once.
    next_ = next_ == 0xFFFF ? 0xC000 : static_cast<WORD>(next_ + 1);
    if (!atoms_.count(candidate)) {
      atom = candidate;
      break;
    }
  }
  if (atom == 0) return 0;
  atoms_[atom] = Entry{text, 1};
  byKey_[k] = atom;
  return atom;
}

WORD AtomTable::find(const char16_t* name) const {
  std::u16string text(name);
  if (text.empty() || text.size() > kMaxName) return 0;
  std::lock_guard lock(mutex_);
  auto it = byKey_.find(key(text));
  return it == byKey_.end() ? 0 : it->second;
}

bool AtomTable::remove(WORD atom) {
  // Integer atoms are never stored: any nonzero value below 0xC000 succeeds, and 0 fails.
  if (atom < 0xC000) return atom != 0;
  std::lock_guard lock(mutex_);
  auto it = atoms_.find(atom);
  if (it == atoms_.end()) return false;
  if (--it->second.count == 0) {
    byKey_.erase(key(it->second.name));
    atoms_.erase(it);
  }
  return true;
}

std::u16string AtomTable::name(WORD atom) const {
  if (atom != 0 && atom < 0xC000) {
    std::u16string n = u"#";
    // For example, 123 gives "#123".
    for (char c : std::to_string(atom)) n += static_cast<char16_t>(c);
    return n;
  }
  std::lock_guard lock(mutex_);
  auto it = atoms_.find(atom);
  return it == atoms_.end() ? std::u16string() : it->second.name;
}

}  // namespace platform::atom
