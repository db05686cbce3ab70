/*
 * Handles the tool's output: result lines go to standard output, and errors go to standard error.
 * fail gives exit status 1, and done gives 0. failStatus turns an NTSTATUS into a message with
 * optional context and, for hive-level failures, the hive file's location. confirm reads one line
 * from standard input.
 */
#include "reg/Console.h"

#include <iostream>

#include "ntdll/HiveLocation.h"
#include "reg/Session.h"

namespace reg {

void Console::line(const std::string& text) { std::cout << text << '\n'; }

int Console::fail(const std::string& text) {
  // Standard output is flushed first so that result lines already written appear before the error
  // when both streams go to one terminal.
  std::cout.flush();
  std::cerr << text << '\n';
  return 1;
}

int Console::failStatus(NTSTATUS status, const std::string& what) {
  // For example, what = "the key X" becomes " (the key X)" at the end of the message.
  const std::string context = what.empty() ? "" : " (" + what + ")";
  if (status == STATUS_OBJECT_NAME_NOT_FOUND)
    return fail("ERROR: The system was unable to find the specified registry key or value." + context);
  if (status == STATUS_IO_TIMEOUT)
    return fail("ERROR: Another process is using the registry hive " + hiveFile() +
                " and did not let go in time. Try again when it has finished." + context);
  // Failures of the hive itself name its file.
  const bool ofTheHive = status == STATUS_ACCESS_DENIED || status == STATUS_REGISTRY_CORRUPT ||
                         status == STATUS_REGISTRY_IO_FAILED || status == STATUS_DISK_FULL ||
                         status == STATUS_OBJECT_PATH_NOT_FOUND;
  return fail("ERROR: " + Session::statusText(status) + context +
              (ofTheHive ? " The registry hive is " + (hiveFile().empty() ? std::string("not set") : hiveFile()) + "."
                         : std::string()));
}

std::string Console::hiveFile() {
  bool isDefault = true;
  // Whether the location is the default one is not used; only the resolved path is returned.
  return platform::ntdll::HiveLocation::resolve(platform::ntdll::HiveLocation::setting(), isDefault);
}

bool Console::confirm(const std::string& question) {
  std::cout << question << " (Yes/No)? " << std::flush;
  std::string answer;
  // End of input or a read failure counts as No.
  if (!std::getline(std::cin, answer)) return false;
  // Only ASCII letters are lowered, so "YES" and "Yes" are accepted. Nothing is trimmed, so " y"
  // or "y " is No.
  for (char& c : answer) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  return answer == "y" || answer == "yes";
}

int Console::cancelled() { return fail("The operation was cancelled by the user."); }

int Console::done() {
  line("The operation completed successfully.");
  return 0;
}

}  // namespace reg
