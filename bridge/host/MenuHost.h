// The bridge's menu host: started by the "System..." entry of a file manager, it reads the templates
// live from the registry and opens their menu at the pointer with the platform's popup menu; the
// chosen entry's program is started with its parameter as an argument vector, never through a shell.
// With no usable template (the applications withdrew theirs) the file managers' entries are stale:
// the host removes them and opens nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/MenuEntry.h"

namespace menuporter::host {

enum class HostResult {
  kChosen,      // an entry was chosen and its program started
  kDismissed,   // the menu was closed without a choice
  kNoTemplate,  // nothing to show: the stale entries were removed
  kFailed,      // no display, or the program could not be started
};

// Starts `program` with `arguments` (the program's own path is added in front), detached from the
// host. False when it could not be started.
bool startProgram(const std::string& program, const std::vector<std::string>& arguments);

// The whole host: read, show, start. `onOpen`, when given, is called on the host's thread once the
// menu is about to open (tests use it to know when to click).
HostResult runMenuHost(const std::function<void()>& onOpen = {});

}  // namespace menuporter::host
