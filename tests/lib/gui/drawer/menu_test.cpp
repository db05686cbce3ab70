// The menu-bar drawer: entry rectangles from the captions, the highlighted entry, a last entry at the
// right edge or drawn as a link, and the single-entry bar.
#include <gtest/gtest.h>

#include <memory>

#include "DrawerCanvas.h"
#include "base/col/_array/ArrayS32.h"
#include "base/str/strarray/StrArray.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "gui/drawer/menu/win/Basic.h"
#include "gui/drawer/text/win/Basic.h"
#include "gui/win/Font.h"
#include "gui/win/FontSetting.h"

using drawer_test::DrawerCanvas;
using s::col::_array::ArrayS32;
using s::gui::drawer::menu::win::Basic;
using s::gui::win::Font;
using s::str::strarray::StrArray;
using s::str::strbuffer::StrBuffer;

namespace {

class MenuDrawer : public ::testing::Test {
 protected:
  void SetUp() override {
    drawer = Basic::acquire();
    captions = StrArray::acquire();
    rects = ArrayS32::acquire();
    font = Font::acquire();
    highlightFont = Font::acquire();
    font->setSmooth(false);
    highlightFont->setSmooth(false);
    // Both fonts are unsmoothed. Per StylesTakeTheFontsSizeCodes, applyStyleSettings then puts the
    // fonts' size code 0 into the drawer's styles and the system highlight text colour into the
    // highlight font.
    drawer->applyStyleSettings(font, highlightFont);
  }
  void TearDown() override {
    // Released in the reverse order of SetUp's acquires.
    highlightFont->release();
    font->release();
    rects->release();
    captions->release();
    drawer->release();
  }
  void add(const char16_t* text) { captions->add(StrBuffer::acquireText(text)); }
  // measure stores four int32 per entry (left, top, right, bottom), so entry i starts at index i *
  // 4.
  RECT rectAt(uint32_t i) const {
    return RECT{rects->get(i * 4), rects->get(i * 4 + 1), rects->get(i * 4 + 2), rects->get(i * 4 + 3)};
  }
  // Measured with the text drawer on no device context, in the same font, to give the caption
  // width to which each entry adds its padding.
  int32_t textWidth(const char16_t* text) {
    s::gui::drawer::text::win::Basic* measurer = s::gui::drawer::text::win::Basic::acquire();
    int32_t w = 0, h = 0;
    measurer->measure(nullptr, text, font, &w, &h, nullptr, nullptr);
    measurer->release();
    return w;
  }

  Basic* drawer = nullptr;
  StrArray* captions = nullptr;
  ArrayS32* rects = nullptr;
  Font* font = nullptr;
  Font* highlightFont = nullptr;
};

}  // namespace

TEST_F(MenuDrawer, StylesTakeTheFontsSizeCodes) {
  EXPECT_EQ(drawer->getItemStyle()->getSizeCode(), 0) << "the fonts' code replaced the styles' -2";
  EXPECT_EQ(font->getHeight(), -13);
  EXPECT_EQ(highlightFont->getTextColour(), GetSysColor(COLOR_HIGHLIGHTTEXT));
  Basic* fresh = Basic::acquire();
  // A fresh drawer keeps size code -2 with height -11, while a font at code 0 has height -13.
  EXPECT_EQ(fresh->getItemStyle()->getSizeCode(), -2);
  EXPECT_EQ(fresh->getItemStyle()->getHeight(), -11) << "8 points";
  EXPECT_EQ(fresh->getHighlightStyle()->getHeight(), -11);
  fresh->release();
}

TEST_F(MenuDrawer, MeasureLaysTheEntriesSideBySide) {
  add(u"View");
  add(u"Language");
  add(u"About");
  int32_t minW, minH, prefW, prefH;
  // With 6 and 3, each entry is its text width plus 12, twice the 6. Entries abut from x 0 and are
  // all minH high, and the bar's minimum and preferred widths are their sum.
  drawer->measure(captions, rects, font, &minW, &minH, &prefW, &prefH, 6, 3, false);
  ASSERT_EQ(rects->size(), 12u);
  int32_t x = 0;
  const char16_t* texts[] = {u"View", u"Language", u"About"};
  for (uint32_t i = 0; i < 3; ++i) {
    RECT r = rectAt(i);
    EXPECT_EQ(r.left, x);
    EXPECT_EQ(r.right - r.left, textWidth(texts[i]) + 12);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.bottom, minH);
    x = r.right;
  }
  EXPECT_EQ(prefW, x);
  EXPECT_EQ(minW, x);
  EXPECT_EQ(minH, prefH);
  EXPECT_GT(minH, 6 + 8);

  int32_t singleMinW, singleMinH, singlePrefW, singlePrefH;
  // The last argument true measures the single-entry form: 15 wider and 4 higher than the plain
  // bar.
  drawer->measure(captions, rects, font, &singleMinW, &singleMinH, &singlePrefW, &singlePrefH, 6, 3, true);
  EXPECT_EQ(singleMinW, minW + 15);
  EXPECT_EQ(singlePrefH, prefH + 4);
}

TEST_F(MenuDrawer, HighlightFillsOnlyWhenTheBarHasSeveralEntries) {
  add(u"View");
  int32_t w, h;
  drawer->measure(captions, rects, font, &w, &h, &w, &h, 6, 3, false);
  const uint32_t highlight = DrawerCanvas::pixelOf(GetSysColor(COLOR_HIGHLIGHT));
  DrawerCanvas one(100, h);
  // Index 0 on a bar with one entry gets no fill. With two entries, index 1's whole rectangle
  // takes the system highlight colour while the pixel before it stays white.
  drawer->paint(one.dc, 0, 0, 100, h, captions, rects, font, highlightFont, 6, 3, 0, false, false, false, false);
  EXPECT_EQ(one.count(highlight), 0);

  add(u"About");
  drawer->measure(captions, rects, font, &w, &h, &w, &h, 6, 3, false);
  DrawerCanvas two(100, h);
  drawer->paint(two.dc, 0, 0, 100, h, captions, rects, font, highlightFont, 6, 3, 1, false, false, false, false);
  RECT r = rectAt(1);
  EXPECT_EQ(two.at(r.left, 0), highlight);
  EXPECT_EQ(two.at(r.right - 1, h - 1), highlight);
  EXPECT_EQ(two.at(r.left - 1, 0), DrawerCanvas::kWhite);

  // With fill switched off, the same highlighted entry paints no highlight pixel.
  drawer->setFillHighlight(false);
  DrawerCanvas unfilled(100, h);
  drawer->paint(unfilled.dc, 0, 0, 100, h, captions, rects, font, highlightFont, 6, 3, 1, false, false, false,
                false);
  EXPECT_EQ(unfilled.count(highlight), 0);
}

TEST_F(MenuDrawer, LastEntryAtTheRightEdgeAsALink) {
  add(u"View");
  add(u"Home");
  int32_t w, h;
  drawer->measure(captions, rects, font, &w, &h, &w, &h, 4, 2, false);
  DrawerCanvas canvas(160, h);
  const COLORREF before = font->getTextColour();
  // The last two flags true place the final entry at the right edge as a link. Its 0x0000CC ink
  // must lie only in the rightmost entryWidth columns, and no highlight fill appears although it
  // is index 1.
  drawer->paint(canvas.dc, 0, 0, 160, h, captions, rects, font, highlightFont, 4, 2, 1, false, false, true, true);
  // The link's blue ink lies in the entry's width at the right edge, and nowhere else.
  const int32_t entryWidth = rectAt(1).right - rectAt(1).left;
  int blue = 0, misplaced = 0;
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < 160; ++x)
      if (canvas.at(x, y) == 0x0000CC) {
        ++blue;
        misplaced += x < 160 - entryWidth;
      }
  EXPECT_GT(blue, 10);
  EXPECT_EQ(misplaced, 0);
  EXPECT_EQ(canvas.count(DrawerCanvas::pixelOf(GetSysColor(COLOR_HIGHLIGHT))), 0) << "a link is never filled";
  // The font was lent for the link and is as it was.
  EXPECT_EQ(font->getTextColour(), before);
  EXPECT_FALSE(font->isUnderline());
  EXPECT_FALSE(font->getDescription().textColourSet);
  EXPECT_FALSE(font->getDescription().underlineSet);
  // Both the font's description and its native LOGFONT are checked, so the underline must be gone
  // from each.
  LOGFONTW native{};
  font->GetLogFont(&native);
  EXPECT_EQ(native.lfUnderline, 0);
}

TEST_F(MenuDrawer, TheMainWindowsBarLooksRight) {
  add(u"View");
  add(u"Language");
  add(u"About");
  add(u"tarn.example");
  int32_t w, h;
  drawer->measure(captions, rects, font, &w, &h, &w, &h, 6, 3, false);
  // Kept under 280 pixels, so the right-aligned last entry has room to stand apart on the 300-wide
  // canvas.
  ASSERT_LT(w, 280);
  DrawerCanvas canvas(300, h, 0xECE9D8);
  drawer->paint(canvas.dc, 0, 0, 300, h, captions, rects, font, highlightFont, 6, 3, 1, false, false, true, true);
  canvas.expectLooksLike("menu-bar.png");
}

TEST_F(MenuDrawer, SingleEntryBarIsPaintedByTheComboDrawer) {
  add(u"Theme");
  int32_t w, h;
  drawer->measure(captions, rects, font, &w, &h, &w, &h, 4, 2, true);
  DrawerCanvas canvas(w + 10, h);
  // With the fourteenth argument true, a single entry must change some pixels, while an empty
  // caption list paints nothing: all 800 pixels of 40 by 20 stay white.
  drawer->paint(canvas.dc, 0, 0, w + 10, h, captions, rects, font, highlightFont, 4, 2, 0, false, true, false,
                false);
  EXPECT_LT(canvas.count(DrawerCanvas::kWhite), (w + 10) * h);
  DrawerCanvas empty(40, 20);
  captions->clear();
  drawer->paint(empty.dc, 0, 0, 40, 20, captions, rects, font, highlightFont, 4, 2, 0, false, true, false, false);
  EXPECT_EQ(empty.count(DrawerCanvas::kWhite), 800);
}
