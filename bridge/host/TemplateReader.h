// Reads the background menus of every usable application template below the bridge's key, while
// holding the templates' lock, and checks each entry: an entry with bad data (no program or one that
// cannot be run, a parent number that does not match its place, a text too long for a menu, a
// nesting too deep) is left out, never trusted.
#pragma once

#include <vector>

#include "host/MenuEntry.h"

namespace menuporter::host {

// The longest text an entry may have; a longer one leaves the entry out.
inline constexpr size_t kMaxLabelLength = 260;
// How deep folders may nest, and how many entries one reading takes at most.
inline constexpr int kMaxDepth = 8;
inline constexpr int kMaxEntries = 1000;

// The root entries of all usable applications' "menus_Background" trees, ordered by priority, with
// separators only between entries. Empty when no application offers a usable entry.
std::vector<MenuEntry> readBackgroundMenus();

// Splits a parameter text into arguments: blanks separate, double quotes group.
std::vector<std::string> splitParameter(const std::string& text);

}  // namespace menuporter::host
