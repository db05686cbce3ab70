// The global atoms of the process: counted names, found again with ASCII case ignored. String atoms
// are 0xC000 to 0xFFFF; names of the form "#<number>" below 0xC000 are integer atoms that the table
// never stores.
#pragma once

#include <win/types.h>

#include <map>
#include <mutex>
#include <string>

namespace platform::atom {

class AtomTable {
 public:
  static AtomTable& global();

  // 0 for an empty, too long or malformed name, or a full table.
  WORD add(const char16_t* name);
  WORD find(const char16_t* name) const;
  // True when the atom was there (integer atoms always are).
  bool remove(WORD atom);
  std::u16string name(WORD atom) const;

 private:
  struct Entry {
    std::u16string name;
    unsigned count = 0;
  };

  static std::u16string key(const std::u16string& name);

  mutable std::mutex mutex_;
  std::map<WORD, Entry> atoms_;
  std::map<std::u16string, WORD> byKey_;
  WORD next_ = 0xC000;
};

// The integer atom a name stands for ("#123" or a MAKEINTATOM pointer), or 0 when it is a string.
// Sets `valid` false for an integer atom out of range (0 or 0xC000 and above).
WORD integerAtom(const char16_t* name, bool* valid);

}  // namespace platform::atom
