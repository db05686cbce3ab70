/*
 * Keeps one action, marked by its unique-id, in Thunar's uca.xml through plain text edits rather
 * than an XML parser. withoutThunarAction finds each marker, walks back to the enclosing <action>
 * opening and forward to </action>, and cuts those whole lines. addThunarAction strips any old
 * copy that way, then inserts a fresh block before the last </actions> or expands an empty
 * <actions/>. removeThunarAction writes only when something was cut, and a missing file is created
 * by add and counts as success for remove.
 */
#include "entries/ThunarActions.h"

#include <cerrno>

#include "entries/EntryFiles.h"

namespace menuporter::entries {

namespace {

// The start of the line that holds `at` (after its newline), or 0.
size_t lineStart(const std::string& text, size_t at) {
  size_t newline = text.rfind('\n', at);
  return newline == std::string::npos ? 0 : newline + 1;
}

// The position after the line that holds `at` (after its newline), or the end.
size_t lineEnd(const std::string& text, size_t at) {
  size_t newline = text.find('\n', at);
  return newline == std::string::npos ? text.size() : newline + 1;
}

// The last "<action>" or "<action ...>" opening before `at` (never "<actions>"), or npos.
size_t actionOpening(const std::string& text, size_t at) {
  for (size_t open = text.rfind("<action", at); open != std::string::npos;
       open = open == 0 ? std::string::npos : text.rfind("<action", open - 1)) {
    // Index 7 is the character right after "<action": "<action>" gives '>' and matches, while
    // "<actions>" gives 's' and is passed over.
    char next = open + 7 < text.size() ? text[open + 7] : '\0';
    if (next == '>' || next == ' ' || next == '\t' || next == '\n' || next == '\r') return open;
  }
  return std::string::npos;
}

std::string actionBlock(const std::string& label, const std::string& command) {
  return "<action>\n"
         "\t<icon>system-shutdown</icon>\n"
         "\t<name>" + xmlEscaped(label) + "</name>\n"
         "\t<submenu></submenu>\n"
         "\t<unique-id>" + std::string(kThunarActionId) + "</unique-id>\n"
         "\t<command>" + xmlEscaped(command) + "</command>\n"
         "\t<description>" + xmlEscaped(label) + "</description>\n"
         "\t<range></range>\n"
         "\t<patterns>*</patterns>\n"
         "\t<directories/>\n"
         "</action>\n";
}

}  // namespace

std::string withoutThunarAction(const std::string& text, bool& removed) {
  removed = false;
  const std::string marker = std::string("<unique-id>") + kThunarActionId + "</unique-id>";
  std::string result = text;
  // The search restarts from the start after each erase because positions shift; each cut contains
  // its marker, so the loop ends.
  for (size_t at = result.find(marker); at != std::string::npos; at = result.find(marker)) {
    size_t open = actionOpening(result, at);
    size_t close = result.find("</action>", at);
    // An unmatched marker stops the loop and leaves that marker and any later ones in place.
    if (open == std::string::npos || close == std::string::npos) break;  // not ours to mend
    result.erase(lineStart(result, open), lineEnd(result, close) - lineStart(result, open));
    removed = true;
  }
  return result;
}

bool addThunarAction(const std::string& file, const std::string& label, const std::string& command) {
  std::string text;
  if (!readWhole(file, text)) {
    if (errno != ENOENT) return false;
    return writeAtomically(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<actions>\n" + actionBlock(label, command) +
                                     "</actions>\n");
  }
  bool removed = false;
  std::string updated = withoutThunarAction(text, removed);
  size_t close = updated.rfind("</actions>");
  if (close != std::string::npos) {
    // The action goes on lines of its own just before the list's end.
    size_t start = lineStart(updated, close);
    // When only blanks precede </actions> on its line, as in "  </actions>", the block goes at
    // that line's start, ahead of the blanks.
    if (updated.find_first_not_of(" \t", start) == close) updated.insert(start, actionBlock(label, command));
    else updated.insert(close, "\n" + actionBlock(label, command));
  } else {
    size_t empty = updated.rfind("<actions/>");
    if (empty == std::string::npos) return false;
    updated.replace(empty, 10, "<actions>\n" + actionBlock(label, command) + "</actions>");
  }
  // An unchanged text, such as the same action already in the same place, is not written again.
  return updated == text || writeAtomically(file, updated);
}

bool removeThunarAction(const std::string& file) {
  std::string text;
  if (!readWhole(file, text)) return errno == ENOENT;
  bool removed = false;
  std::string updated = withoutThunarAction(text, removed);
  // The file is rewritten only when an action was actually cut.
  return !removed || writeAtomically(file, updated);
}

}  // namespace menuporter::entries
