// One entry of the menu the host shows, as read from an application's template: an action that runs a
// program, a folder of further entries, a separator, or a grayed title.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace menuporter::host {

struct MenuEntry {
  enum class Kind { kAction, kFolder, kSeparator, kTitle };

  Kind kind = Kind::kAction;
  uint32_t menuId = 0;
  int64_t priority = 0;
  std::u16string label;
  bool grayed = false;
  std::string exePath;    // actions: the program, an absolute path (UTF-8)
  std::string parameter;  // actions: the parameter text, split into arguments when run (UTF-8)
  std::vector<MenuEntry> children;  // folders
};

}  // namespace menuporter::host
