/*
 * Each action makes a single system call and turns its BOOL result into a bool; the forced flags
 * close other programs without asking them.
 */
#include "power/PowerActions.h"

#include <win/power.h>

#include "power/ShutdownPrivilege.h"
#include "power/InformationBox.h"

namespace s::system::vesper {

const char16_t kHibernateFailedText[] =
    u"Not Enough virtual Memory (Paging File)\r\n"
    u"Solution 1: Close some of applications (which is using lots of memory) and try again.\r\n"
    u"Solution 2: Increase minimum virtual memory (Paging File) size and reboot the system once.";

// A TRUE first argument suspends and FALSE hibernates; the second argument forces the change
// without asking running programs.
bool standBy() {
  enableShutdownPrivilege();
  return SetSystemPowerState(TRUE, TRUE) != FALSE;
}

bool hibernate() {
  enableShutdownPrivilege();
  if (SetSystemPowerState(FALSE, TRUE)) return true;
  showInformationBox(kHibernateFailedText);
  return false;
}

bool logOff() {
  enableShutdownPrivilege();
  return ExitWindowsEx(EWX_LOGOFF | EWX_FORCE, 0) != FALSE;
}

bool reboot() {
  enableShutdownPrivilege();
  return ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0) != FALSE;
}

bool shutDown() {
  enableShutdownPrivilege();
  return ExitWindowsEx(EWX_SHUTDOWN | EWX_FORCE | EWX_POWEROFF, 0) != FALSE;
}

}  // namespace s::system::vesper
