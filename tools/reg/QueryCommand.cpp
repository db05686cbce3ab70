/*
 * Runs reg query: the options are turned into a Selection, and show walks the key, and with /s
 * every sub-key, printing each key whose values pass the selection. Plain queries also list the
 * immediate sub-keys. show counts matches in `found`; searches and recursive filtered queries
 * print that count and exit 1 when it is zero. Native failures stop the walk and return through
 * Console::failStatus.
 */
#include "reg/QueryCommand.h"

#include "reg/Arguments.h"
#include "reg/Console.h"
#include "reg/KeyPath.h"
#include "reg/NativeKey.h"
#include "reg/Text.h"
#include "reg/ValueText.h"

namespace reg {

namespace {

// What a query shows: every value, one named value (/v, /ve), or what a search (/f) matches.
struct Selection {
  bool oneValue = false;
  std::u16string name;  // with oneValue; empty: the default value
  bool search = false;
  std::u16string pattern;
  bool inKeys = true, inValues = true, inData = true;  // /k, /d restrict; neither: all three
  bool caseSensitive = false;                           // /c
  bool exact = false;                                   // /e
  bool typed = false;                                   // /t
  // The types list is consulted only when typed is set; it holds every type named after /t.
  std::vector<ULONG> types;
  bool showTypeNumber = false;  // /z
  // The default is the two characters backslash and zero, compared as text rather than as a NUL
  // character.
  std::u16string separator = u"\\0";  // /se
};

// Exact mode compares the whole text; otherwise the pattern only needs to be contained. Without
// /c, both sides are upper-cased first, so "ab" matches "xABy". An empty pattern is contained in
// every text but equals only empty text.
bool matches(const Selection& s, const std::u16string& text) {
  if (s.exact) return s.caseSensitive ? text == s.pattern : Text::equalsIgnoreCase(text, s.pattern);
  if (s.caseSensitive) return text.find(s.pattern) != std::u16string::npos;
  return Text::upper(text).find(Text::upper(s.pattern)) != std::u16string::npos;
}

bool typeWanted(const Selection& s, ULONG type) {
  // Without /t, every type passes.
  if (!s.typed) return true;
  for (ULONG t : s.types)
    if (t == type) return true;
  return false;
}

// Replaces each two-character "\0" in the displayed list with the chosen separator, so "a\0b" with
// separator "," becomes "a,b". Other types, and the default separator, are returned as displayed.
std::string shownData(const Selection& s, const Value& v) {
  std::string data = ValueText::display(v.type, v.data);
  if (v.type != REG_MULTI_SZ || s.separator == u"\\0") return data;
  // The list is shown with the chosen separator between its strings.
  std::string separator = Text::toUtf8(s.separator), out;
  for (size_t at = 0;;) {
    size_t next = data.find("\\0", at);
    out += data.substr(at, next == std::string::npos ? std::string::npos : next - at);
    if (next == std::string::npos) return out;
    out += separator;
    // Skips the two characters of the "\0" just replaced.
    at = next + 2;
  }
}

std::string valueLine(const Selection& s, const Value& v) {
  std::string name = v.name.empty() ? "(Default)" : Text::toUtf8(v.name);
  std::string type = ValueText::typeName(v.type);
  // With /z, the type's number is appended, for example "REG_DWORD (4)".
  if (s.showTypeNumber) type += " (" + std::to_string(v.type) + ")";
  return "    " + name + "    " + type + "    " + shownData(s, v);
}

// The type filter applies first, then /v or /ve, then the search over names and shown data. The
// data search uses shownData, so /se changes what a data pattern can match.
bool valueSelected(const Selection& s, const Value& v) {
  if (!typeWanted(s, v.type)) return false;
  if (s.oneValue) return Text::equalsIgnoreCase(v.name, s.name);
  if (!s.search) return true;
  if (s.inValues && matches(s, v.name)) return true;
  return s.inData && matches(s, Text::fromUtf8(shownData(s, v)));
}

// Writes one key; answers the failure status of a native call, or success.
NTSTATUS show(const KeyPath& path, const Selection& s, bool recurse, bool top, int& found) {
  NativeKey key;
  NTSTATUS status = key.open(path.nativeName, KEY_READ);
  if (!NT_SUCCESS(status)) return status;
  std::vector<Value> values;
  std::vector<std::u16string> children;
  status = key.values(values);
  if (NT_SUCCESS(status)) status = key.subKeys(children);
  if (!NT_SUCCESS(status)) return status;
  std::vector<std::string> lines;
  for (const Value& v : values)
    if (valueSelected(s, v)) lines.push_back(valueLine(s, v));
  // A filtered query prints a key only when something in it matched; an unfiltered one prints
  // every key it visits.
  const bool filtered = s.oneValue || s.search || s.typed;
  // Without /s, a missing named value is a not-found error, while a missing default value prints a
  // "(value not set)" placeholder. With /s, a key lacking the value simply prints nothing.
  if (s.oneValue && !recurse && lines.empty()) {
    if (!s.name.empty()) return STATUS_OBJECT_NAME_NOT_FOUND;
    lines.push_back("    (Default)    REG_SZ    (value not set)");
  }
  // The key's own name is the last path component, or the root's name when the path is empty.
  const std::u16string name = path.path.empty() ? path.rootName : path.path.substr(path.path.rfind(u'\\') + 1);
  // The queried key's own name never counts as a match, and /t turns off key-name matches
  // altogether.
  const bool keyMatches = s.search && s.inKeys && !top && !s.typed && matches(s, name);
  if (!filtered || !lines.empty() || keyMatches) {
    Console::line("");
    Console::line(Text::toUtf8(path.fullName()));
    for (const std::string& l : lines) Console::line(l);
    // Each printed value line counts as one match, and a key that matched only by name counts
    // once.
    found += static_cast<int>(lines.size()) + (keyMatches && lines.empty() ? 1 : 0);
  }
  if (!recurse) {
    // An unfiltered query lists the immediate sub-keys after the values, each with its full name.
    if (!filtered) {
      Console::line("");
      for (const std::u16string& child : children) Console::line(Text::toUtf8(path.child(child).fullName()));
    } else if (s.search && s.inKeys && !s.typed) {
      // A search without /s still names the matching sub-keys of the key.
      for (const std::u16string& child : children) {
        if (!matches(s, child)) continue;
        Console::line("");
        Console::line(Text::toUtf8(path.child(child).fullName()));
        ++found;
      }
    }
    return STATUS_SUCCESS;
  }
  // The recursive call passes top as false so sub-key names can match, and it shares `found`.
  for (const std::u16string& child : children) {
    status = show(path.child(child), s, true, false, found);
    if (!NT_SUCCESS(status)) return status;
  }
  return STATUS_SUCCESS;
}

}  // namespace

const char QueryCommand::kUsage[] =
    "REG QUERY KeyName [/v ValueName | /ve] [/s] [/f Data [/k] [/d] [/c] [/e]] [/t Type] [/z] [/se Separator]\n"
    "\n"
    "  /v    the value named ValueName         /ve   the default (unnamed) value\n"
    "  /s    every sub-key at every depth      /f    search for Data (\"*\" finds everything)\n"
    "  /k    search key names only             /d    search value data only\n"
    "  /c    the search minds case             /e    only exact matches\n"
    "  /t    only values of these types, e.g. REG_SZ,REG_DWORD\n"
    "  /z    show each type's number           /se   separator of REG_MULTI_SZ strings (default \\0)\n";

int QueryCommand::run(const std::vector<std::string>& args) {
  Arguments arguments;
  std::string error;
  if (!arguments.parse(args, {"ve", "s", "k", "d", "c", "e", "z"}, {"v", "f", "t", "se"}, error))
    return Console::fail(error + "\nType \"reg query /?\" for usage.");
  auto syntax = [](const std::string& why) {
    return Console::fail("ERROR: Invalid syntax: " + why + "\nType \"reg query /?\" for usage.");
  };
  if (arguments.positional().size() != 1) return syntax("name one key.");
  // The bools add as integers, so chosen counts how many of the three options were given.
  const int chosen = arguments.has("v") + arguments.has("ve") + arguments.has("f");
  if (chosen > 1) return syntax("use only one of /v, /ve and /f.");
  if (!arguments.has("f") && (arguments.has("k") || arguments.has("d") || arguments.has("c") || arguments.has("e")))
    return syntax("/k, /d, /c and /e go with /f.");
  KeyPath path;
  if (!KeyPath::parse(Text::fromUtf8(arguments.positional()[0]), path, error)) return Console::fail(error);
  Selection s;
  s.oneValue = arguments.has("v") || arguments.has("ve");
  if (arguments.has("v")) s.name = Text::fromUtf8(arguments.value("v"));
  if (arguments.has("f")) {
    s.search = true;
    s.pattern = Text::fromUtf8(arguments.value("f"));
    if (s.pattern == u"*") s.pattern.clear();  // the empty pattern is in every text
    // /k or /d replaces the default of searching all three places, and value names are then never
    // searched; with /k alone, only key names are searched.
    if (arguments.has("k") || arguments.has("d")) {
      s.inKeys = arguments.has("k");
      s.inData = arguments.has("d");
      s.inValues = false;
    }
    s.caseSensitive = arguments.has("c");
    s.exact = arguments.has("e");
  }
  if (arguments.has("t")) {
    s.typed = true;
    std::string list = arguments.value("t");
    // Splits the /t list at commas, so "REG_SZ,REG_DWORD" gives two types. Each piece, even an
    // empty one from a trailing comma, must be accepted by typeOf, or the command fails.
    for (size_t at = 0;;) {
      size_t comma = list.find(',', at);
      std::string one = list.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
      ULONG type = 0;
      if (!ValueText::typeOf(one, type, true)) return Console::fail("ERROR: Invalid type \"" + one + "\" for /t.");
      s.types.push_back(type);
      if (comma == std::string::npos) break;
      at = comma + 1;
    }
  }
  s.showTypeNumber = arguments.has("z");
  if (arguments.has("se")) {
    s.separator = Text::fromUtf8(arguments.value("se"));
    if (s.separator.size() != 1) return syntax("/se takes one character.");
  }
  const bool recurse = arguments.has("s");
  int found = 0;
  NTSTATUS status = show(path, s, recurse, true, found);
  if (!NT_SUCCESS(status)) return Console::failStatus(status);
  // The summary follows searches, and recursive /v, /ve or /t queries. Finding nothing gives exit
  // status 1 even though no error occurred.
  if (s.search || (recurse && (s.oneValue || s.typed))) {
    Console::line("");
    Console::line("End of search: " + std::to_string(found) + " match(es) found.");
    if (found == 0) return 1;
  } else if (recurse) {
    Console::line("");
  }
  return 0;
}

}  // namespace reg
