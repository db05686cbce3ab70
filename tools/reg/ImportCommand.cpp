/*
 * Runs reg import: the whole file is read and parsed into a list of RegChange entries before
 * anything is written, and then each change is applied in order inside one hive transaction. The
 * first failing change rolls everything back and is reported with its line number, key and value.
 * The transaction is committed only after every change succeeds.
 */
#include "reg/ImportCommand.h"

#include <fstream>
#include <sstream>

#include "reg/Arguments.h"
#include "reg/Console.h"
#include "reg/NativeKey.h"
#include "reg/RegFile.h"
#include "reg/Text.h"

namespace reg {

namespace {

NTSTATUS apply(const RegChange& change) {
  NativeKey key;
  switch (change.kind) {
    case RegChange::Kind::Key:
      // For a Key entry, the key is created, or simply opened when it already exists.
      return key.create(change.key.nativeName);
    case RegChange::Kind::DeleteKey: {
      NTSTATUS status = key.deleteTree(change.key.nativeName);
      // Deleting a key that does not exist counts as success, so importing a deletion twice does
      // not fail.
      return status == STATUS_OBJECT_NAME_NOT_FOUND ? STATUS_SUCCESS : status;
    }
    case RegChange::Kind::SetValue: {
      // The key is created first, so a value line whose key entry is absent from the file still
      // works.
      NTSTATUS status = key.create(change.key.nativeName);
      return NT_SUCCESS(status) ? key.setValue(change.value) : status;
    }
    case RegChange::Kind::DeleteValue: {
      // Only set-value access is requested. A missing key and a missing value both give not-found,
      // which is treated as success.
      NTSTATUS status = key.open(change.key.nativeName, KEY_SET_VALUE);
      if (NT_SUCCESS(status)) status = key.deleteValue(change.value.name);
      return status == STATUS_OBJECT_NAME_NOT_FOUND ? STATUS_SUCCESS : status;
    }
  }
  // Reached only for a kind value outside the four cases of the switch.
  return STATUS_INVALID_PARAMETER;
}

}  // namespace

int ImportCommand::run(const std::vector<std::string>& args) {
  Arguments arguments;
  std::string error;
  if (!arguments.parse(args, {}, {}, error)) return Console::fail(error);
  if (arguments.positional().size() != 1) return Console::fail("ERROR: Invalid syntax. Usage: reg import FILE");
  const std::string& file = arguments.positional()[0];
  // The file is opened in binary mode, so its bytes reach RegFile::parse unchanged, and the whole
  // file is held in memory.
  std::ifstream in(file, std::ios::binary);
  if (!in) return Console::fail("ERROR: Cannot open the file " + file + ".");
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::vector<RegChange> changes;
  if (!RegFile::parse(bytes.str(), changes, error)) return Console::fail(error);
  // All of the file or nothing: a failure or a kill half way leaves the hive as it was.
  NTSTATUS status = VesperBeginHiveTransaction();
  if (!NT_SUCCESS(status)) return Console::failStatus(status);
  for (const RegChange& change : changes) {
    status = apply(change);
    if (!NT_SUCCESS(status)) {
      VesperEndHiveTransaction(FALSE);
      std::string what = "line " + std::to_string(change.line) + " of " + file + ", ";
      if (change.kind == RegChange::Kind::SetValue || change.kind == RegChange::Kind::DeleteValue)
        what += (change.value.name.empty() ? std::string("the default value") : "the value \"" + Text::toUtf8(change.value.name) + "\"") +
                " of ";
      what += Text::toUtf8(change.key.fullName()) + "; nothing was imported";
      return Console::failStatus(status, what);
    }
  }
  status = VesperEndHiveTransaction(TRUE);
  if (!NT_SUCCESS(status)) return Console::failStatus(status);
  return Console::done();
}

}  // namespace reg
