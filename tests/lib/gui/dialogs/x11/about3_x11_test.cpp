// The version box on a real X server with a window manager: it opens above its owner, both windows
// carry Vesper's icon for the window manager, the owner takes no clicks while the box is open, and
// "Close" gives the owner its input back. One test: the program keeps the first display it opens.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <win/thread.h>
#include <win/user.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/win/AppWindow.h"
#include "gui/IButton.h"
#include "gui/dialogs/About3.h"
#include "gui/drawer/Skinner.h"
#include "gui/win/Window.h"
#include "lib/gui/GuiTestSupport.h"
#include "support/AppOnXvfb.h"

using s::app::win::AppWindow;
using s::gui::dialogs::About3;

namespace {

class About3OnX11 : public testsupport::AppOnXvfb {
 protected:
  void TearDown() override {
    if (box) box->release();
    if (record) record->release();
    if (owner) owner->release();
    AppOnXvfb::TearDown();
  }
  // A click at (x, y) of the X window's client area.
  void clickAt(const std::string& id, int x, int y) {
    xvfb->run("xdotool mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
  }

  s::gui::win::Window* owner = nullptr;
  AppWindow* record = nullptr;
  About3* box = nullptr;
};

TEST_F(About3OnX11, OpensAboveItsOwnerWithTheIconsAndCloseGivesTheOwnerItsInput) {
  owner = s::gui::win::Window::acquire();
  owner->setTitle(u"Owner");
  owner->setSmallIcon(application->getIcon16(), false);
  owner->setLargeIcon(application->getIcon32(), false);
  owner->setBounds(20, 20, 200, 120);
  guitest::Recorder ownerHeard;
  owner->addLeftButtonDownListener(&ownerHeard);
  owner->show(true, true);

  record = AppWindow::acquire();
  record->bind(application, u"AboutWindow", application->getSoftwareType(), 340, 285, true, AppWindow::kClose,
               s::gui::drawer::Skinner::createSkinner(), u"Classic LG");
  box = About3::bind(record);
  box->open(owner);

  std::string boxId;
  for (int waited = 0; waited < 5000 && boxId.empty(); waited += 50) {
    boxId = windowNamed("Version Information");
    if (boxId.empty()) Sleep(50);
  }
  ASSERT_FALSE(boxId.empty());
  std::string ownerId = windowNamed("Owner");
  ASSERT_FALSE(ownerId.empty());
  // Both windows carry the icon at 16 and 32 pixels.
  for (const std::string& id : {ownerId, boxId}) {
    std::string icon = xvfb->run("xprop -id " + id + " _NET_WM_ICON");
    EXPECT_NE(icon.find("16 x 16"), std::string::npos) << id << icon.substr(0, 200);
    EXPECT_NE(icon.find("32 x 32"), std::string::npos) << id << icon.substr(0, 200);
  }
  // The box is above its owner in the window manager's stacking order.
  std::string stacking = xvfb->run("xprop -root _NET_CLIENT_LIST_STACKING");
  std::ostringstream ownerHex, boxHex;
  ownerHex << "0x" << std::hex << std::stoul(ownerId);
  boxHex << "0x" << std::hex << std::stoul(boxId);
  size_t ownerAt = stacking.find(ownerHex.str()), boxAt = stacking.find(boxHex.str());
  ASSERT_NE(ownerAt, std::string::npos) << stacking;
  ASSERT_NE(boxAt, std::string::npos) << stacking;
  EXPECT_GT(boxAt, ownerAt) << stacking;

  // The owner takes no clicks while the box is open.
  EXPECT_FALSE(IsWindowEnabled(owner->m_hWnd));
  clickAt(ownerId, 5, 5);
  Sleep(300);
  EXPECT_TRUE(ownerHeard.heard.empty());

  // "Close" closes the box and gives the owner its input back.
  s::gui::IButton* close = box->getCloseButton();
  POINT frame{0, 0};
  ClientToScreen(static_cast<s::gui::win::Window*>(box->getWindow())->m_hWnd, &frame);
  clickAt(boxId, close->getScreenX() - frame.x + close->getWidth() / 2,
          close->getScreenY() - frame.y + close->getHeight() / 2);
  for (int waited = 0; waited < 5000 && !IsWindowEnabled(owner->m_hWnd); waited += 10) Sleep(10);
  EXPECT_TRUE(IsWindowEnabled(owner->m_hWnd));
  EXPECT_TRUE(box->getWindow()->isClosed());
  clickAt(ownerId, 5, 5);
  for (int waited = 0; waited < 5000 && ownerHeard.heard.empty(); waited += 10) Sleep(10);
  EXPECT_FALSE(ownerHeard.heard.empty());
}

}  // namespace
