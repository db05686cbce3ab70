#include "host/MenuHost.h"

#include <signal.h>
#include <spawn.h>

#include <cstdio>

#include <win/menu.h>
#include <win/module.h>
#include <win/user.h>

#include "display/DisplaySelection.h"
#include "entries/FileManagerEntries.h"
#include "host/TemplateReader.h"

extern char** environ;

namespace menuporter::host {

namespace {

constexpr char16_t kOwnerClass[] = u"MenuPorterHost";

struct Command {
  std::string program;
  std::string parameter;
};

// Appends the entries to `menu`; each action gets the next command number, its program kept in
// `commands` at that number - 1.
void appendEntries(HMENU menu, const std::vector<MenuEntry>& entries, std::vector<Command>& commands) {
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntry::Kind::kSeparator:
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        break;
      case MenuEntry::Kind::kTitle:
        AppendMenuW(menu, MF_STRING | MF_GRAYED, 0, entry.label.c_str());
        break;
      case MenuEntry::Kind::kFolder: {
        HMENU folder = CreatePopupMenu();
        appendEntries(folder, entry.children, commands);
        AppendMenuW(menu, MF_POPUP | (entry.grayed ? MF_GRAYED : 0), reinterpret_cast<UINT_PTR>(folder),
                    entry.label.c_str());
        break;
      }
      case MenuEntry::Kind::kAction:
        commands.push_back({entry.exePath, entry.parameter});
        AppendMenuW(menu, MF_STRING | (entry.grayed ? MF_GRAYED : 0), commands.size(), entry.label.c_str());
        break;
    }
  }
}

// An invisible owner for the menu: the popup needs a window of this thread to report to.
HWND createOwner(POINT at) {
  WNDCLASSW type = {};
  type.lpfnWndProc = DefWindowProcW;
  type.hInstance = GetModuleHandleW(nullptr);
  type.lpszClassName = kOwnerClass;
  RegisterClassW(&type);
  return CreateWindowExW(WS_EX_TOOLWINDOW, kOwnerClass, u"", WS_POPUP, at.x, at.y, 1, 1, nullptr, nullptr,
                         type.hInstance, nullptr);
}

}  // namespace

bool startProgram(const std::string& program, const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // A session of its own: the program outlives the host and the file manager that started it. It
  // starts with every signal at its default, whatever the host's display ignores.
  posix_spawnattr_t attributes;
  if (posix_spawnattr_init(&attributes) != 0) return false;
  sigset_t defaults;
  sigfillset(&defaults);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  int status = posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  return status == 0;
}

HostResult runMenuHost(const std::function<void()>& onOpen) {
  std::vector<MenuEntry> entries = readBackgroundMenus();
  if (entries.empty()) {
    entries::removeEntries();
    return HostResult::kNoTemplate;
  }
  // Without a display nobody could answer the menu: it would wait for ever.
  if (!platform::display::DisplaySelection::available()) {
    std::fprintf(stderr, "menuporter-host: no display to show the menu on\n");
    return HostResult::kFailed;
  }
  POINT at = {};
  GetCursorPos(&at);
  HWND owner = createOwner(at);
  if (!owner) {
    std::fprintf(stderr, "menuporter-host: no display to show the menu on\n");
    return HostResult::kFailed;
  }
  std::vector<Command> commands;
  HMENU menu = CreatePopupMenu();
  appendEntries(menu, entries, commands);
  SetForegroundWindow(owner);
  if (onOpen) onOpen();
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at.x, at.y, 0, owner, nullptr));
  DestroyMenu(menu);
  DestroyWindow(owner);
  if (chosen == 0 || chosen > commands.size()) return HostResult::kDismissed;
  const Command& command = commands[chosen - 1];
  if (!startProgram(command.program, splitParameter(command.parameter))) {
    std::fprintf(stderr, "menuporter-host: %s could not be started\n", command.program.c_str());
    return HostResult::kFailed;
  }
  return HostResult::kChosen;
}

}  // namespace menuporter::host
