// The status bar on the headless display: its width from the window and height from its drawer, its
// fields left of the size grip, hiding with its content, the paint buffer kept or made anew by the
// 70 % rule, presses on its face passing to the window, the grip of the standard bar resizing the
// window, its look with a status text and a link, and the progress bar's range and position.
#include <gtest/gtest.h>

#include <win/controls.h>

#include "gui/drawer/IStatusBar.h"
#include "image/win/BufferedImage.h"
#include "gui/win/Box.h"
#include "gui/win/Button.h"
#include "gui/win/Label.h"
#include "gui/win/ProgressBar.h"
#include "gui/win/StatusBar.h"
#include "lib/gui/win/ControlsFixture.h"
#include "support/GoldenPng.h"

namespace {

using s::gui::win::Box;
using s::gui::win::Label;
using s::gui::win::StatusBar;

// Builds on guitest::ControlsTest, which supplies the window and the show, settle, at, picture and
// mouse helpers used below. buildWindow adds a filler first and the standard bar second, so the
// bar is laid out under content that takes the remaining height.
class StatusBarTest : public guitest::ControlsTest {
 protected:
  // A filling box above the standard bar, as the main window stacks them.
  StatusBar* buildWindow() {
    Box* filler = Box::acquire();
    filler->fillParent();
    window->add(filler);
    StatusBar* bar = s::gui::win::makeStatusBar();
    window->add(bar);
    return bar;
  }
};

// With a 300-wide client the bar and its content box both take all 300 pixels. Both are 23 high,
// the height the bar's drawer asks for.
TEST_F(StatusBarTest, TheBarSpansTheWindowAtItsBottomAsHighAsItsDrawerAsks) {
  StatusBar* bar = buildWindow();
  window->setClientWidth(300);
  EXPECT_EQ(bar->getWidth(), 300);
  EXPECT_EQ(bar->getHeight(), 23);
  // The bar's top plus its height must equal the client height, so no gap is left below the bar.
  EXPECT_EQ(bar->getY() + bar->getHeight(), window->getClientHeight());
  EXPECT_EQ(bar->getContent()->getWidth(), 300);
  EXPECT_EQ(bar->getContent()->getHeight(), 23);
}

TEST_F(StatusBarTest, FieldsStandLeftOfTheGripInTheOrderAdded) {
  StatusBar* bar = buildWindow();
  Label* first = s::gui::win::makeLabel(u"Ready", true, 100001);
  Label* second = s::gui::win::makeLabel(u"tarn", false, 100001);
  bar->add(first);
  bar->add(second);
  show();
  // The grip is the last child of the bar whose window class is the button class. Both spellings
  // are accepted because the class name can come back in either case.
  HWND grip = nullptr;
  for (HWND child : uisupport::childrenOf(bar->m_hWnd))
    if (uisupport::classOf(child) == u"BUTTON" || uisupport::classOf(child) == u"Button") grip = child;
  ASSERT_NE(grip, nullptr);
  RECT a, b, g;
  GetWindowRect(first->m_hWnd, &a);
  GetWindowRect(second->m_hWnd, &b);
  GetWindowRect(grip, &g);
  // This is a.right <= b.left written with less-than: the first field added ends at or before the
  // second begins.
  EXPECT_LT(a.right, b.left + 1);
  EXPECT_LE(b.right, g.left);
  // The grip is 12 pixels wide and sits flush with the bar's bottom-right corner. The fields end
  // at or before its left edge.
  EXPECT_EQ(g.right - g.left, 12);
  RECT barRect;
  GetWindowRect(bar->m_hWnd, &barRect);
  EXPECT_EQ(g.right, barRect.right);
  EXPECT_EQ(g.bottom, barRect.bottom);
}

TEST_F(StatusBarTest, HidingTheBarHidesItsContent) {
  StatusBar* bar = buildWindow();
  show();
  // The content's native handle must exist once the window is shown. Hiding and showing then go
  // through the bar alone.
  HWND content = s::gui::win::handleOf(bar->getContent());
  RECT r;
  GetWindowRect(content, &r);
  bar->setVisible(false, false);
  EXPECT_FALSE(bar->isShowing());
  EXPECT_FALSE(bar->getContent()->isShowing());
  // Hidden boxes are parked out of sight.
  EXPECT_EQ(bar->getContent()->getY(), 10000);
  bar->setVisible(true, false);
  EXPECT_TRUE(bar->getContent()->isShowing());
  // Showing the bar again brings its content back to y 0, the top of the bar.
  EXPECT_EQ(bar->getContent()->getY(), 0);
}

TEST_F(StatusBarTest, ThePaintBufferIsKeptUntilItIsMuchTooLarge) {
  StatusBar* bar = buildWindow();
  show();
  // Width changes at the drawer's constant height: 300 of 400 is 75 % of the area, 250 only 62.5 %.
  struct Case {
    int32_t width;
    int32_t allocations;
  };
  // The count is measured against the allocations after the first paint, whatever the earlier
  // layout made. Trace: 400 makes the first buffer. 300 keeps it because 75 % passes the 70 %
  // rule. 250 falls to 62.5 % and gets a new buffer. 400 is then wider than that buffer and needs
  // a second one.
  int32_t base = -1;
  for (const Case& c : {Case{400, 0}, Case{300, 0}, Case{250, 1}, Case{400, 2}}) {
    bar->setFixedWidth(c.width);
    window->layout();
    ASSERT_EQ(bar->getWidth(), c.width);
    // WM_PAINT is sent straight to the bar so painting, and with it any new buffer, happens before
    // the checks.
    SendMessageW(bar->m_hWnd, WM_PAINT, 0, 0);
    ASSERT_NE(bar->getPaintBuffer(), nullptr);
    if (base < 0) base = bar->getBufferAllocations();
    EXPECT_EQ(bar->getBufferAllocations() - base, c.allocations) << c.width;
    // The buffer may be wider than the bar. When it is kept at 300, the buffer still has the width
    // it was made with at 400.
    EXPECT_GE(bar->getPaintBufferWidth(), c.width);
  }
}

TEST_F(StatusBarTest, PressesOnTheFaceReachTheWindow) {
  StatusBar* bar = buildWindow();
  // Removing the content leaves nothing over the bar's face, so the hit test is answered by the
  // bar itself.
  bar->setContent(nullptr, nullptr);
  show();
  POINT p = at(bar, 40, 10);
  // HTTRANSPARENT tells the system to pass the hit test to the window underneath, here the window
  // that holds the bar.
  EXPECT_EQ(SendMessageW(bar->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT);
}

TEST_F(StatusBarTest, TheGripOfTheStandardBarResizesTheWindow) {
  // Resizing must be allowed before the bar is built for the grip to move the window.
  window->setResizable(true);
  StatusBar* bar = buildWindow();
  show();
  int32_t width = window->getWidth(), height = window->getHeight();
  RECT barRect;
  GetWindowRect(bar->m_hWnd, &barRect);
  // Five pixels in from the bar's bottom-right corner lies inside the 12-pixel grip.
  POINT grip{barRect.right - 5, barRect.bottom - 5};
  move(grip);
  down(grip);
  POINT to{grip.x + 30, grip.y + 20};
  move(to);
  // The window grows by exactly the distance dragged: 30 wider and 20 higher.
  ASSERT_TRUE(uisupport::waitFor([&] { return window->getWidth() == width + 30; }));
  EXPECT_EQ(window->getHeight(), height + 20);
  up(to);
  // After release, layout catches up and the bar spans the new client width again.
  ASSERT_TRUE(uisupport::waitFor([&] { return bar->getWidth() == window->getClientWidth(); }));
}

TEST_F(StatusBarTest, TheStandardBarWithAStatusTextAndALink) {
  // The client width is fixed before building so the picture has a known size.
  window->setClientWidth(230);
  StatusBar* bar = buildWindow();
  Box* textBox = s::gui::win::makeBox(100, 100, 0, 1, 0, 0, 0, 0, s::gui::IBox::kColumn);
  textBox->add(s::gui::win::makeLabel(u"Ready", true, 100001));
  Box* linkBox = s::gui::win::makeBox(-1, 100, 2, 1, 0, 0, 3, 0, s::gui::IBox::kColumn);
  Label* link = s::gui::win::makeLabel(u"tarn", false, 100001);
  linkBox->add(link);
  bar->add(textBox);
  bar->add(linkBox);
  link->setLink(true);
  // The link colour is set explicitly, so the stored picture depends on this value and not on the
  // font's default.
  link->getLinkFont()->setTextColour(51, 51, 51);
  show();
  // Pending layout and painting finish before the bar's pixels are read.
  settle();
  int w = 0, h = 0;
  std::vector<uint32_t> pixels = picture(bar, &w, &h);
  // The captured pixels are compared with the stored PNG of the same name.
  testsupport::expectLooksLike("lib/gui/win", "statusbar-ready-link.png", w, h, pixels);
}

TEST_F(StatusBarTest, AProgressBarKeepsItsRangeAndPositionForItsControl) {
  s::gui::win::ProgressBar* progress = s::gui::win::makeProgressBar();
  progress->setRange(10, 50);
  progress->setPosition(30);
  window->add(progress);
  // Without further settings a progress bar measures 100 by 16.
  EXPECT_EQ(progress->getWidth(), 100);
  EXPECT_EQ(progress->getHeight(), 16);
  EXPECT_EQ(uisupport::classOf(progress->m_hWnd), PROGRESS_CLASSW);
  EXPECT_EQ(SendMessageW(progress->m_hWnd, PBM_GETPOS, 0, 0), 30);
  // For PBM_GETRANGE, a wParam of TRUE returns the low limit and FALSE returns the high one.
  EXPECT_EQ(SendMessageW(progress->m_hWnd, PBM_GETRANGE, TRUE, 0), 10);
  EXPECT_EQ(SendMessageW(progress->m_hWnd, PBM_GETRANGE, FALSE, 0), 50);
  progress->setPosition(45);
  EXPECT_EQ(SendMessageW(progress->m_hWnd, PBM_GETPOS, 0, 0), 45);
}

}  // namespace
