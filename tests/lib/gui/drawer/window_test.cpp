// The thin window drawer: background and one-pixel outline, and the regions of its corner styles.
#include <gtest/gtest.h>

#include "DrawerCanvas.h"
#include "gui/drawer/window/win/Thin.h"

using drawer_test::DrawerCanvas;
using s::gui::drawer::window::win::Thin;

// On a 40 by 30 window the one-pixel frame covers 2 * 40 pixels for the top and bottom rows plus 2
// * 28 for the sides between them. The remaining 38 by 28 is background; 0x111111 and 0x747474 are
// 17 and 116 in each channel.
TEST(WindowDrawer, FillsAndOutlinesTheWindow) {
  Thin* drawer = Thin::acquire();
  // The colours of the "Classic LG" theme: background 116.116.116, frame 17.17.17.
  drawer->setBackgroundColour(116, 116, 116);
  drawer->setFrameColour(17, 17, 17);
  DrawerCanvas canvas(40, 30);
  drawer->paint(canvas.dc, 0, 0, 40, 30);
  EXPECT_EQ(canvas.count(0x111111), 2 * 40 + 2 * 28);
  EXPECT_EQ(canvas.count(0x747474), 38 * 28);
  EXPECT_EQ(canvas.at(0, 0), 0x111111u);
  EXPECT_EQ(canvas.at(39, 29), 0x111111u);
  EXPECT_EQ(canvas.at(1, 1), 0x747474u);
  canvas.expectLooksLike("window-outline.png");
  EXPECT_EQ(drawer->getBackgroundRed(), 116);
  EXPECT_EQ(drawer->getFrameBlue(), 17);
  drawer->release();
}

// Transparent mode leaves the canvas fill, and setting a background colour clears the transparent
// flag. A rectangle with left equal to right then paints nothing at all.
TEST(WindowDrawer, TransparentLeavesTheBackground) {
  Thin* drawer = Thin::acquire();
  drawer->setTransparent(true);
  DrawerCanvas canvas(10, 10, 0x123456);
  drawer->paint(canvas.dc, 0, 0, 10, 10);
  EXPECT_EQ(canvas.at(5, 5), 0x123456u);
  drawer->setBackgroundColour(1, 2, 3);
  EXPECT_FALSE(drawer->isTransparent());
  DrawerCanvas empty(10, 10, 0x123456);
  drawer->paint(empty.dc, 4, 4, 4, 9);
  EXPECT_EQ(empty.count(0x123456), 100);
  drawer->release();
}

// With these corner styles the outline bends inward, so (1, 1), (22, 1) and (2, 17) lie on the
// black frame rather than on the background.
TEST(WindowDrawer, RoundedCornersCloseTheOutline) {
  Thin* drawer = Thin::acquire();
  drawer->setBackgroundColour(255, 255, 255);
  drawer->setFrameColour(0, 0, 0);
  drawer->setTopCornerStyle(1);
  drawer->setBottomCornerStyle(2);
  DrawerCanvas canvas(24, 20);
  drawer->paint(canvas.dc, 0, 0, 24, 20);
  EXPECT_EQ(canvas.at(1, 1), 0u);
  EXPECT_EQ(canvas.at(22, 1), 0u);
  EXPECT_EQ(canvas.at(2, 17), 0u);
  canvas.expectLooksLike("window-corners.png");
  drawer->release();
}

// createRegion takes inclusive right and bottom edges: 0..99 by 0..49 gives a GetRgnBox of 100 by
// 50, whose right and bottom are exclusive. Top style 1 cuts both top corners but keeps the middle
// of the top edge. Bottom style 2 cuts deep enough to exclude (1, 48). Style 7 gives no region,
// and each region made is freed with DeleteObject.
TEST(WindowDrawer, RegionsFollowTheCornerStyles) {
  Thin* drawer = Thin::acquire();
  HRGN square = drawer->createRegion(0, 0, 99, 49);
  ASSERT_NE(square, nullptr);
  RECT box{};
  GetRgnBox(square, &box);
  EXPECT_EQ(box.right, 100);
  EXPECT_EQ(box.bottom, 50);
  EXPECT_TRUE(PtInRegion(square, 0, 0));
  DeleteObject(square);

  drawer->setTopCornerStyle(1);
  HRGN topRounded = drawer->createRegion(0, 0, 99, 49);
  ASSERT_NE(topRounded, nullptr);
  EXPECT_FALSE(PtInRegion(topRounded, 0, 0));
  EXPECT_FALSE(PtInRegion(topRounded, 99, 0));
  EXPECT_TRUE(PtInRegion(topRounded, 0, 49)) << "square bottom corners";
  EXPECT_TRUE(PtInRegion(topRounded, 99, 49));
  EXPECT_TRUE(PtInRegion(topRounded, 50, 0));
  DeleteObject(topRounded);

  drawer->setTopCornerStyle(0);
  drawer->setBottomCornerStyle(2);
  HRGN bottomRounded = drawer->createRegion(0, 0, 99, 49);
  ASSERT_NE(bottomRounded, nullptr);
  EXPECT_TRUE(PtInRegion(bottomRounded, 0, 0));
  EXPECT_FALSE(PtInRegion(bottomRounded, 0, 49));
  EXPECT_FALSE(PtInRegion(bottomRounded, 1, 48));
  DeleteObject(bottomRounded);

  drawer->setBottomCornerStyle(7);
  EXPECT_EQ(drawer->createRegion(0, 0, 99, 49), nullptr);
  drawer->release();
}
