// The text drawer: formats by font, the eight effects, measuring with and without effects, and styles
// that fill in only what the program left unset.
#include <gtest/gtest.h>

#include <memory>

#include "DrawerCanvas.h"
#include "gui/drawer/text/win/Basic.h"
#include "gui/win/Font.h"
#include "gui/win/FontSetting.h"

using drawer_test::DrawerCanvas;
using drawer_test::sharpFont;
using s::gui::drawer::text::win::Basic;
using s::gui::win::Font;

namespace {

using FontPtr = guitest::Held<Font>;
using DrawerPtr = guitest::Held<Basic>;

}  // namespace

// A fresh font gives 0x0820, and ellipsis adds 0x8000. Word wrap drops the 0x8000 bit and turns
// 0x0020 into 0x0010. Centring brings back 0x8820 and adds 0x0005, even though word wrap is still
// set.
TEST(TextDrawer, FormatFollowsTheFont) {
  DrawerPtr drawer(Basic::acquire());
  FontPtr font = sharpFont();
  EXPECT_EQ(drawer->formatFor(font.get()), 0x0820u);
  font->setEllipsis(true);
  EXPECT_EQ(drawer->formatFor(font.get()), 0x8820u);
  font->setWordWrap(true);
  EXPECT_EQ(drawer->formatFor(font.get()), 0x0810u);
  drawer->setCentred(true);
  EXPECT_EQ(drawer->formatFor(font.get()), 0x8825u);
}

// The same word is drawn plain and with effect 2. Every black pixel of the plain text stays black,
// and a blank pixel one right and one down turns 0xEEEEEE. With red text the shadow is 0x777777
// instead.
TEST(TextDrawer, ShadowIsLightUnderBlackTextAndGreyUnderColouredText) {
  DrawerPtr drawer(Basic::acquire());
  FontPtr font = sharpFont(2);
  DrawerCanvas plain(60, 24);
  drawer->paint(plain.dc, 2, 2, 58, 22, u"Shut", font.get());
  font->setEffect(2);
  DrawerCanvas shadowed(60, 24);
  drawer->paint(shadowed.dc, 2, 2, 58, 22, u"Shut", font.get());
  // A pixel counts as text when it is black on the plain canvas; more than 20 of them shows the
  // word was drawn at all.
  int text = 0;
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 59; ++x) {
      bool inked = plain.at(x, y) == 0;
      text += inked;
      if (inked) {
        EXPECT_EQ(shadowed.at(x, y), 0u) << "the text itself at (0, 0)";
        // Only diagonal neighbours that were blank are checked, since a neighbour that is itself
        // text would be drawn over its shadow.
        if (plain.at(x + 1, y + 1) != 0) {
          EXPECT_EQ(shadowed.at(x + 1, y + 1), 0xEEEEEEu);
        }
      }
    }
  EXPECT_GT(text, 20);
  font->setTextColour(255, 0, 0);
  DrawerCanvas red(60, 24);
  drawer->paint(red.dc, 2, 2, 58, 22, u"Shut", font.get());
  EXPECT_GT(red.count(0x777777), 5);
  EXPECT_GT(red.count(0xFF0000), 20);
}

// All eight effects are drawn in 18-pixel bands with three distinct colours, so the picture shows
// where each effect uses the second and third colours.
TEST(TextDrawer, EveryEffectLooksRight) {
  DrawerPtr drawer(Basic::acquire());
  FontPtr font = sharpFont(1);
  font->setTextColour(40, 80, 200);
  font->setColour2(255, 200, 0);
  font->setColour3(0, 200, 120);
  DrawerCanvas canvas(140, 8 * 18 + 4, 0xC0C0C0);
  for (int effect = 0; effect < 8; ++effect) {
    font->setEffect(effect);
    drawer->paint(canvas.dc, 4, 2 + effect * 18, 136, 20 + effect * 18, u"Hibernate 0-7", font.get());
  }
  canvas.expectLooksLike("text-effects.png");
}

// A rectangle with left equal to right and a null font each leave all 800 pixels of the 40 by 20
// canvas white.
TEST(TextDrawer, NothingForAnEmptyRectangleOrNoFont) {
  DrawerPtr drawer(Basic::acquire());
  FontPtr font = sharpFont();
  DrawerCanvas canvas(40, 20);
  drawer->paint(canvas.dc, 10, 0, 10, 20, u"Text", font.get());
  drawer->paint(canvas.dc, 0, 0, 40, 20, u"Text", nullptr);
  EXPECT_EQ(canvas.count(DrawerCanvas::kWhite), 800);
}

// Plain text gives the same minimum and preferred size. With ellipsis the minimum width falls to 1
// because the text may be cut. Effect 1 adds 2 to both widths and 1 to both heights. With word
// wrap the preferred height comes back as 0, and the minimum width is that of one word, equal to
// "Log" measured alone.
TEST(TextDrawer, MeasureGivesMinimumAndPreferredSizes) {
  DrawerPtr drawer(Basic::acquire());
  FontPtr font = sharpFont();
  int32_t minW, minH, prefW, prefH;
  drawer->measure(nullptr, u"Log off", font.get(), &minW, &minH, &prefW, &prefH);
  EXPECT_GT(prefW, 20);
  EXPECT_EQ(minW, prefW);
  EXPECT_EQ(minH, prefH);
  // The plain size is the base for every later case.
  const int32_t width = prefW, height = prefH;

  font->setEllipsis(true);
  drawer->measure(nullptr, u"Log off", font.get(), &minW, &minH, &prefW, &prefH);
  EXPECT_EQ(minW, 1);
  EXPECT_EQ(prefW, width);

  font->setEllipsis(false);
  font->setEffect(1);
  drawer->measure(nullptr, u"Log off", font.get(), &minW, &minH, &prefW, &prefH);
  EXPECT_EQ(minW, width + 2);
  EXPECT_EQ(prefW, width + 2);
  EXPECT_EQ(minH, height + 1);
  EXPECT_EQ(prefH, height + 1);

  font->setEffect(0);
  font->setWordWrap(true);
  int32_t wordW, wordH, ignored;
  drawer->measure(nullptr, u"Log", font.get(), &wordW, &wordH, &ignored, &ignored);
  drawer->measure(nullptr, u"Log off", font.get(), &minW, &minH, &prefW, &prefH);
  EXPECT_EQ(prefW, width);
  EXPECT_EQ(minH, height);
  EXPECT_EQ(prefH, 0);
  EXPECT_EQ(minW, wordW) << "each word on a line of its own";
}

// Over the plain size, effects 1, 3, 5 and 7 add 2 pixels of width, effect 2 adds 1, and effects 4
// and 6 add none. Every effect but 0 adds one pixel of height.
TEST(TextDrawer, MeasureInWidensForEffects) {
  DrawerPtr drawer(Basic::acquire());
  FontPtr font = sharpFont();
  int32_t w0, h0;
  drawer->measureIn(nullptr, 0, 0, 200, 50, u"Reboot", font.get(), &w0, &h0);
  struct Case {
    int effect, dw, dh;
  } cases[] = {{0, 0, 0}, {1, 2, 1}, {2, 1, 1}, {3, 2, 1}, {4, 0, 1}, {5, 2, 1}, {6, 0, 1}, {7, 2, 1}};
  for (const Case& c : cases) {
    font->setEffect(c.effect);
    int32_t w, h;
    drawer->measureIn(nullptr, 0, 0, 200, 50, u"Reboot", font.get(), &w, &h);
    EXPECT_EQ(w, w0 + c.dw) << c.effect;
    EXPECT_EQ(h, h0 + c.dh) << c.effect;
  }
  // Word-wrapped text in a narrow rectangle takes several lines.
  font->setEffect(0);
  font->setWordWrap(true);
  int32_t w, h;
  // A box 1 pixel wide puts each of the three words on its own line, so the height is at least
  // three plain lines.
  drawer->measureIn(nullptr, 0, 0, 1, 50, u"Stand by now", font.get(), &w, &h);
  EXPECT_GE(h, 3 * h0);
}

// The program's red text colour stays, and the unset second colour takes style 1's values 1, 2, 3.
// Size code 2 comes out as height -16 and is copied back into style 1, while size code -2 gives
// -11. The disabled and link fonts take their style colours, and the link is underlined.
TEST(TextDrawer, StylesFillInWhatTheProgramLeftUnset) {
  DrawerPtr drawer(Basic::acquire());
  FontPtr main(Font::acquire());
  main->setTextColour(200, 0, 0);
  main->setSizeCode(2);
  FontPtr disabled(Font::acquire());
  disabled->setSizeCode(-2);
  FontPtr link(Font::acquire());
  drawer->getStyle1()->setColour2(1, 2, 3);
  drawer->applyStyles(main.get(), disabled.get(), link.get(), nullptr, nullptr);
  EXPECT_EQ(main->getTextColour(), RGB(200, 0, 0)) << "the program's colour wins";
  EXPECT_EQ(main->getColour2(), RGB(1, 2, 3)) << "the unmarked colour comes from the style";
  EXPECT_EQ(main->getHeight(), -16) << "the style took the font's size code";
  EXPECT_EQ(drawer->getStyle1()->getSizeCode(), 2);
  EXPECT_EQ(disabled->getTextColour(), RGB(161, 161, 146));
  EXPECT_EQ(disabled->getHeight(), -11);
  EXPECT_EQ(link->getTextColour(), RGB(0, 170, 0));
  EXPECT_TRUE(link->isUnderline());

  // applyStyleSettings does the same for bare font settings: the fourth slot takes style 5, with
  // text colour 170, 170, 0 and underline.
  s::gui::win::FontSetting* hover = s::gui::win::FontSetting::acquire();
  drawer->applyStyleSettings(nullptr, nullptr, nullptr, hover, nullptr);
  EXPECT_EQ(hover->getTextColour(), RGB(170, 170, 0));
  EXPECT_TRUE(hover->isUnderline());
  hover->release();
  EXPECT_EQ(drawer->getStyle5()->getTextColour(), RGB(170, 170, 0));
}
