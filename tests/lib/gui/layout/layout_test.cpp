// The row, column, flow and pile layouts of a box, with its gaps, insets and alignments, the sizing
// rules they rely on, spacers, and the shared managers. Boxes here have no native window: layouts
// work on the stored bounds alone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gui/layout/FlowH.h"
#include "gui/layout/Pile.h"
#include "gui/layout/Vertical.h"
#include "gui/win/Box.h"
#include "gui/win/Spacer.h"
#include "lib/gui/GuiTestSupport.h"

namespace {

using guitest::Probe;
using s::gui::win::Box;
using s::gui::win::Spacer;

// Minimum and preferred width and height of one probe, in the order the Probe constructor takes
// them.
struct Size {
  int32_t minW, minH, prefW, prefH;
};

// A detached box of the given client size holding probes of the given sizes.
class Fixture {
 public:
  // The vector owns the probes and only lends them to the box. The destructor body releases the
  // box while the vector still holds them, and the size is set after every probe has been added.
  Fixture(int32_t clientW, int32_t clientH, const std::vector<Size>& sizes) : box(Box::acquire()) {
    for (const Size& s : sizes) probes.push_back(std::make_unique<Probe>(s.minW, s.minH, s.prefW, s.prefH));
    for (auto& p : probes) box->add(p.get());
    box->setSize(clientW, clientH);
  }
  ~Fixture() { box->release(); }
  Probe& at(size_t i) { return *probes[i]; }
  // Aligns the box's children: 0 left or top (as it starts), 1 centre or middle, 2 right or bottom.
  void align(int32_t horizontal, int32_t vertical) {
    if (horizontal == 1) box->alignCenter();
    if (horizontal == 2) box->alignRight();
    if (vertical == 1) box->alignMiddle();
    if (vertical == 2) box->alignBottom();
  }

  std::vector<std::unique_ptr<Probe>> probes;
  Box* box;
};

struct Placed {
  int32_t x, y, w, h;
};

// Checks each probe's position and size; SCOPED_TRACE labels a failure with the probe's index.
void expectPlaced(Fixture& f, const std::vector<Placed>& expected) {
  ASSERT_EQ(f.probes.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.at(i).getX(), expected[i].x);
    EXPECT_EQ(f.at(i).getY(), expected[i].y);
    EXPECT_EQ(f.at(i).getWidth(), expected[i].w);
    EXPECT_EQ(f.at(i).getHeight(), expected[i].h);
  }
}

// A column or a row of children in a box: where they go, and the box's content sizes along the line.
struct LineCase {
  const char* name;
  int32_t clientW, clientH, gap, hAlign, vAlign;
  std::vector<Size> children;
  std::vector<Placed> placed;
  int32_t minAlong, prefAlong;
};

enum class Line { column, row };

// Column is the layout a box starts with, so only rows switch layout. The gap is set on the axis
// the line runs along.
void expectLaidOut(const LineCase& c, Line line) {
  SCOPED_TRACE(c.name);
  Fixture f(c.clientW, c.clientH, c.children);
  if (line == Line::row) {
    f.box->setRowLayout();
    f.box->setHorizontalGap(c.gap);
  } else {
    f.box->setVerticalGap(c.gap);
  }
  f.align(c.hAlign, c.vAlign);
  f.box->layout();
  expectPlaced(f, c.placed);
  if (line == Line::row) {
    EXPECT_EQ(f.box->getContentMinWidth(), c.minAlong);
    EXPECT_EQ(f.box->getContentPreferredWidth(), c.prefAlong);
  } else {
    EXPECT_EQ(f.box->getContentMinHeight(), c.minAlong);
    EXPECT_EQ(f.box->getContentPreferredHeight(), c.prefAlong);
  }
}

// First case: three children of minimum 20 and preferred 40 with gap 2 need 64 and want 124. The
// 100-pixel box gives 36 extra, 12 each, so they are 32 tall at 0, 34 and 68. At 200 each gets 40,
// and 76 free pixels place the block at 0, 38 or 76. With a box only 50 wide, centring uses the
// 80-wide child, so the 10-wide one sits at 35. In the last case 1 extra pixel shared three ways
// truncates to 0, and the lost pixel goes to the first child.
TEST(ColumnLayout, PlacesChildrenAsTabled) {
  const std::vector<LineCase> cases = {
      {"short box shares extra by ratio", 100, 100, 2, 0, 0, {{0, 20, 0, 40}, {0, 20, 0, 40}, {0, 20, 0, 40}},
       {{0, 0, 0, 32}, {0, 34, 0, 32}, {0, 68, 0, 32}}, 64, 124},
      {"room for all: preferred, top", 100, 200, 2, 0, 0, {{0, 20, 0, 40}, {0, 20, 0, 40}, {0, 20, 0, 40}},
       {{0, 0, 0, 40}, {0, 42, 0, 40}, {0, 84, 0, 40}}, 64, 124},
      {"room for all: middle", 100, 200, 2, 0, 1, {{0, 20, 0, 40}, {0, 20, 0, 40}, {0, 20, 0, 40}},
       {{0, 38, 0, 40}, {0, 80, 0, 40}, {0, 122, 0, 40}}, 64, 124},
      {"room for all: bottom", 100, 200, 2, 0, 2, {{0, 20, 0, 40}, {0, 20, 0, 40}, {0, 20, 0, 40}},
       {{0, 76, 0, 40}, {0, 118, 0, 40}, {0, 160, 0, 40}}, 64, 124},
      {"left, centre and right", 100, 10, 0, 1, 0, {{20, 5, 40, 5}, {100, 5, 100, 5}},
       {{30, 0, 40, 5}, {0, 5, 100, 5}}, 10, 10},
      {"right", 100, 10, 0, 2, 0, {{20, 5, 40, 5}}, {{60, 0, 40, 5}}, 5, 5},
      {"a child wider than the box widens the content", 50, 10, 0, 1, 0, {{80, 5, 80, 5}, {10, 5, 10, 5}},
       {{0, 0, 80, 5}, {35, 5, 10, 5}}, 10, 10},
      {"a last child of no height keeps no gap", 100, 0, 5, 0, 0, {{0, 20, 0, 20}, {0, 0, 0, 0}},
       {{0, 0, 0, 20}, {0, 25, 0, 0}}, 20, 20},
      {"a last child that grows keeps its gap inside the box", 100, 40, 4, 0, 0, {{0, 10, 0, 10}, {0, 0, 0, 50}},
       {{0, 0, 0, 10}, {0, 14, 0, 26}}, 10, 64},
      {"a child of no height in the middle takes no gap after it", 100, 0, 5, 0, 0,
       {{0, 10, 0, 10}, {0, 0, 0, 0}, {0, 10, 0, 10}}, {{0, 0, 0, 10}, {0, 15, 0, 0}, {0, 15, 0, 10}}, 25, 25},
      {"leftover after truncation goes to the first", 100, 31, 0, 0, 0, {{0, 10, 0, 20}, {0, 10, 0, 20}, {0, 10, 0, 20}},
       {{0, 0, 0, 11}, {0, 11, 0, 10}, {0, 21, 0, 10}}, 30, 60},
  };
  for (const LineCase& c : cases) expectLaidOut(c, Line::column);
}

// Two children of minimum 20 and preferred 50 with gap 4 need 44 and want 104. A 100-wide box
// gives 56 extra, 28 each, so they are 48 wide at 0 and 52. At 124 the 20 free pixels put the pair
// at 10 centred or 20 right-aligned. A child taller than the box stays at y 0 even when
// bottom-aligned.
TEST(RowLayout, PlacesChildrenAsTabled) {
  const std::vector<LineCase> cases = {
      {"short row shares by the single-precision ratio", 100, 10, 4, 0, 0, {{20, 10, 50, 10}, {20, 10, 50, 10}},
       {{0, 0, 48, 10}, {52, 0, 48, 10}}, 44, 104},
      {"leftover after truncation goes to the first", 31, 10, 0, 0, 0,
       {{10, 10, 20, 10}, {10, 10, 20, 10}, {10, 10, 20, 10}}, {{0, 0, 11, 10}, {11, 0, 10, 10}, {21, 0, 10, 10}}, 30, 60},
      {"a last child that grows keeps its gap inside the row", 40, 10, 4, 0, 0, {{10, 10, 10, 10}, {0, 10, 50, 10}},
       {{0, 0, 10, 10}, {14, 0, 26, 10}}, 10, 64},
      {"no extra: minimum widths", 44, 10, 4, 0, 0, {{20, 10, 50, 10}, {20, 10, 50, 10}},
       {{0, 0, 20, 10}, {24, 0, 20, 10}}, 44, 104},
      {"room: preferred, centred", 124, 10, 4, 1, 0, {{20, 10, 50, 10}, {20, 10, 50, 10}},
       {{10, 0, 50, 10}, {64, 0, 50, 10}}, 44, 104},
      {"room: right", 124, 10, 4, 2, 0, {{20, 10, 50, 10}, {20, 10, 50, 10}},
       {{20, 0, 50, 10}, {74, 0, 50, 10}}, 44, 104},
      {"heights: middle and bottom", 10, 40, 0, 0, 1, {{10, 10, 10, 20}}, {{0, 10, 10, 20}}, 10, 10},
      {"a child taller than the box", 10, 5, 0, 0, 2, {{10, 30, 10, 30}}, {{0, 0, 10, 30}}, 10, 10},
  };
  for (const LineCase& c : cases) expectLaidOut(c, Line::row);
}

// 60 + 5 + 30 = 95 fits in 100, but the next 5 + 30 would reach 130, so the third child wraps to y
// = 10 + 3. The minimum height is two rows and a gap, 23. The preferred width is the whole line
// unwrapped, 130.
TEST(FlowLayout, WrapsWhenTheNextChildDoesNotFit) {
  Fixture f(100, 100, {{60, 10, 60, 10}, {30, 10, 30, 10}, {30, 10, 30, 10}});
  f.box->setFlowLayout();
  f.box->setHorizontalGap(5);
  f.box->setVerticalGap(3);
  f.box->layout();
  expectPlaced(f, {{0, 0, 60, 10}, {65, 0, 30, 10}, {0, 13, 30, 10}});
  EXPECT_EQ(f.box->getContentMinHeight(), 23);
  EXPECT_EQ(f.box->getContentPreferredWidth(), 130);
}

// A 60-wide line in a 100-wide box starts at 40 when right-aligned and at 20 when centred.
TEST(FlowLayout, ARightAlignedLineShortOfTheWidthStartsAtTheFreeSpace) {
  Fixture f(100, 10, {{60, 10, 60, 10}});
  f.box->setFlowLayout();
  f.box->alignRight();
  f.box->layout();
  EXPECT_EQ(f.at(0).getX(), 40);
  f.box->alignCenter();
  f.box->layout();
  EXPECT_EQ(f.at(0).getX(), 20);
}

// The second child starts at 30, not 35: the hidden first child's width still counts, but the gap
// after it does not.
TEST(FlowLayout, ChildrenNotShowingTakeNoGap) {
  Fixture f(100, 10, {{30, 10, 30, 10}, {30, 10, 30, 10}});
  f.box->setFlowLayout();
  f.box->setHorizontalGap(5);
  f.at(0).forceShowing = false;
  f.box->layout();
  EXPECT_EQ(f.at(1).getX(), 30);
}

// Each showing child is placed alone in the whole area, so a 40 by 30 child centred and
// bottom-aligned in 100 by 100 lands at (30, 70). The hidden child is left at 0, 0 with no size.
TEST(PileLayout, PlacesEachShowingChildByTheAlignment) {
  Fixture f(100, 100, {{40, 30, 40, 30}, {10, 10, 10, 10}});
  f.box->setPileLayout();
  f.box->alignBottom();
  f.box->alignCenter();
  f.at(1).forceShowing = false;
  f.box->layout();
  expectPlaced(f, {{30, 70, 40, 30}, {0, 0, 0, 0}});
  EXPECT_EQ(f.box->getContentMinWidth(), 40);
}

// With no children the content is 0, but insets of 4 on each side still give a minimum width and a
// preferred height of 8.
TEST(BoxLayout, AnEmptyBoxReportsNoContent) {
  Fixture f(100, 100, {});
  f.box->setInsets(4);
  f.box->layout();
  EXPECT_EQ(f.box->getContentMinWidth(), 0);
  EXPECT_EQ(f.box->getMinWidth(), 8);
  EXPECT_EQ(f.box->getPreferredHeight(), 8);
}

// Insets of 10 on each side and 5 on top leave a 100 by 55 client area of the 120 by 60 box, and
// move the child's origin to (10, 5). The child is held to 100 wide despite preferring 200. The
// minimum height is its 10 plus the 5 inset, and setClientWidth adds the 20 of insets back.
TEST(BoxLayout, InsetsShrinkTheClientAreaAndOffsetTheChildren) {
  Fixture f(120, 60, {{0, 10, 200, 10}});
  f.box->setHorizontalInsets(10);
  f.box->setInsetTop(5);
  EXPECT_EQ(f.box->getClientWidth(), 100);
  EXPECT_EQ(f.box->getClientHeight(), 55);
  EXPECT_EQ(f.at(0).getOriginX(), 10);
  EXPECT_EQ(f.at(0).getOriginY(), 5);
  f.box->layout();
  EXPECT_EQ(f.at(0).getWidth(), 100);
  EXPECT_EQ(f.box->getMinHeight(), 15);
  f.box->setClientWidth(50);
  EXPECT_EQ(f.box->getWidth(), 70);
}

// The minimum width is the child's 50 until a floor of 200 raises it. A fixed width of 30 then
// wins over the floor, and the zero-minimum setting wins over both.
TEST(BoxLayout, MinimumWidthFloorAndFixedWidth) {
  Fixture f(10, 10, {{50, 5, 50, 5}});
  f.box->layout();
  EXPECT_EQ(f.box->getMinWidth(), 50);
  f.box->setMinWidthFloor(200);
  EXPECT_EQ(f.box->getMinWidth(), 200);
  f.box->setFixedWidth(30, false);
  EXPECT_EQ(f.box->getMinWidth(), 30);
  f.box->setZeroMinWidth(true);
  EXPECT_EQ(f.box->getMinWidth(), 0);
}

// The inner row of two children of minimum 30 and preferred 60, with gap 2 and inset 1, gives 1 +
// 30 + 2 + 30 + 1 = 64 and 124. The outer column stretches it to 100 wide and 20 + 2 = 22 high,
// leaving the children 98 less the gap. The outer content minimum height is 10 + 2.
TEST(BoxLayout, NestedBoxesReportTheirContentUpwards) {
  Box* outer = Box::acquire();
  Box* inner = Box::acquire();
  Probe a(30, 10, 60, 20), b(30, 10, 60, 20);
  inner->setRowLayout();
  inner->setHorizontalGap(2);
  inner->setInsets(1);
  inner->add(&a);
  inner->add(&b);
  outer->add(inner);
  outer->setSize(100, 100);
  inner->layout();
  outer->layout();
  EXPECT_EQ(inner->getMinWidth(), 64);
  EXPECT_EQ(inner->getPreferredWidth(), 124);
  EXPECT_EQ(inner->getWidth(), 100);
  EXPECT_EQ(inner->getHeight(), 22);
  EXPECT_EQ(a.getWidth() + b.getWidth() + 2, 98);
  EXPECT_EQ(outer->getContentMinHeight(), 12);
  outer->release();
}

// Half of 301 is 150.5, rounded to 151; fillParent then takes the parent's full height of 100.
TEST(BoxLayout, PercentSizesRoundToTheNearestPixel) {
  Box* outer = Box::acquire();
  Box* inner = Box::acquire();
  outer->add(inner);
  // Without native windows the child only learns its parent when attached by hand.
  inner->setParent(outer);
  outer->setSize(301, 100);
  inner->setPercentWidth(50, false);
  EXPECT_EQ(inner->getPreferredWidth(), 151);
  inner->fillParent();
  EXPECT_EQ(inner->getPreferredHeight(), 100);
  outer->release();
}

// The listener lays the box out again each time it hears kLaidOut. A count of 2 shows that the
// first pass starts one nested pass, whose own notification starts no third.
TEST(BoxLayout, ALayoutPassStartsAtMostOneNestedPass) {
  struct Again : s::gui::events::IEventListener {
    Box* box = nullptr;
    int heard = 0;
    int32_t onEvent(s::base::IObject*, int32_t type) override {
      if (type == s::gui::IBox::kLaidOut) {
        ++heard;
        box->layout();
      }
      return 0;
    }
  } again;
  Fixture f(10, 10, {{1, 1, 1, 1}});
  again.box = f.box;
  f.box->addLayoutListener(&again);
  f.box->layout();
  EXPECT_EQ(again.heard, 2);
}

// showOnly(1) shows only the second child, and an index past the three children hides them all.
TEST(BoxLayout, ShowOnlyBeyondTheChildrenHidesThemAll) {
  Fixture f(10, 10, {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
  f.box->showOnly(1);
  EXPECT_FALSE(f.at(0).isVisible());
  EXPECT_TRUE(f.at(1).isVisible());
  f.box->showOnly(5);
  for (auto& p : f.probes) EXPECT_FALSE(p->isVisible());
}

// showPage hides and locks the other pages and parks them at y = 3000. A locked page ignores
// setVisible(true) until showPage selects it again.
TEST(BoxLayout, ShowPageParksTheOtherPagesAndLocksHiddenBoxes) {
  Box* book = Box::acquire();
  Box* first = Box::acquire();
  Box* second = Box::acquire();
  book->add(first);
  book->add(second);
  book->showPage(1);
  EXPECT_TRUE(first->isVisibilityLocked());
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(first->getOriginY(), 3000);
  EXPECT_TRUE(second->isVisible());
  EXPECT_EQ(second->getOriginY(), 0);
  first->setVisible(true, false);
  EXPECT_FALSE(first->isVisible());
  book->showPage(0);
  EXPECT_TRUE(first->isVisible());
  book->release();
}

// A preferred size of 300 by 40 fits in 500 by 500, while 50 by 10 is raised to the minimum 100 by
// 20. Fifty percent of the 301-wide parent gives 150. A fixed width sets both minimum and
// preferred, and -1 clears it. Centring 400 by 10 in 301 by 50 gives x 0, not negative, and y (50
// - 10) / 2 = 20.
TEST(SizingRules, PlainComponents) {
  Box* parent = Box::acquire();
  Probe p(100, 20, 300, 40);
  parent->add(&p);
  p.setParent(parent);
  parent->setSize(301, 50);
  p.setSizeWithin(500, 500);
  EXPECT_EQ(p.getWidth(), 300);
  EXPECT_EQ(p.getHeight(), 40);
  p.setSizeWithin(50, 10);
  EXPECT_EQ(p.getWidth(), 100);
  EXPECT_EQ(p.getHeight(), 20);
  p.setPercentSize(50, -1);
  EXPECT_EQ(p.getPreferredWidth(), 150);
  p.setFixedSize(7, -1);
  EXPECT_EQ(p.getPreferredWidth(), 7);
  EXPECT_EQ(p.getMinWidth(), 7);
  p.setFixedSize(-1, -1);
  p.setSize(400, 10);
  p.centerInParent();
  EXPECT_EQ(p.getX(), 0);
  EXPECT_EQ(p.getY(), 20);
  parent->release();
}

// In a row, a vertical spacer takes no width, only its fixed height of 10.
TEST(SpacerLayout, AVerticalSpacerInARowTakesNoWidth) {
  Box* row = Box::acquire();
  Spacer* spacer = Spacer::acquire();
  spacer->setVertical();
  spacer->setFixedHeight(10);
  row->setRowLayout();
  row->add(spacer);
  spacer->setParent(row);
  row->setSize(100, 50);
  row->layout();
  EXPECT_EQ(spacer->getWidth(), 0);
  EXPECT_EQ(spacer->getHeight(), 10);
  row->release();
}

// setHorizontal swaps the fixed sizes, turning 8 wide by 3 high into 3 by 8. A spacer acquired
// after a release starts again with minimums of 1 by 1.
TEST(SpacerLayout, SetHorizontalAlwaysExchangesTheSettings) {
  Spacer* spacer = Spacer::acquire();
  spacer->setFixedWidth(8);
  spacer->setFixedHeight(3);
  spacer->setHorizontal();
  EXPECT_FALSE(spacer->isVertical());
  EXPECT_EQ(spacer->getMinWidth(), 3);
  EXPECT_EQ(spacer->getMinHeight(), 8);
  spacer->release();
  Spacer* fresh = Spacer::acquire();
  EXPECT_EQ(fresh->getMinWidth(), 1);
  EXPECT_EQ(fresh->getMinHeight(), 1);
  fresh->release();
}

// The shared Vertical, FlowH and Pile managers ignore the box's centring and its 7-pixel gap. They
// stack the children at 0 and 10, set them side by side at 0 and 10, or pile them at the origin,
// and Vertical reports a content minimum height of 0. shared() gives the same object each time,
// and a null manager leaves FlowH in place.
TEST(SharedManagers, RunTheirAlgorithmWithoutAlignmentOrGaps) {
  Fixture f(100, 100, {{10, 10, 10, 10}, {10, 10, 10, 10}});
  f.box->alignCenter();
  f.box->setVerticalGap(7);
  f.box->setLayoutManager(s::gui::layout::Vertical::shared());
  f.box->layout();
  expectPlaced(f, {{0, 0, 10, 10}, {0, 10, 10, 10}});
  EXPECT_EQ(f.box->getContentMinHeight(), 0);
  f.box->setLayoutManager(s::gui::layout::FlowH::shared());
  f.box->layout();
  expectPlaced(f, {{0, 0, 10, 10}, {10, 0, 10, 10}});
  f.box->setLayoutManager(s::gui::layout::Pile::shared());
  f.box->layout();
  expectPlaced(f, {{0, 0, 10, 10}, {0, 0, 10, 10}});
  EXPECT_EQ(s::gui::layout::Vertical::shared(), s::gui::layout::Vertical::shared());
  EXPECT_EQ(s::gui::layout::Vertical::shared()->getClassName(), s::gui::classid::Vertical);
  f.box->setLayoutManager(nullptr);
  EXPECT_EQ(f.box->getLayoutManager(), s::gui::layout::FlowH::shared());
}

}  // namespace
