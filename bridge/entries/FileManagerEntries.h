// The bridge's "System..." entry in the context menus of the desktop and of folder backgrounds of the
// file managers that offer a place for one: Nemo actions, the file-manager actions format (Caja,
// PCManFM, PCManFM-Qt), KDE service menus (Dolphin, Plasma's folder view) and Thunar's custom actions.
// Choosing it starts the bridge's menu host, which shows the applications' templates.
#pragma once

#include <string>
#include <vector>

namespace menuporter::entries {

// The entry's text in every file manager.
inline constexpr char kEntryLabel[] = "System...";

// The entry files the bridge owns outright (Thunar's shared uca.xml is not among them).
std::vector<std::string> ownEntryFiles();
// Thunar's custom actions file of this user.
std::string thunarActionsFile();

// Writes every file manager's entry, each starting `host`. False when any could not be written
// (the others are written all the same).
bool writeEntries(const std::string& host);

// Removes exactly what writeEntries added: the bridge's own files and its action in uca.xml.
bool removeEntries();

}  // namespace menuporter::entries
