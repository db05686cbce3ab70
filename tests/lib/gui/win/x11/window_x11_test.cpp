// The window with its record on a real X server with a window manager: Keep on Top reaches
// _NET_WM_STATE, a drag on the caption moves the window, fading reaches _NET_WM_WINDOW_OPACITY, a
// close asked through the window manager that a listener cancels keeps the window,
// and the place the window manager moved the window to is what closing saves. One test: the program
// keeps the first display it opens.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <win/thread.h>
#include <win/user.h>

#include <atomic>
#include <memory>
#include <string>

#include "app/win/AppWindow.h"
#include "gui/win/Window.h"
#include "support/AppOnXvfb.h"

using s::app::win::AppWindow;

namespace {

// Cancels the first close it hears.
struct CancelOnce : s::gui::events::IEventListener {
  s::gui::win::Window* window = nullptr;
  std::atomic<int> heard{0};
  int32_t onEvent(s::base::IObject*, int32_t) override {
    if (++heard == 1) window->cancelClose();
    return 0;
  }
};

class WindowOnX11 : public testsupport::AppOnXvfb {
 protected:
  void TearDown() override {
    if (window) window->release();
    if (record) record->release();
    AppOnXvfb::TearDown();
  }
  template <typename Check>
  bool eventually(Check check) {
    for (int waited = 0; waited < 5000; waited += 50) {
      if (check()) return true;
      Sleep(50);
    }
    return false;
  }

  AppWindow* record = nullptr;
  s::gui::win::Window* window = nullptr;
};

TEST_F(WindowOnX11, KeepOnTopAWindowManagerMoveAndACancelledClose) {
  record = AppWindow::acquire();
  record->bind(application, u"MainWindow", application->getSoftwareType(), 230, 230, false, AppWindow::kClose,
               application->getSkinner(), nullptr);
  window = s::gui::win::Window::acquire();
  window->applyApplication(record, false);
  window->setTitle(u"Record Window");
  window->show(true, true);
  std::string id;
  ASSERT_TRUE(eventually([&] {
    id = windowNamed("Record Window");
    return !id.empty();
  }));

  window->setKeepOnTop(true);
  EXPECT_TRUE(eventually([&] { return xvfb->run("xprop -id " + id + " _NET_WM_STATE").find("_NET_WM_STATE_ABOVE") != std::string::npos; }));
  window->setKeepOnTop(false);
  EXPECT_TRUE(eventually([&] { return xvfb->run("xprop -id " + id + " _NET_WM_STATE").find("_NET_WM_STATE_ABOVE") == std::string::npos; }));

  // The window manager moves the window; the window learns its new place.
  int before = window->getX();
  xvfb->run("xdotool windowmove " + id + " 150 160");
  ASSERT_TRUE(eventually([&] { return window->getX() != before; }));
  int movedX = window->getX(), movedY = window->getY();

  // A drag on the caption the window manager draws moves the window as far as the mouse went.
  POINT client{0, 0};
  ClientToScreen(window->m_hWnd, &client);
  std::string caption = std::to_string(client.x + 60) + " " + std::to_string(client.y - 8);
  xvfb->run("xdotool mousemove " + caption + " mousedown 1 sleep 0.1 mousemove_relative -- 20 15 sleep 0.1 "
            "mousemove_relative -- 20 15 sleep 0.1 mouseup 1");
  EXPECT_TRUE(eventually([&] { return window->getX() == movedX + 40 && window->getY() == movedY + 30; }))
      << window->getX() << "," << window->getY() << " from " << movedX << "," << movedY;
  movedX = window->getX();
  movedY = window->getY();

  // The mouse over the window fades it out to nothing; it comes back once the mouse has been away
  // for the delay, and the window manager sees each opacity.
  window->setTransparency(80, false);
  window->setAutoHide(true, false, false, 1, 23, 23, false);
  auto opacity = [&] { return trimmed(xvfb->run("xprop -id " + id + " _NET_WM_WINDOW_OPACITY")); };
  EXPECT_TRUE(eventually([&] { return opacity().find("= 3435973836") != std::string::npos; })) << opacity();
  POINT middle{window->getClientWidth() / 2, window->getClientHeight() / 2};
  ClientToScreen(window->m_hWnd, &middle);
  xvfb->run("xdotool mousemove " + std::to_string(middle.x) + " " + std::to_string(middle.y) + " sleep 0.1 " +
            "mousemove_relative -- 3 3");
  EXPECT_TRUE(eventually([&] { return opacity().find("= 0") != std::string::npos; })) << opacity();
  xvfb->run("xdotool mousemove " + std::to_string(window->getX() + window->getWidth() + 40) + " " +
            std::to_string(window->getY() + window->getHeight() + 40));
  EXPECT_TRUE(eventually([&] { return opacity().find("= 3435973836") != std::string::npos; })) << opacity();
  window->setAutoHide(false, false, false, 5, 23, 23, false);
  window->setTransparency(100, false);
  EXPECT_TRUE(eventually([&] { return opacity().find("not found") != std::string::npos; })) << opacity();

  CancelOnce canceller;
  canceller.window = window;
  window->addCloseListener(&canceller);
  xvfb->run("wmctrl -i -c " + id);
  ASSERT_TRUE(eventually([&] { return canceller.heard == 1; }));
  Sleep(200);
  EXPECT_FALSE(window->isClosed());
  EXPECT_TRUE(IsWindowVisible(window->m_hWnd));

  xvfb->run("wmctrl -i -c " + id);
  ASSERT_TRUE(eventually([&] { return window->isClosed(); }));
  EXPECT_EQ(record->getX(), movedX);
  EXPECT_EQ(record->getY(), movedY);
}

}  // namespace
