/*
 * Writes and removes the bridge's context-menu entry for several file managers: three files of its
 * own under the user's data folder, all named from one stem, plus one action merged into Thunar's
 * shared actions file. writeEntries builds each file's text around the host path and writes the
 * files one after another. removeEntries unlinks the same three paths that ownEntryFiles lists and
 * strips the Thunar action. Both answer false without touching anything when either base folder is
 * empty.
 */
#include "entries/FileManagerEntries.h"

#include <unistd.h>

#include <cerrno>

#include "entries/EntryFiles.h"
#include "entries/ThunarActions.h"

namespace menuporter::entries {

namespace {

// The one stem keeps the paths that writeEntries writes and the paths that removeEntries unlinks
// the same.
constexpr char kFileStem[] = "menuporter-system";

std::string nemoAction() { return dataHome() + "/nemo/actions/" + kFileStem + ".nemo_action"; }
std::string fileManagerAction() { return dataHome() + "/file-manager/actions/" + kFileStem + ".desktop"; }
std::string kdeServiceMenu() { return dataHome() + "/kio/servicemenus/" + kFileStem + ".desktop"; }

// Nemo's Exec gets the shell quoting, while the two desktop-entry formats below use
// desktopExecQuoted.
std::string nemoText(const std::string& host) {
  return std::string("[Nemo Action]\n") +
         "Name=" + kEntryLabel + "\n"
         "Comment=" + kEntryLabel + "\n"
         "Exec=" + shellQuoted(host) + "\n"
         "Icon-Name=system-shutdown\n"
         "Selection=None\n"
         "Extensions=any;\n";
}

std::string fileManagerText(const std::string& host) {
  return std::string("[Desktop Entry]\n") +
         "Type=Action\n"
         "Name=" + kEntryLabel + "\n"
         "Tooltip=" + kEntryLabel + "\n"
         "Icon=system-shutdown\n"
         "TargetLocation=true\n"
         "TargetContext=false\n"
         "Profiles=menuporter;\n"
         "\n"
         "[X-Action-Profile menuporter]\n"
         "Name=" + kEntryLabel + "\n"
         "Exec=" + desktopExecQuoted(host) + "\n"
         "MimeTypes=inode/directory;\n";
}

std::string kdeText(const std::string& host) {
  return std::string("[Desktop Entry]\n") +
         "Type=Service\n"
         "MimeType=inode/directory;\n"
         "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
         "X-KDE-Priority=TopLevel\n"
         "Actions=menuporterSystem;\n"
         "\n"
         "[Desktop Action menuporterSystem]\n"
         "Name=" + kEntryLabel + "\n"
         "Icon=system-shutdown\n"
         "Exec=" + desktopExecQuoted(host) + "\n";
}

}  // namespace

std::vector<std::string> ownEntryFiles() { return {nemoAction(), fileManagerAction(), kdeServiceMenu()}; }

std::string thunarActionsFile() { return configHome() + "/Thunar/uca.xml"; }

bool writeEntries(const std::string& host) {
  // With an empty base, each path would start at the root folder, such as "/nemo/actions/...", so
  // nothing is written.
  if (dataHome().empty() || configHome().empty()) return false;
  bool ok = writeAtomically(nemoAction(), nemoText(host));
  // ok stands after the &&, so each later write is still attempted after an earlier one failed.
  ok = writeAtomically(fileManagerAction(), fileManagerText(host)) && ok;
  // Service menus in the user's folder only count when they are executable.
  ok = writeAtomically(kdeServiceMenu(), kdeText(host), 0755) && ok;
  ok = addThunarAction(thunarActionsFile(), kEntryLabel, shellQuoted(host)) && ok;
  return ok;
}

bool removeEntries() {
  if (dataHome().empty() || configHome().empty()) return false;
  bool ok = true;
  for (const std::string& file : ownEntryFiles())
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) ok = false;
  return removeThunarAction(thunarActionsFile()) && ok;
}

}  // namespace menuporter::entries
