// The program's application class: its instance initialisation is the whole program. It takes the
// application object and the main-window record from their pools, runs switch mode when the program
// was started with arguments and window mode otherwise, gives both back and answers FALSE, so that
// the framework ends the process without a message loop of its own. The process's exit code says
// whether everything asked of it was done.
#pragma once

#include <framework/WinApp.h>

namespace s::system::vesper {

class CVesperApp : public CWinApp {
 public:
  CVesperApp() = default;

  // Exit codes, as scripts and launchers see them.
  static constexpr int kAllDone = 0;
  static constexpr int kActionFailed = 1;
  static constexpr int kStartFailed = 2;

  BOOL InitInstance() override;
  int ExitInstance() override { return exitCode; }

 private:
  int exitCode = kAllDone;
};

}  // namespace s::system::vesper
