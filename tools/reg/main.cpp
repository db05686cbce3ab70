// reg: the registry tool of the platform, on its native registry services. Commands and output follow
// the conventions of the registry tool users know: query, add, delete, copy, compare, export and import.
#include <string>
#include <vector>

#include "reg/AddCommand.h"
#include "reg/CompareCommand.h"
#include "reg/Console.h"
#include "reg/CopyCommand.h"
#include "reg/DeleteCommand.h"
#include "reg/ExportCommand.h"
#include "reg/ImportCommand.h"
#include "reg/QueryCommand.h"

namespace {

// The top-level usage, printed for "reg /?" and after a missing or unknown operation.
const char kUsage[] =
    "REG Operation [Parameter List]\n"
    "\n"
    "  Operation  QUERY | ADD | DELETE | COPY | COMPARE | EXPORT | IMPORT\n"
    "\n"
    "  reg query KEY [/v NAME | /ve] [/s] [/f DATA [/k] [/d] [/c] [/e]] [/t TYPE] [/z] [/se SEPARATOR]\n"
    "  reg add KEY [/v NAME | /ve] [/t TYPE] [/s SEPARATOR] [/d DATA] [/f]\n"
    "  reg delete KEY [/v NAME | /ve | /va] [/f]\n"
    "  reg copy KEY1 KEY2 [/s] [/f]\n"
    "  reg compare KEY1 KEY2 [/v NAME | /ve] [/s]\n"
    "  reg export KEY FILE [/y]\n"
    "  reg import FILE\n"
    "\n"
    "KEY starts with a root: HKLM, HKCU, HKCR, HKU, HKCC or their long names (HKEY_CURRENT_USER, ...).\n"
    "TYPE is REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD, REG_BINARY or REG_NONE.\n"
    "The hive is the file VESPER_REGISTRY names, or $XDG_CONFIG_HOME/vesper/registry.db.\n"
    "\"reg OPERATION /?\" shows the usage of one operation.\n";

const char kAddUsage[] =
    "REG ADD KeyName [/v ValueName | /ve] [/t Type] [/s Separator] [/d Data] [/f]\n"
    "\n"
    "  /v    the value to add                   /ve   the default (unnamed) value\n"
    "  /t    REG_SZ (default), REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD, REG_BINARY, REG_NONE\n"
    "  /s    separator of REG_MULTI_SZ strings in Data (default \\0)\n"
    "  /d    the data: text, a number (decimal or 0x hexadecimal) or hexadecimal bytes\n"
    "  /f    replaces an existing value without asking\n";

const char kDeleteUsage[] =
    "REG DELETE KeyName [/v ValueName | /ve | /va] [/f]\n"
    "\n"
    "  Without /v, /ve or /va the key is deleted with every sub-key.\n"
    "  /v    the value to delete   /ve   the default value   /va   every value of the key\n"
    "  /f    deletes without asking\n";

const char kExportUsage[] =
    "REG EXPORT KeyName FileName [/y]\n"
    "\n"
    "  Writes the key with its sub-keys as a \"Windows Registry Editor Version 5.00\" script.\n"
    "  /y    replaces an existing file without asking\n";

const char kImportUsage[] =
    "REG IMPORT FileName\n"
    "\n"
    "  Applies a registry script (\"Windows Registry Editor Version 5.00\" or \"REGEDIT4\"): all of it\n"
    "  or, when any part fails, nothing.\n";

// Describes one operation: its lower-case name, the function that runs it with the remaining
// arguments, and the usage printed for /?.
struct Operation {
  const char* name;
  int (*run)(const std::vector<std::string>&);
  const char* usage;
};

// main searches this table in order, and any operation not found in it is invalid.
const Operation kOperations[] = {
    {"query", reg::QueryCommand::run, reg::QueryCommand::kUsage},
    {"add", reg::AddCommand::run, kAddUsage},
    {"delete", reg::DeleteCommand::run, kDeleteUsage},
    {"copy", reg::CopyCommand::run, reg::CopyCommand::kUsage},
    {"compare", reg::CompareCommand::run, reg::CompareCommand::kUsage},
    {"export", reg::ExportCommand::run, kExportUsage},
    {"import", reg::ImportCommand::run, kImportUsage},
};

bool asksForUsage(const std::string& argument) { return argument == "/?" || argument == "-?" || argument == "--help"; }

}  // namespace

int main(int argc, char** argv) {
  // Keeps every argument except the program name.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return reg::Console::fail(std::string("ERROR: Invalid syntax.\n") + kUsage);
  std::string operation = args[0];
  // Lower-cases ASCII letters only, so "QUERY" and "Query" both match "query".
  for (char& c : operation) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  args.erase(args.begin());
  // "reg /?" shows the top-level usage and exits with 0.
  if (asksForUsage(operation)) {
    reg::Console::line(kUsage);
    return 0;
  }
  for (const Operation& o : kOperations) {
    if (operation != o.name) continue;
    // A usage request anywhere among the operation's arguments shows that operation's usage and
    // runs nothing; "reg add KEY /d 1 /?" only prints the ADD usage.
    for (const std::string& a : args)
      if (asksForUsage(a)) {
        reg::Console::line(o.usage);
        return 0;
      }
    // The exit code is whatever the operation returns.
    return o.run(args);
  }
  // argv[1] shows the operation as the user typed it, not the lower-cased copy.
  return reg::Console::fail("ERROR: Invalid operation \"" + std::string(argv[1]) + "\".\n" + kUsage);
}
