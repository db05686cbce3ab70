// A small window with nested boxes as the headless display presents it: each box paints its own
// background around its children, at the place its layout gave it. The picture is written to
// VESPER_SNAPSHOT_DIR (or the temporary folder) as gui-nested-boxes.png for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gui/win/Box.h"
#include "gui/win/Spacer.h"
#include "gui/win/Window.h"
#include "lib/gui/GuiTestSupport.h"
#include "platform/support/UiSupport.h"

namespace {

// A pixel of the window's client area as the display shows it.
COLORREF clientPixel(uisupport::HeadlessDisplay* display, HWND frame, int x, int y) {
  RECT outer;
  GetWindowRect(frame, &outer);
  POINT origin{0, 0};
  ClientToScreen(frame, &origin);
  return uisupport::presentedPixel(display, frame, origin.x - outer.left + x, origin.y - outer.top + y);
}

using s::gui::win::Box;
using s::gui::win::Spacer;
using s::gui::win::Window;

TEST(NestedBoxesPicture, EachBoxPaintsItsBackgroundWhereTheLayoutPutIt) {
  uisupport::HeadlessDisplay* display = uisupport::openHeadless();
  Window* window = Window::acquire();
  window->setClientEdge(false);
  window->setBounds(100, 100, 260, 160);

  Box* page = Box::acquire();  // column, insets 6, gap 4, grey
  page->fillParent();
  page->setInsets(6);
  page->setVerticalGap(4);
  page->setBackground(200, 200, 200, false);
  Box* header = Box::acquire();  // row of two boxes, red frame of 3 pixels
  header->setRowLayout();
  header->setFixedHeight(30, false);
  header->setPercentWidth(100, false);
  header->setInsets(3);
  header->setHorizontalGap(4);
  header->setBackground(200, 0, 0, false);
  Box* left = Box::acquire();
  left->setBackground(255, 255, 255, false);
  left->setPercentWidth(50, false);
  left->setPercentHeight(100, false);
  Box* right = Box::acquire();
  right->setBackground(0, 0, 200, false);
  right->setPercentWidth(40, false);
  right->setPercentHeight(100, false);
  header->add(left);
  header->add(right);
  Box* body = Box::acquire();  // takes the rest: green
  body->setBackground(0, 160, 0, false);
  body->fillParent();
  Spacer* gap = Spacer::acquire();
  gap->setVertical();
  gap->setFixedHeight(10);
  page->add(header);
  page->add(gap);
  page->add(body);
  window->add(page);
  window->show(true, false);

  HWND frame = window->m_hWnd;
  auto at = [&](int x, int y) { return clientPixel(display, frame, x, y); };
  int client = window->getClientWidth();
  EXPECT_EQ(page->getWidth(), client);
  EXPECT_EQ(header->getX(), 0);
  EXPECT_EQ(header->getWidth(), client - 12);
  EXPECT_EQ(at(2, 2), RGB(200, 200, 200));       // the page's inset
  EXPECT_EQ(at(6 + 1, 6 + 1), RGB(200, 0, 0));    // the header's own inset
  EXPECT_EQ(at(6 + 3 + 2, 6 + 3 + 2), RGB(255, 255, 255));
  int rightX = 6 + 3 + left->getWidth() + 4 + 2;
  EXPECT_EQ(at(rightX, 6 + 10), RGB(0, 0, 200));
  EXPECT_EQ(at(6 + 5, 6 + 30 + 4 + 10 + 4 + 5), RGB(0, 160, 0));
  EXPECT_EQ(body->getY(), 30 + 4 + 10 + 4);
  EXPECT_EQ(body->getY() + body->getHeight(), window->getClientHeight() - 12);

  const char* dir = std::getenv("VESPER_SNAPSHOT_DIR");
  std::string path = std::string(dir ? dir : "/tmp") + "/gui-nested-boxes.png";
  EXPECT_TRUE(display->writeWindowPng(reinterpret_cast<uint64_t>(frame), path));
  window->release();
}

// The frame paints around its children: a paint of the frame alone (as when it races a repaint of
// the whole tree, the children having painted first) leaves the children's pictures in place.
TEST(NestedBoxesPicture, AFramePaintedAloneLeavesItsChildrenPainted) {
  uisupport::HeadlessDisplay* display = uisupport::openHeadless();
  Window* window = Window::acquire();
  window->setClientEdge(false);
  window->setBounds(100, 100, 200, 120);
  Box* page = Box::acquire();
  page->fillParent();
  page->setBackground(255, 255, 255, false);
  window->add(page);
  window->show(true, false);

  HWND frame = window->m_hWnd;
  auto middle = [&] { return clientPixel(display, frame, 50, 40); };
  ASSERT_TRUE(uisupport::waitFor([&] { return middle() == RGB(255, 255, 255); }, 5000));

  RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
  EXPECT_EQ(middle(), RGB(255, 255, 255));
  window->release();
}

}  // namespace
