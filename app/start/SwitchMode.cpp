#include "start/SwitchMode.h"

#include <win/file.h>
#include <win/thread.h>

#include "app/win/AppBase.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "file/IPath.h"
#include "power/PowerActions.h"
#include "process/commandline/ICommandLine.h"
#include "shellmenu/BridgeInstaller.h"
#include "shellmenu/TemplateWriter.h"

namespace s::system::vesper {

using s::app::win::AppBase;
using s::str::strbuffer::StrBuffer;

namespace {

// The bridge file shipped beside the executable.
constexpr const char16_t* kBridgeFileName = u"MenuPorter118.dll";
// Gives the desktop time to let go of the menu before the process ends.
constexpr DWORD kUninstallPauseMs = 2000;

bool install(AppBase* application) {
  s::file::IPath* folder = application->getExeFolder();
  s::file::IPath* bridge = folder ? folder->acquireChild(kBridgeFileName) : nullptr;
  // No bridge beside the program (an earlier start placed it) is no failure, nor is a new one that could
  // not replace the bridge in place (in use, it stays registered); one that cannot be placed at all is.
  bool placed = true;
  if (bridge) {
    if (GetFileAttributesW(bridge->getText()) != INVALID_FILE_ATTRIBUTES)
      placed = s::shell::server01::installBridge(bridge) || s::shell::server01::isBridgeInPlace(kBridgeFileName);
    bridge->release();
  }
  bool written = s::shell::server01::writeTemplate(application->getMenuLocalizer());
  return placed && written;
}

bool uninstall(AppBase*) {
  bool withdrawn = s::shell::server01::withdrawTemplate();
  Sleep(kUninstallPauseMs);
  return withdrawn;
}

bool runStandBy(AppBase*) { return standBy(); }
bool runHibernate(AppBase*) { return hibernate(); }
bool runLogOff(AppBase*) { return logOff(); }
bool runReboot(AppBase*) { return reboot(); }
bool runShutDown(AppBase*) { return shutDown(); }

}  // namespace

const Switch kSwitches[] = {
    {u"-install", install},       {u"-uninstall", uninstall}, {u"-suspend", runStandBy},
    {u"-hibernate", runHibernate}, {u"-logoff", runLogOff},    {u"-reboot", runReboot},
    {u"-shutdown", runShutDown},
};
const uint32_t kSwitchCount = sizeof kSwitches / sizeof kSwitches[0];

const Switch* matchSwitch(const StrBuffer* argument) {
  for (uint32_t i = 0; i < kSwitchCount; ++i)
    if (argument->regionMatchesIgnoreCase(0, kSwitches[i].text, 0, -1)) return &kSwitches[i];
  return nullptr;
}

const Switch* findSwitch(const char16_t* argument) {
  StrBuffer* buffer = StrBuffer::acquireText(argument);
  if (!buffer) return nullptr;
  const Switch* found = matchSwitch(buffer);
  buffer->release();
  return found;
}

bool runSwitchMode(AppBase* application) {
  StrBuffer* buffer = StrBuffer::acquire();
  if (!buffer) return false;
  bool allDone = true;
  s::process::commandline::ICommandLine* commandLine = application->getCommandLine();
  // The count is read again before every pass; an unknown argument is skipped without a word.
  for (uint32_t i = 0; commandLine && i < commandLine->getCount(); ++i) {
    buffer->setText(commandLine->getArgument(i));
    if (const Switch* found = matchSwitch(buffer)) allDone = found->action(application) && allDone;
  }
  buffer->release();
  return allDone;
}

}  // namespace s::system::vesper
