// The bridge's action in Thunar's custom actions (uca.xml in the user's configuration). The file is
// the user's own: it is edited in place, every other action and everything else in it kept byte for
// byte, and replaced in one step, so that Thunar never reads half a file.
#pragma once

#include <string>

namespace menuporter::entries {

// The identifier that marks the bridge's action among the user's.
inline constexpr char kThunarActionId[] = "menuporter-system";

// Adds (or replaces) the action named `label` that runs `command`. A file that is not a list of
// actions is left alone and answers false.
bool addThunarAction(const std::string& file, const std::string& label, const std::string& command);

// Removes the bridge's action, if the file has it; a missing file answers true.
bool removeThunarAction(const std::string& file);

// `text` without the bridge's actions (exposed for the tests); `removed` tells whether there was one.
std::string withoutThunarAction(const std::string& text, bool& removed);

}  // namespace menuporter::entries
