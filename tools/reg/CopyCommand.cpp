/*
 * Runs reg copy: copyKey reads a source key's values, and with /s its sub-key names, creates the
 * target and writes each value into it, then recurses into every sub-key. run refuses to copy a
 * key into itself, or into its own sub-key when recursing, and wraps the whole copy in one hive
 * transaction. Any failure or refused overwrite rolls the transaction back, so nothing partial
 * remains.
 */
#include "reg/CopyCommand.h"

#include "reg/Arguments.h"
#include "reg/Console.h"
#include "reg/KeyPath.h"
#include "reg/NativeKey.h"
#include "reg/Text.h"

namespace reg {

namespace {

// Copies one key into `to`; asks before replacing a value unless `force`. `cancelled` tells a refusal.
NTSTATUS copyKey(const KeyPath& from, const KeyPath& to, bool recurse, bool force, bool& cancelled) {
  NativeKey source;
  // A failed open skips both reads and returns its own status.
  NTSTATUS status = source.open(from.nativeName, KEY_READ);
  std::vector<Value> values;
  std::vector<std::u16string> children;
  if (NT_SUCCESS(status)) status = source.values(values);
  if (NT_SUCCESS(status) && recurse) status = source.subKeys(children);
  if (!NT_SUCCESS(status)) return status;
  NativeKey target;
  // The target is created, or opened when it exists, before any value is written, which is how a
  // missing KeyName2 gets made.
  status = target.create(to.nativeName);
  if (!NT_SUCCESS(status)) return status;
  for (const Value& v : values) {
    Value existing;
    // The question is asked only when the value already exists in the target and /f is absent.
    if (!force && target.value(v.name, existing) == STATUS_SUCCESS) {
      std::string shown = v.name.empty() ? "(Default)" : Text::toUtf8(v.name);
      if (!Console::confirm("Value " + shown + " exists in " + Text::toUtf8(to.fullName()) + ", overwrite")) {
        cancelled = true;
        // STATUS_UNSUCCESSFUL only unwinds the recursion; the `cancelled` flag lets run report a
        // refusal instead of a failure.
        return STATUS_UNSUCCESSFUL;
      }
    }
    status = target.setValue(v);
    if (!NT_SUCCESS(status)) return status;
  }
  for (const std::u16string& child : children) {
    // The copy recurses into every sub-key, and the first failure or refusal stops it.
    status = copyKey(from.child(child), to.child(child), true, force, cancelled);
    if (!NT_SUCCESS(status)) return status;
  }
  return STATUS_SUCCESS;
}

// Tests, without regard to case, whether inner is outer or lies below it. For outer "\A\B", the
// inner path "\A\B\C" qualifies, but "\A\BC" does not, because the character after the prefix must
// be a backslash.
bool isWithin(const KeyPath& inner, const KeyPath& outer) {
  std::u16string a = Text::upper(inner.nativeName), b = Text::upper(outer.nativeName);
  return a == b || (a.size() > b.size() && a.compare(0, b.size(), b) == 0 && a[b.size()] == u'\\');
}

}  // namespace

const char CopyCommand::kUsage[] =
    "REG COPY KeyName1 KeyName2 [/s] [/f]\n"
    "\n"
    "  Copies the values of KeyName1 into KeyName2, which is made when missing.\n"
    "  /s    copies every sub-key at every depth too\n"
    "  /f    replaces existing values without asking\n";

int CopyCommand::run(const std::vector<std::string>& args) {
  Arguments arguments;
  std::string error;
  if (!arguments.parse(args, {"s", "f"}, {}, error)) return Console::fail(error + "\nType \"reg copy /?\" for usage.");
  if (arguments.positional().size() != 2)
    return Console::fail("ERROR: Invalid syntax: name two keys.\nType \"reg copy /?\" for usage.");
  KeyPath from, to;
  if (!KeyPath::parse(Text::fromUtf8(arguments.positional()[0]), from, error)) return Console::fail(error);
  if (!KeyPath::parse(Text::fromUtf8(arguments.positional()[1]), to, error)) return Console::fail(error);
  const bool recurse = arguments.has("s");
  // Copying a key onto itself is always refused. A target below the source is refused only with
  // /s, because without /s only the values are copied and no recursion can reach the target.
  if (isWithin(to, from) && (recurse || Text::upper(to.nativeName) == Text::upper(from.nativeName)))
    return Console::fail("ERROR: A key cannot be copied into itself or into one of its own sub-keys.");
  NTSTATUS status = VesperBeginHiveTransaction();
  if (!NT_SUCCESS(status)) return Console::failStatus(status);
  bool cancelled = false;
  status = copyKey(from, to, recurse, arguments.has("f"), cancelled);
  if (!NT_SUCCESS(status)) {
    // The rollback's own status is ignored. A refusal also rolls back, so values that were already
    // written are discarded.
    VesperEndHiveTransaction(FALSE);
    return cancelled ? Console::cancelled() : Console::failStatus(status);
  }
  // Committing can fail on its own, which is reported like any other failure.
  status = VesperEndHiveTransaction(TRUE);
  return NT_SUCCESS(status) ? Console::done() : Console::failStatus(status);
}

}  // namespace reg
