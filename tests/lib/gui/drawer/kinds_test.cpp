// The drawer kinds that skins carry for controls this program does not show: scroll bars, check boxes,
// radio buttons, sliders, counters, list headers and rows, group boxes and tab boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DrawerCanvas.h"
#include "gui/drawer/checkbox/win/Thin.h"
#include "gui/drawer/combo/win/Thin.h"
#include "gui/drawer/counter/win/Basic.h"
#include "gui/drawer/groupbox/win/Basic.h"
#include "gui/drawer/groupbox/win/Thin.h"
#include "gui/drawer/listbox/win/Basic.h"
#include "gui/drawer/listbox/win/Thin.h"
#include "gui/drawer/listheader/win/Thin.h"
#include "gui/drawer/radiobutton/win/Thin.h"
#include "gui/drawer/scrollbar/win/Thin.h"
#include "gui/drawer/slider/win/Thin.h"
#include "gui/drawer/tabbox/win/Thin.h"
#include "gui/win/Font.h"

using drawer_test::DrawerCanvas;
namespace drawer = s::gui::drawer;

namespace {

using guitest::acquired;

// Shadows the header's sharpFont within this file, so every call gets size code -2 without an
// argument.
auto sharpFont() { return drawer_test::sharpFont(-2); }

}  // namespace

TEST(DrawerKinds, EachHasItsClassIdentifier) {
  struct Case {
    const char16_t* got;
    const char16_t* expected;
  } cases[] = {
      {acquired<drawer::scrollbar::win::Thin>()->getClassName(), u"s_gui_drawer_scrollbar_win_Thin"},
      {acquired<drawer::checkbox::win::Thin>()->getClassName(), u"s_gui_drawer_checkbox_win_Thin"},
      {acquired<drawer::radiobutton::win::Thin>()->getClassName(), u"s_gui_drawer_radiobutton_win_Thin"},
      {acquired<drawer::slider::win::Thin>()->getClassName(), u"s_gui_drawer_slider_win_Thin"},
      {acquired<drawer::counter::win::Basic>()->getClassName(), u"s_gui_drawer_counter_win_Basic"},
      {acquired<drawer::listheader::win::Thin>()->getClassName(), u"s_gui_drawer_listheader_win_Thin"},
      {acquired<drawer::listbox::win::Thin>()->getClassName(), u"s_gui_drawer_listbox_win_Thin"},
      {acquired<drawer::listbox::win::Basic>()->getClassName(), u"s_gui_drawer_listbox_win_Basic"},
      {acquired<drawer::combo::win::Thin>()->getClassName(), u"s_gui_drawer_combo_win_Thin"},
      {acquired<drawer::groupbox::win::Thin>()->getClassName(), u"s_gui_drawer_groupbox_win_Thin"},
      {acquired<drawer::groupbox::win::Basic>()->getClassName(), u"s_gui_drawer_groupbox_win_Basic"},
      {acquired<drawer::tabbox::win::Thin>()->getClassName(), u"s_gui_drawer_tabbox_win_Thin"},
  };
  // Each identifier is the kind's namespace path joined by underscores,
  // s_gui_drawer_<kind>_win_<variant>.
  for (const Case& c : cases) EXPECT_EQ(std::u16string(c.got), std::u16string(c.expected));
}

TEST(DrawerKinds, ScrollBarPlacesArrowsTrackAndThumb) {
  auto bar = acquired<drawer::scrollbar::win::Thin>();
  // The bar is 15 pixels thick, and the canvas matches it, so x 0 is the bar's left frame.
  EXPECT_EQ(bar->getWidth(), 15);
  bar->setFirstColour(0, 0, 0);
  bar->setSecondColour(200, 200, 200);
  DrawerCanvas canvas(15, 100);
  // Vertical, with 20 and 30 as the last two arguments. The thumb's frame starts at 15 + 20 = 35,
  // after the 15-pixel arrow. Being 30 long, its last frame row is 64, and track colour 200 grey
  // follows at 66.
  bar->paint(canvas.dc, 0, 0, 15, 100, true, 20, 30);
  EXPECT_EQ(canvas.at(0, 0), 0u) << "the first arrow's frame";
  EXPECT_EQ(canvas.at(7, 20), 0xC8C8C8u) << "track";
  EXPECT_EQ(canvas.at(0, 35), 0u) << "the thumb's frame from 15 + 20";
  EXPECT_EQ(canvas.at(7, 34), 0xC8C8C8u);
  EXPECT_EQ(canvas.at(0, 64), 0u);
  EXPECT_EQ(canvas.at(0, 66), 0xC8C8C8u);
}

TEST(DrawerKinds, TabBoxPaintsNothing) {
  auto tabs = acquired<drawer::tabbox::win::Thin>();
  DrawerCanvas canvas(20, 20, 0x123456);
  // The tab box draws nothing: all 400 pixels keep their background.
  tabs->paint(canvas.dc, 0, 0, 20, 20);
  EXPECT_EQ(canvas.count(0x123456), 400);
}

TEST(DrawerKinds, SliderThumbFollowsThePosition) {
  auto slider = acquired<drawer::slider::win::Thin>();
  DrawerCanvas canvas(108, 20);
  // The thumb is 8 pixels wide (x 50 to 57), leaving 108 - 8 = 100 pixels of travel, so position
  // 50 of 100 puts its left edge at 50, with track on both sides.
  slider->paint(canvas.dc, 0, 0, 108, 20, false, 50, 100, true);
  EXPECT_EQ(canvas.at(50, 10), 0x505050u) << "the thumb from 50 % of 100 pixels of travel";
  EXPECT_EQ(canvas.at(57, 10), 0x505050u);
  EXPECT_EQ(canvas.at(58, 10), 0x787878u) << "the track";
  EXPECT_EQ(canvas.at(49, 10), 0x787878u);
}

TEST(DrawerKinds, TheKindsLookRight) {
  auto font = sharpFont();
  // Every kind is painted into its own area of one 200 by 150 canvas and compared with a single
  // stored picture, so a change to any kind needs that picture redrawn.
  DrawerCanvas canvas(200, 150, 0xF0F0F0);
  auto bar = acquired<drawer::scrollbar::win::Thin>();
  // A vertical bar 15 wide and 100 high at the left, and a horizontal one 100 wide and 15 high
  // lower down.
  bar->paint(canvas.dc, 4, 4, 19, 104, true, 10, 25);
  bar->paint(canvas.dc, 24, 89, 124, 104, false, 40, 20);
  auto check = acquired<drawer::checkbox::win::Thin>();
  // The check box and radio button rows differ in their boolean flags, and the check boxes also in
  // the last number, so the picture holds more than one look of each.
  check->paint(canvas.dc, 24, 4, 120, 20, u"Keep on Top", font.get(), true, true, 0);
  check->paint(canvas.dc, 24, 22, 120, 38, u"Easy Drag", font.get(), false, true, 1);
  auto radio = acquired<drawer::radiobutton::win::Thin>();
  radio->paint(canvas.dc, 24, 40, 120, 56, u"English", font.get(), true, true, 0);
  radio->paint(canvas.dc, 24, 58, 120, 74, u"Deutsch", font.get(), false, false, 0);
  auto slider = acquired<drawer::slider::win::Thin>();
  slider->paint(canvas.dc, 130, 4, 196, 20, false, 30, 100, true);
  auto counter = acquired<drawer::counter::win::Basic>();
  counter->paint(canvas.dc, 130, 24, 196, 40, u"42", font.get());
  auto header = acquired<drawer::listheader::win::Thin>();
  // The separator is switched on so the picture covers it too.
  header->setSeparator(true);
  header->paint(canvas.dc, 130, 44, 196, 60, u"Name", font.get(), 0);
  auto rows = acquired<drawer::listbox::win::Thin>();
  rows->paint(canvas.dc, 130, 60, 196, 76, u"Folder", font.get(), false, 0, true, true);
  // The two rows differ in every flag and index, so both looks of a list row appear.
  rows->paint(canvas.dc, 130, 76, 196, 92, u"File", font.get(), true, 1, false, false);
  auto group = acquired<drawer::groupbox::win::Basic>();
  group->paint(canvas.dc, 4, 108, 96, 146, u"Options", font.get(), true);
  auto thinGroup = acquired<drawer::groupbox::win::Thin>();
  thinGroup->paint(canvas.dc, 100, 108, 196, 146, u"View", font.get(), true);
  auto combo = acquired<drawer::combo::win::Thin>();
  combo->paint(canvas.dc, 130, 94, 196, 106, u"White", font.get(), 1, true);
  canvas.expectLooksLike("drawer-kinds.png");
}
