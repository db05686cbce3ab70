// The shaded border and the border under a window's menu bar, pixel by pixel.
#include <gtest/gtest.h>

#include "DrawerCanvas.h"
#include "gui/drawer/border/win/Thin.h"
#include "gui/drawer/border/win/UnderWindowMenu.h"

using drawer_test::DrawerCanvas;
using s::gui::drawer::border::win::Thin;
using s::gui::drawer::border::win::UnderWindowMenu;

namespace {

// Multiplying by 0x010101 copies v into red, green and blue, so grey(120) is 0x787878, the
// 0xRRGGBB form that DrawerCanvas::at returns.
uint32_t grey(int v) { return static_cast<uint32_t>(v) * 0x010101u; }

}  // namespace

// Each case paints a kind 0 border in base grey 120 over (1, 1)-(11, 9) on a fresh white canvas
// and samples the middle of each side; type 3 expects white at the bottom, so that type paints no
// bottom line.
TEST(Border, ShadesFollowTheType) {
  // Grey 120: x 1.15 = 138, x 0.7 = 84, x 0.5 = 60, x 1.05 = 126, x 0.9 = 108, x 0.85 = 102.
  struct Case {
    int type;
    uint32_t top, right, bottom, left;
  } cases[] = {
      {0, grey(138), grey(84), grey(60), grey(126)},
      {1, grey(126), grey(108), grey(102), grey(120)},
      {2, grey(102), grey(120), grey(126), grey(108)},
      {3, grey(126), grey(108), DrawerCanvas::kWhite, grey(120)},
  };
  Thin* border = Thin::acquire();
  for (const Case& c : cases) {
    DrawerCanvas canvas(12, 10);
    // The right side is read at x 10 and the bottom at y 8, one inside the 11 and 9 passed, so the
    // right and bottom coordinates are exclusive.
    border->paint(canvas.dc, 1, 1, 11, 9, c.type, 0, 120, 120, 120);
    EXPECT_EQ(canvas.at(5, 1), c.top) << c.type;
    EXPECT_EQ(canvas.at(10, 5), c.right) << c.type;
    EXPECT_EQ(canvas.at(5, 8), c.bottom) << c.type;
    EXPECT_EQ(canvas.at(1, 5), c.left) << c.type;
    EXPECT_EQ(canvas.at(5, 5), DrawerCanvas::kWhite);
    EXPECT_EQ(canvas.at(0, 0), DrawerCanvas::kWhite);
  }
  border->release();
}

TEST(Border, ShadesAreCappedAndCanBeTurnedOff) {
  Thin* border = Thin::acquire();
  EXPECT_EQ(border->shade(RGB(250, 100, 0), 115), RGB(255, 115, 0));
  EXPECT_EQ(border->shade(RGB(100, 100, 100), 45), RGB(45, 45, 45));
  border->setShading(false);
  DrawerCanvas canvas(10, 10);
  border->paint(canvas.dc, 0, 0, 10, 10, 0, 0, 120, 120, 120);
  EXPECT_EQ(canvas.at(5, 0), grey(120));
  EXPECT_EQ(canvas.at(9, 5), grey(120));
  EXPECT_EQ(canvas.at(5, 9), grey(120));
  border->release();
  // The border released above had shading switched off; the next acquire must hand one out with
  // shading on again, so the setting does not carry over to the next user.
  Thin* fresh = Thin::acquire();
  EXPECT_TRUE(fresh->isShading()) << "a border from the pool shades again";
  fresh->release();
}

TEST(Border, ClippedCornersOfARaisedFrame) {
  Thin* border = Thin::acquire();
  DrawerCanvas canvas(10, 8);
  border->paint(canvas.dc, 0, 0, 10, 8, 0, 1, 100, 100, 100);
  // The lines stop one pixel short of each corner; the corner pixels are set as a raised frame has them.
  EXPECT_EQ(canvas.at(0, 0), DrawerCanvas::kWhite);
  EXPECT_EQ(canvas.at(9, 7), DrawerCanvas::kWhite);
  // The ends of a side differ from its middle: the top line is 115 (100 x 1.15) at x 1 and x 4 but
  // 105 at x 8, and the right side begins with 95 at y 1.
  EXPECT_EQ(canvas.at(1, 0), grey(115));
  EXPECT_EQ(canvas.at(0, 1), grey(115));
  EXPECT_EQ(canvas.at(8, 0), grey(105));
  EXPECT_EQ(canvas.at(9, 1), grey(95));
  EXPECT_EQ(canvas.at(9, 6), grey(50));
  EXPECT_EQ(canvas.at(8, 7), grey(45));
  EXPECT_EQ(canvas.at(1, 7), grey(70));
  EXPECT_EQ(canvas.at(0, 6), grey(85));
  EXPECT_EQ(canvas.at(4, 0), grey(115));
  border->release();
}

TEST(Border, UnknownTypesAndKindsAndEmptyRectanglesDrawNothing) {
  Thin* border = Thin::acquire();
  DrawerCanvas canvas(10, 10);
  // Type 4 and kind 3 lie past the ranges drawn in EveryTypeAndKindLooksRight, and the third
  // rectangle runs from x 5 to x 5, zero wide; none of the three calls may touch a pixel.
  border->paint(canvas.dc, 0, 0, 10, 10, 4, 0, 0, 0, 0);
  border->paint(canvas.dc, 0, 0, 10, 10, 0, 3, 0, 0, 0);
  border->paint(canvas.dc, 5, 0, 5, 10, 0, 0, 0, 0, 0);
  EXPECT_EQ(canvas.count(DrawerCanvas::kWhite), 100);
  border->release();
}

TEST(Border, EveryTypeAndKindLooksRight) {
  // Four types in rows, three kinds in columns, in the buttons' grey on white.
  Thin* border = Thin::acquire();
  // Cells are 14 by 10 at a pitch of 16 across and 12 down from a margin of 2: 3 x 16 + 4 = 52
  // wide, 4 x 12 + 5 = 53 high.
  DrawerCanvas canvas(3 * 16 + 4, 4 * 12 + 5);
  for (int type = 0; type < 4; ++type)
    for (int kind = 0; kind < 3; ++kind) {
      int x = 2 + kind * 16, y = 2 + type * 12;
      border->paint(canvas.dc, x, y, x + 14, y + 10, type, kind, 120, 120, 120);
    }
  // Compared with the stored picture in golden/, so a change to the shades or corners must come
  // with a redrawn picture.
  canvas.expectLooksLike("border-kinds.png");
  border->release();
}

TEST(UnderWindowMenu, EtchesTheTopTwoRowsAcrossTheWholeWidth) {
  UnderWindowMenu* border = UnderWindowMenu::acquire();
  // The canvas starts black, so row 2 still reading 0 shows that only the top two rows are painted
  // although the rectangle is 40 high.
  DrawerCanvas canvas(230, 40, 0x000000);
  border->paint(canvas.dc, 0, 0, 230, 40);
  for (int x = 0; x < 230; ++x) {
    ASSERT_EQ(canvas.at(x, 0), 0xACA899u) << x;
    ASSERT_EQ(canvas.at(x, 1), DrawerCanvas::kWhite) << x;
    ASSERT_EQ(canvas.at(x, 2), 0u) << x;
  }
  DrawerCanvas empty(10, 4, 0);
  // A zero-wide rectangle at x 3 leaves all 40 pixels black.
  border->paint(empty.dc, 3, 0, 3, 4);
  EXPECT_EQ(empty.count(0), 40);
  DrawerCanvas small(24, 6, 0xECE9D8);
  border->paint(small.dc, 0, 0, 24, 6);
  small.expectLooksLike("under-menu.png");
  border->release();
}
