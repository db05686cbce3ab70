/*
 * Runs reg compare: each side's values, and with /s its sub-key names, are read into a Side, and
 * the two sides are matched by name, ignoring case. Values that differ in type or bytes, or that
 * exist on one side only, print as "<" (first key) or ">" (second key) lines, and sub-keys on one
 * side only are named. Sub-keys found on both sides are compared recursively. The exit status is 0
 * when identical, 2 when different and 1 on failure.
 */
#include "reg/CompareCommand.h"

#include "reg/Arguments.h"
#include "reg/Console.h"
#include "reg/KeyPath.h"
#include "reg/NativeKey.h"
#include "reg/Text.h"
#include "reg/ValueText.h"

namespace reg {

namespace {

struct Side {
  bool exists = false;
  std::vector<Value> values;
  std::vector<std::u16string> children;
};

// A key that cannot be found is not an error here: it yields success with an empty Side, so every
// value and sub-key of its counterpart shows up as a difference. The two top keys are checked
// separately in run.
NTSTATUS read(const KeyPath& path, bool recurse, Side& side) {
  NativeKey key;
  NTSTATUS status = key.open(path.nativeName, KEY_READ);
  if (status == STATUS_OBJECT_NAME_NOT_FOUND) return STATUS_SUCCESS;
  if (NT_SUCCESS(status)) status = key.values(side.values);
  if (NT_SUCCESS(status) && recurse) status = key.subKeys(side.children);
  // exists is true only when the open and every requested read succeeded.
  side.exists = NT_SUCCESS(status);
  return status;
}

// A linear scan that returns the first value whose name matches without regard to case, or null
// when none does.
const Value* find(const std::vector<Value>& values, const std::u16string& name) {
  for (const Value& v : values)
    if (Text::equalsIgnoreCase(v.name, name)) return &v;
  return nullptr;
}

// Produces two output lines: the mark and the key's full name, then an indented row with the
// value's name, type name and displayed data, where "(Default)" stands for the unnamed value.
std::string line(const char* mark, const KeyPath& key, const Value& v) {
  std::string name = v.name.empty() ? "(Default)" : Text::toUtf8(v.name);
  return std::string(mark) + " " + Text::toUtf8(key.fullName()) + "\n    " + name + "    " +
         ValueText::typeName(v.type) + "    " + ValueText::display(v.type, v.data);
}

// Compares one pair of keys; `only` limits it to one value (with `oneValue`).
NTSTATUS compare(const KeyPath& a, const KeyPath& b, bool recurse, bool oneValue, const std::u16string& only,
                 bool& different) {
  Side left, right;
  NTSTATUS status = read(a, recurse, left);
  if (NT_SUCCESS(status)) status = read(b, recurse, right);
  if (!NT_SUCCESS(status)) return status;
  for (const Value& v : left.values) {
    if (oneValue && !Text::equalsIgnoreCase(v.name, only)) continue;
    const Value* other = find(right.values, v.name);
    // Both type and raw bytes must be equal. Otherwise the left value is printed, followed by the
    // right one when it exists.
    if (other && other->type == v.type && other->data == v.data) continue;
    different = true;
    Console::line(line("<", a, v));
    if (other) Console::line(line(">", b, *other));
  }
  // This second pass prints only values missing on the left, because values present on both sides
  // were already reported by the first loop.
  for (const Value& v : right.values) {
    if (oneValue && !Text::equalsIgnoreCase(v.name, only)) continue;
    if (find(left.values, v.name)) continue;
    different = true;
    Console::line(line(">", b, v));
  }
  // children is filled only when recurse is true, so without /s neither sub-key loop runs.
  for (const std::u16string& child : left.children) {
    bool inBoth = false;
    // A nested scan for a case-insensitive match, costing the product of the two list sizes.
    for (const std::u16string& c : right.children) inBoth = inBoth || Text::equalsIgnoreCase(c, child);
    if (!inBoth) {
      different = true;
      Console::line("< " + Text::toUtf8(a.child(child).fullName()));
      continue;
    }
    // Recursion always asks for sub-keys. The first failing status stops the whole comparison,
    // while `different` keeps accumulating across calls.
    status = compare(a.child(child), b.child(child), true, oneValue, only, different);
    if (!NT_SUCCESS(status)) return status;
  }
  // Sub-keys that exist only on the right are named but not descended into, just like left-only
  // ones.
  for (const std::u16string& child : right.children) {
    bool inBoth = false;
    for (const std::u16string& c : left.children) inBoth = inBoth || Text::equalsIgnoreCase(c, child);
    if (!inBoth) {
      different = true;
      Console::line("> " + Text::toUtf8(b.child(child).fullName()));
    }
  }
  return STATUS_SUCCESS;
}

}  // namespace

const char CompareCommand::kUsage[] =
    "REG COMPARE KeyName1 KeyName2 [/v ValueName | /ve] [/s]\n"
    "\n"
    "  Shows the values that differ: \"<\" lines are KeyName1's, \">\" lines KeyName2's.\n"
    "  /v    compares only the value ValueName   /ve   only the default value\n"
    "  /s    compares every sub-key at every depth too\n"
    "  Exit status: 0 identical, 2 different, 1 failure.\n";

int CompareCommand::run(const std::vector<std::string>& args) {
  Arguments arguments;
  std::string error;
  if (!arguments.parse(args, {"ve", "s"}, {"v"}, error))
    return Console::fail(error + "\nType \"reg compare /?\" for usage.");
  if (arguments.positional().size() != 2)
    return Console::fail("ERROR: Invalid syntax: name two keys.\nType \"reg compare /?\" for usage.");
  if (arguments.has("v") && arguments.has("ve")) return Console::fail("ERROR: Invalid syntax: use /v or /ve, not both.");
  KeyPath a, b;
  if (!KeyPath::parse(Text::fromUtf8(arguments.positional()[0]), a, error)) return Console::fail(error);
  if (!KeyPath::parse(Text::fromUtf8(arguments.positional()[1]), b, error)) return Console::fail(error);
  // Both keys must exist; a missing sub-key below them is a difference.
  for (const KeyPath* key : {&a, &b}) {
    NativeKey probe;
    NTSTATUS status = probe.open(key->nativeName, KEY_READ);
    // Either top key failing to open ends the command through failStatus, so a missing top key
    // reports "unable to find" instead of counting as a difference.
    if (!NT_SUCCESS(status)) return Console::failStatus(status);
  }
  bool different = false;
  const bool oneValue = arguments.has("v") || arguments.has("ve");
  // With /ve the name stays empty, and an empty name matches only the default value.
  const std::u16string only = arguments.has("v") ? Text::fromUtf8(arguments.value("v")) : u"";
  NTSTATUS status = compare(a, b, arguments.has("s"), oneValue, only, different);
  if (!NT_SUCCESS(status)) return Console::failStatus(status);
  Console::line("");
  Console::line(different ? "Result Compared: Different" : "Result Compared: Identical");
  Console::line("The operation completed successfully.");
  // 2 rather than 1 for "different", so a caller can tell a difference apart from the status 1
  // that Console::fail gives.
  return different ? 2 : 0;
}

}  // namespace reg
