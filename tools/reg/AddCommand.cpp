/*
 * Runs reg add: it checks the switches, the key path and, when a value is named, its type,
 * separator and data, all before anything is written. Then, unless /f is given, it asks before
 * replacing an existing value, creates the key and writes the value. Every failure and a refusal
 * return through Console, so they give exit status 1, and success prints the completion line and
 * gives 0.
 */
#include "reg/AddCommand.h"

#include "reg/Arguments.h"
#include "reg/Console.h"
#include "reg/KeyPath.h"
#include "reg/NativeKey.h"
#include "reg/Text.h"
#include "reg/ValueText.h"

namespace reg {

int AddCommand::run(const std::vector<std::string>& args) {
  Arguments arguments;
  std::string error;
  // The first list names switches that stand alone and the second names those that take a value,
  // which is why "v" can be read with value() below and "ve" only with has().
  if (!arguments.parse(args, {"ve", "f"}, {"v", "t", "d", "s"}, error)) return Console::fail(error);
  if (arguments.positional().size() != 1)
    return Console::fail("ERROR: Invalid syntax. Usage: reg add KEY [/v NAME | /ve] [/t TYPE] [/d DATA] [/f]");
  if (arguments.has("v") && arguments.has("ve")) return Console::fail("ERROR: Invalid syntax: use /v or /ve, not both.");
  // With /ve, value.name stays empty, and the empty name is the key's default value.
  const bool withValue = arguments.has("v") || arguments.has("ve");
  if (!withValue && (arguments.has("t") || arguments.has("d") || arguments.has("s")))
    return Console::fail("ERROR: Invalid syntax: /t, /d and /s need /v NAME or /ve.");
  KeyPath path;
  if (!KeyPath::parse(Text::fromUtf8(arguments.positional()[0]), path, error)) return Console::fail(error);

  // Everything is checked before anything is written.
  Value value;
  if (withValue) {
    // REG_SZ is used when /t is absent; typeOf overwrites it only for a known type name.
    value.type = REG_SZ;
    if (arguments.has("t") && !ValueText::typeOf(arguments.value("t"), value.type))
      return Console::fail("ERROR: Invalid type \"" + arguments.value("t") +
                           "\": use REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD, REG_BINARY or REG_NONE.");
    // The NUL character means no /s was given, and ValueText::parse receives it that way.
    char16_t separator = u'\0';
    if (arguments.has("s")) {
      std::u16string s = Text::fromUtf8(arguments.value("s"));
      if (value.type != REG_MULTI_SZ || s.size() != 1)
        return Console::fail("ERROR: Invalid syntax: /s takes one character and is for REG_MULTI_SZ only.");
      separator = s[0];
    }
    if (arguments.has("v")) value.name = Text::fromUtf8(arguments.value("v"));
    // A missing /d still goes through ValueText::parse as empty text, so the type's parser decides
    // whether empty data is acceptable.
    std::string data = arguments.has("d") ? arguments.value("d") : "";
    if (!ValueText::parse(value.type, data, separator, value.data, error)) return Console::fail(error);
  }

  NativeKey key;
  // The key is opened for reading only to find an existing value. If the open fails, for example
  // because the key does not exist yet, no question is asked.
  if (withValue && !arguments.has("f") && NT_SUCCESS(key.open(path.nativeName, KEY_READ))) {
    Value existing;
    // Only an exact STATUS_SUCCESS counts as an existing value; any other status means there is
    // nothing to confirm.
    if (key.value(value.name, existing) == STATUS_SUCCESS) {
      std::string shown = value.name.empty() ? "(Default)" : Text::toUtf8(value.name);
      if (!Console::confirm("Value " + shown + " exists, overwrite")) return Console::cancelled();
    }
  }
  // The same NativeKey is reused for create. The key is created even when no value is given, so
  // "reg add KEY" alone just makes the key.
  NTSTATUS status = key.create(path.nativeName);
  if (!NT_SUCCESS(status)) return Console::failStatus(status, "the key " + Text::toUtf8(path.fullName()));
  if (withValue) {
    status = key.setValue(value);
    if (!NT_SUCCESS(status))
      return Console::failStatus(status, (value.name.empty() ? std::string("the default value")
                                                             : "the value \"" + Text::toUtf8(value.name) + "\"") +
                                             " of " + Text::toUtf8(path.fullName()));
  }
  return Console::done();
}

}  // namespace reg
