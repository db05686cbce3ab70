#include "start/VesperApp.h"

#include <win/commctrl.h>

#include "app/win/AppBase.h"
#include "app/win/AppWindow.h"
#include "process/commandline/ICommandLine.h"
#include "reg/win/NativeRegistry.h"
#include "start/SwitchMode.h"
#include "start/WindowMode.h"

namespace s::system::vesper {

using s::app::win::AppBase;
using s::app::win::AppWindow;

namespace {

constexpr int32_t kMainWindowWidth = 230;
constexpr int32_t kMainWindowHeight = 230;
// The settings written at every start are worth little next to what the start was asked to do: they
// wait only briefly for a hive another process holds, and after one has given up the rest fail at once.
constexpr uint32_t kStartUpHiveWaitMs = 300;

void initCommonControls() {
  INITCOMMONCONTROLSEX init = {};
  init.dwSize = sizeof init;
  init.dwICC = ICC_WIN95_CLASSES;
  InitCommonControlsEx(&init);
}

}  // namespace

BOOL CVesperApp::InitInstance() {
  initCommonControls();
  CWinApp::InitInstance();

  s::reg::win::NativeRegistry& registry = s::reg::win::NativeRegistry::instance();
  registry.setBusyWait(kStartUpHiveWaitMs);
  AppBase* application = AppBase::acquire();
  exitCode = kStartFailed;
  if (!application) return FALSE;
  // A start without arguments shows the window unless a copy already runs: the search for one runs
  // while the settings and the languages are read.
  if (GetArgumentCount() <= 1) application->beginRunningInstanceSearch();
  if (!application->initialise(this)) {
    application->release();
    return FALSE;
  }
  // Bound in both modes: binding writes the record's identification values even when no window shows.
  AppWindow* record = AppWindow::acquire();
  if (record) {
    record->bind(application, u"MainWindow", application->getSoftwareType(), kMainWindowWidth, kMainWindowHeight,
                 false, AppWindow::kClose, application->getSkinner(), nullptr);
    registry.setBusyWait(s::reg::win::NativeRegistry::kNormalBusyWaitMs);
    exitCode = kAllDone;
    if (application->getCommandLine()->getCount() > 0) {
      if (!runSwitchMode(application)) exitCode = kActionFailed;
    } else {
      if (!runWindowMode(application, record)) exitCode = kStartFailed;
    }
    record->release();
  }
  application->release();
  return FALSE;
}

}  // namespace s::system::vesper
