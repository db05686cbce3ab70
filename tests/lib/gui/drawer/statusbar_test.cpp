// Status-bar drawers: the classic gradient face with its shaded corners, the size grip, and the
// heights the bar asks for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "DrawerCanvas.h"
#include "gui/drawer/statusbar/win/Basic.h"
#include "gui/drawer/statusbar/win/Thin.h"

using drawer_test::DrawerCanvas;
using s::gui::drawer::statusbar::win::Basic;
using s::gui::drawer::statusbar::win::BasicResizer;

namespace {

// Reads VESPER_WINVER as a whole number: 6 or more means visual styles are on, and an unset
// variable means the classic look. "6.1" reads as 6 because atoi stops at the dot.
bool onVisualStyles() {
  const char* version = std::getenv("VESPER_WINVER");
  return version && std::atoi(version) >= 6;
}

}  // namespace

// Basic asks for 23 pixels of height and Thin for 13. The thin bar paints no face even after a
// colour is set, so all 20 * 13 = 260 pixels keep the canvas fill.
TEST(StatusBarDrawer, ReportsItsHeight) {
  Basic* basic = Basic::acquire();
  s::gui::drawer::statusbar::win::Thin* thin = s::gui::drawer::statusbar::win::Thin::acquire();
  EXPECT_EQ(basic->getHeight(), 23);
  EXPECT_EQ(thin->getHeight(), 13);
  thin->setColour(1, 2, 3);
  DrawerCanvas canvas(20, 13, 0x224466);
  thin->paint(canvas.dc, 0, 0, 20, 13);
  EXPECT_EQ(canvas.count(0x224466), 20 * 13) << "the skin's bar paints no face";
  thin->release();
  basic->release();
}

// Gradient and grip both start off, so a plain paint leaves every pixel of the fill.
TEST(StatusBarDrawer, WithoutGradientOrGripPaintsNothing) {
  Basic* basic = Basic::acquire();
  DrawerCanvas canvas(40, 23, 0x224466);
  basic->paint(canvas.dc, 0, 0, 40, 23);
  EXPECT_EQ(canvas.count(0x224466), 40 * 23);
  basic->release();
}

// Only the classic face is checked, so the test is skipped whenever visual styles are reported.
TEST(StatusBarDrawer, GradientFaceRowByRow) {
  if (onVisualStyles()) GTEST_SKIP() << "the classic face only";
  Basic* basic = Basic::acquire();
  basic->setGradient(true);
  DrawerCanvas canvas(60, 23, 0);
  basic->paint(canvas.dc, 0, 0, 60, 23);
  struct Row {
    int y;
    uint32_t colour;
  } rows[] = {{0, 0x959385}, {1, 0xBFBDB0}, {2, 0xD7D4C5}, {3, 0xE8E5D4}, {4, 0xEEEBD9}, {5, 0xECE9D8},
              {13, 0xECE9D8}, {14, 0xEBE8D4}, {16, 0xEBE8D4}, {17, 0xEAE6D3}, {18, 0xE7E4D1}, {19, 0xE3E1CD},
              {20, 0xDDDBC7}, {21, 0xD9D6C0}, {22, 0xDFDCCA}};
  // Colours are sampled in the middle column, away from the shaded corners. Rows 5 to 13 and rows
  // 14 to 16 are flat bands, so only their ends are checked.
  for (const Row& r : rows) EXPECT_EQ(canvas.at(30, r.y), r.colour) << "row " << r.y;
  // The shaded top corners, the same on both sides.
  struct Corner {
    int x;
    uint32_t row0, row1;
  } corners[] = {{0, 0xA6A495, 0xE3E4DF}, {1, 0x9E9B8D, 0xDEDFDA}, {2, 0x9A978A, 0xDBDCD9}, {4, 0x9A978A, 0xDBDCD9},
                 {5, 0x979588, 0xD9DAD7}, {6, 0x969386, 0xD8D9D6}, {7, 0x959385, 0xBFBDB0}};
  // Each corner pixel is checked at x and at its mirror 59 - x on the 60-pixel-wide canvas. At
  // column 7 the colours already match the middle of rows 0 and 1.
  for (const Corner& c : corners) {
    EXPECT_EQ(canvas.at(c.x, 0), c.row0) << c.x;
    EXPECT_EQ(canvas.at(59 - c.x, 0), c.row0) << c.x;
    EXPECT_EQ(canvas.at(c.x, 1), c.row1) << c.x;
    EXPECT_EQ(canvas.at(59 - c.x, 1), c.row1) << c.x;
  }
  canvas.expectLooksLike("statusbar-gradient.png");
  basic->release();
}

// Six dots form a triangle at the bottom right, given as offsets from the right and bottom edges.
// Each dot is a 2 by 2 white square under a 2 by 2 shade square one pixel up and left. The shade
// covers one white pixel, leaving 3 white and 4 shade pixels per dot: 18 and 24 in all.
TEST(StatusBarDrawer, SizeGripDotsAndTheirShade) {
  Basic* basic = Basic::acquire();
  basic->setShowGrip(true);
  DrawerCanvas canvas(30, 23, 0xECE9D8);
  basic->paint(canvas.dc, 0, 0, 30, 23);
  const uint32_t shade = 0xB8B5A1, white = 0xFFFFFF;
  int dots[6][2] = {{3, 11}, {3, 7}, {7, 7}, {3, 3}, {7, 3}, {11, 3}};
  for (auto& d : dots) {
    // For the offset (3, 11) this gives x = 27 and y = 12.
    int x = 30 - d[0], y = 23 - d[1];
    EXPECT_EQ(canvas.at(x - 1, y - 1), shade);
    EXPECT_EQ(canvas.at(x, y), shade) << "the shade covers the white dot's top-left pixel";
    EXPECT_EQ(canvas.at(x + 1, y), white);
    EXPECT_EQ(canvas.at(x, y + 1), white);
    EXPECT_EQ(canvas.at(x + 1, y + 1), white);
  }
  EXPECT_EQ(canvas.count(white), 18);
  EXPECT_EQ(canvas.count(shade), 24);
  canvas.expectLooksLike("size-grip.png");
  basic->release();
}

// With visual styles the gradient is not painted, so the top middle pixel keeps the fill, but the
// grip's 18 white pixels still are.
TEST(StatusBarDrawer, WithVisualStylesOnlyTheGripIsDrawn) {
  if (!onVisualStyles()) GTEST_SKIP() << "run with VESPER_WINVER=6.1";
  Basic* basic = Basic::acquire();
  basic->setGradient(true);
  basic->setShowGrip(true);
  DrawerCanvas canvas(30, 23, 0x224466);
  basic->paint(canvas.dc, 0, 0, 30, 23);
  EXPECT_EQ(canvas.at(15, 0), 0x224466u);
  EXPECT_EQ(canvas.count(0xFFFFFF), 18);
  basic->release();
}
