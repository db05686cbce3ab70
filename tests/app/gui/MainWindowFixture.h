// The main window on the headless display for the tests of its composition and its commands: an
// application object on a fresh hive with the program's language packs, the record "MainWindow", a
// controller bound to it and the window built and shown; the xdg-open stand-in catches web pages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/win/AppWindow.h"
#include "gui/dialogs/vesper/Dialog.h"
#include "gui/dialogs/vesper/MainWindow.h"
#include "gui/win/MenuEx.h"
#include "gui/win/Window.h"
#include "lang/Localizer.h"
#include "map/IMappedData.h"
#include "platform/support/UiSupport.h"
#include "support/AppOnHeadless.h"
#include "support/XdgOpenDouble.h"

namespace testing_mainwindow {

using s::app::win::AppWindow;
using s::system::gui::dialogs::vesper::Dialog;

class MainWindowTest : public testsupport::AppOnHeadless {
 protected:
  void TearDown() override {
    if (controller) {
      // As window mode does: the controller (and its version box) first, then the window.
      s::gui::win::Window* window = controller->window;
      controller->release();
      if (window) window->release();
    }
    if (record) record->release();
    AppFixture::TearDown();
  }
  // Binds the record as start-up does and builds the window for a new controller.
  void build() {
    record = AppWindow::acquire();
    record->bind(application, u"MainWindow", application->getSoftwareType(), 230, 230, false, AppWindow::kClose,
                 application->getSkinner(), nullptr);
    controller = Dialog::acquire();
    controller->bind(record);
    s::system::gui::dialogs::vesper::composeMainWindow(controller);
    chooser.dialog = controller;
    controller->window->addUserMessageListener(&chooser);
    ASSERT_TRUE(uisupport::waitFor([&] { return IsWindowVisible(controller->window->m_hWnd) != 0; }));
  }
  // A menu command as the menu bar reports it, chosen on the window's thread like a real choice.
  void choose(int32_t command) { controller->window->sendUserMessage(command, 0, 0, 0); }
  std::u16string text(HWND window) {
    char16_t buffer[256] = {};
    GetWindowTextW(window, buffer, 256);
    return buffer;
  }

  // Turns the user message of the tests into a menu choice on the window's thread.
  struct Chooser : s::gui::events::IEventListener {
    Dialog* dialog = nullptr;
    int32_t onEvent(s::base::IObject*, int32_t) override {
      dialog->menuBar->select(dialog->window->getUserMessageValue1());
      return 0;
    }
  } chooser;
  testsupport::XdgOpenDouble opener;
  AppWindow* record = nullptr;
  Dialog* controller = nullptr;
};

}  // namespace testing_mainwindow
