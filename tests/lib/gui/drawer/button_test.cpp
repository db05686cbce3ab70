// The thin button drawer: frames by state and checked flag, line colours, the caption area, glyphs
// (the close cross dot by dot) and colour swatches.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DrawerCanvas.h"
#include "gui/drawer/Glyphs.h"
#include "gui/drawer/button/win/Thin.h"
#include "gui/win/Font.h"
#include "gui/win/FontSetting.h"

using drawer_test::DrawerCanvas;
using s::gui::drawer::button::win::Thin;
using s::gui::win::Font;

namespace {

using FontPtr = guitest::Held<Font>;
using ButtonPtr = guitest::Held<Thin>;

uint32_t grey(int v) { return static_cast<uint32_t>(v) * 0x010101u; }

// Unsmoothed at size code -2, so every text pixel has exactly the text colour and can be counted.
FontPtr captionFont() { return drawer_test::sharpFont(-2); }

}  // namespace

// The top line's shade at (10, 0) shows the border type: unchecked buttons go flat, raised and
// sunken for states 0, 1 and 2, and checked ones swap the last two.
TEST(ButtonDrawer, FrameFollowsStateAndCheckedFlag) {
  // The top line shows the border type: flat x 1.05, raised x 1.15, sunken x 0.85 of grey 120.
  struct Case {
    int state;
    bool checked;
    uint32_t top;
  } cases[] = {
      {0, false, grey(126)}, {1, false, grey(138)}, {2, false, grey(102)},
      {0, true, grey(126)},  {1, true, grey(102)},  {2, true, grey(138)},  // checked: hot sinks, pressed rises
  };
  ButtonPtr drawer(Thin::acquire());
  drawer->setFrameStyle(0);
  for (const Case& c : cases) {
    DrawerCanvas canvas(20, 12);
    drawer->paint(canvas.dc, 0, 0, 20, 12, c.state, u"", true, nullptr, true, c.checked, 0);
    EXPECT_EQ(canvas.at(10, 0), c.top) << c.state << " " << c.checked;
    // A checked button's face is filled with grey 120, while an unchecked face is left as the
    // white canvas.
    EXPECT_EQ(canvas.at(10, 5), c.checked ? grey(120) : DrawerCanvas::kWhite) << "the face of a checked button";
  }
}

TEST(ButtonDrawer, LineColourByEnabledAndChecked) {
  ButtonPtr drawer(Thin::acquire());
  drawer->setFrameStyle(0);
  // With shading off, the top line reads the configured line colour exactly.
  drawer->setBorderShading(false);
  drawer->setNormalLineColour(10, 0, 0);
  drawer->setCheckedLineColour(0, 20, 0);
  drawer->setDisabledLineColour(0, 0, 30);
  drawer->setFaceColour(200, 200, 200);
  struct Case {
    bool enabled, checked;
    uint32_t line;
  } cases[] = {{true, false, 0x0A0000}, {true, true, 0x001400}, {false, false, 0x00001E}, {false, true, 0x00001E}};
  // Disabled wins over checked: both disabled cases expect the disabled blue 30 (0x1E), whatever
  // the checked flag is.
  for (const Case& c : cases) {
    DrawerCanvas canvas(30, 20);
    drawer->paint(canvas.dc, 0, 0, 30, 20, 0, u"#Stop", true, nullptr, c.enabled, c.checked, 0);
    // (15, 10) is the middle of the 30 by 20 button and lies on the #Stop glyph.
    EXPECT_EQ(canvas.at(15, 0), c.line);
    // An unchecked glyph takes the line colour; a checked one the font's text colour (no font: the line).
    EXPECT_EQ(canvas.at(15, 10), c.line) << c.enabled << c.checked;
  }
  EXPECT_EQ(drawer->getFaceGreen(), 200);
  EXPECT_EQ(drawer->getNormalRed(), 10);
  EXPECT_EQ(drawer->getDisabledBlue(), 30);
}

// With the eighth argument false, the last one picks the frame: 0 paints nothing (all 240 pixels
// stay white), 1 paints a frame open at the bottom, and a checked button with 1 starts its frame
// and face one row lower.
TEST(ButtonDrawer, WithoutFlagTheStyleChoosesTheFrame) {
  ButtonPtr drawer(Thin::acquire());
  drawer->setFrameStyle(0);
  DrawerCanvas none(20, 12);
  drawer->paint(none.dc, 0, 0, 20, 12, 0, u"", false, nullptr, true, false, 0);
  EXPECT_EQ(none.count(DrawerCanvas::kWhite), 240);
  DrawerCanvas open(20, 12);
  drawer->paint(open.dc, 0, 0, 20, 12, 0, u"", false, nullptr, true, false, 1);
  EXPECT_EQ(open.at(10, 0), grey(126));
  EXPECT_EQ(open.at(10, 11), DrawerCanvas::kWhite) << "open at the bottom";
  DrawerCanvas checked(20, 12);
  drawer->paint(checked.dc, 0, 0, 20, 12, 0, u"", false, nullptr, true, true, 1);
  EXPECT_EQ(checked.at(10, 0), DrawerCanvas::kWhite) << "the face starts one pixel lower";
  EXPECT_EQ(checked.at(10, 1), grey(126));
  EXPECT_EQ(checked.at(10, 5), grey(120));
}

TEST(ButtonDrawer, UnframedCaptionAreaGrowsByOnePixel) {
  ButtonPtr drawer(Thin::acquire());
  FontPtr font = captionFont();
  drawer->styleFonts(font.get(), nullptr);
  // A caption too long for the box shows how far the text may reach.
  const char16_t* text = u"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
  DrawerCanvas framed(40, 16), unframed(40, 16);
  drawer->paint(framed.dc, 0, 0, 40, 16, 0, text, false, font.get(), true, false, 1);
  drawer->paint(unframed.dc, 0, 0, 40, 16, 0, text, false, font.get(), true, false, 0);
  // Counts the pixels in column x that read 0, the black ink of the caption.
  auto inkColumns = [](const DrawerCanvas& c, int x) {
    int n = 0;
    for (int y = 0; y < c.height(); ++y) n += c.at(x, y) == 0;
    return n;
  };
  // The 30-letter caption overflows the 40-pixel box. With frame style 1, columns 1 and 38 hold no
  // ink, while with 0 ink reaches at least one of them, so the unframed text area reaches further
  // out.
  EXPECT_EQ(inkColumns(framed, 1), 0);
  EXPECT_EQ(inkColumns(framed, 38), 0);
  EXPECT_GT(inkColumns(unframed, 1) + inkColumns(unframed, 38), 0);
}

TEST(ButtonDrawer, CloseCrossOfTheVersionBox) {
  ButtonPtr drawer(Thin::acquire());
  DrawerCanvas canvas(50, 14);
  drawer->setFrameStyle(5);  // no frame: only the cross
  drawer->paint(canvas.dc, 0, 0, 50, 14, 0, u"#X", true, nullptr, true, false, 0);
  // The expected image is built by hand from 2 by 2 squares, seven along each diagonal: (21, 3) to
  // (27, 9) and (27, 3) to (21, 9). They meet in the square at (24, 6) around the middle of the 50
  // by 14 box.
  DrawerCanvas expected(50, 14);
  for (int i = 0; i < 7; ++i) {
    expected.dc->FillSolidRect(21 + i, 3 + i, 2, 2, RGB(120, 120, 120));
    expected.dc->FillSolidRect(27 - i, 3 + i, 2, 2, RGB(120, 120, 120));
  }
  // Whole images are compared, so a stray pixel outside the cross fails the test as surely as a
  // missing one.
  EXPECT_EQ(canvas.snapshot(), expected.snapshot());
  drawer->setFrameStyle(1);
  DrawerCanvas framed(50, 14);
  drawer->paint(framed.dc, 0, 0, 50, 14, 0, u"#X", true, nullptr, true, false, 0);
  framed.expectLooksLike("close-button.png");
}

TEST(ButtonDrawer, ColourSwatches) {
  ButtonPtr drawer(Thin::acquire());
  DrawerCanvas canvas(20, 14);
  drawer->setFrameStyle(5);
  drawer->paint(canvas.dc, 0, 0, 20, 14, 0, u"#Color-00ee0000", true, nullptr, true, false, 0);
  // Caption rectangle (2, 2, 18, 12): black from (3, 3), the colour from (4, 4).
  EXPECT_EQ(canvas.at(3, 3), 0u);
  EXPECT_EQ(canvas.at(16, 10), 0u);
  EXPECT_EQ(canvas.at(4, 4), 0x0000EEu);
  EXPECT_EQ(canvas.at(15, 9), 0x0000EEu);
  EXPECT_EQ(canvas.at(2, 2), DrawerCanvas::kWhite);
  struct Case {
    const char16_t* caption;
    bool glyph;
  } cases[] = {{u"#Color-00ee0000", true}, {u"#Color-00EE00zz", false}, {u"#Color-ee0000", false},
               {u"#Color-00ee00001", false}, {u"#Play", true}, {u"#Playing", false}, {u"#RightRight", true},
               {u"#Sleep", false}, {u"Play", false}, {u"#\u25A1", true}, {u"#\u2199", true}};
  // The colour form is accepted with eight hex digits and refused with six, nine or non-hex ones;
  // names must match whole (#Play but not #Playing), and a caption without # is no glyph. A
  // refused caption leaves all 280 pixels white.
  for (const Case& c : cases) {
    DrawerCanvas scratch(20, 14);
    // Narrows each UTF-16 unit to char to label a failing case.
    EXPECT_EQ(drawer->paintGlyph(scratch.dc, 2, 2, 18, 12, c.caption, 0, 0, 0), c.glyph)
        << std::string(c.caption, c.caption + std::char_traits<char16_t>::length(c.caption));
    if (!c.glyph) {
      EXPECT_EQ(scratch.count(DrawerCanvas::kWhite), 280);
    }
  }
}

// The #Play glyph paints more than 10 pixels of line grey 120 and no black, while #Sleep, not a
// glyph name, is printed as black text in the font.
TEST(ButtonDrawer, GlyphCaptionsShowNoTextAndOtherCaptionsDo) {
  ButtonPtr drawer(Thin::acquire());
  FontPtr font = captionFont();
  drawer->setFrameStyle(5);
  DrawerCanvas play(40, 20), word(40, 20);
  drawer->paint(play.dc, 0, 0, 40, 20, 0, u"#Play", true, font.get(), true, false, 0);
  drawer->paint(word.dc, 0, 0, 40, 20, 0, u"#Sleep", true, font.get(), true, false, 0);
  EXPECT_GT(play.count(grey(120)), 10);
  EXPECT_EQ(play.count(0), 0);
  EXPECT_GT(word.count(0), 10) << "painted as black text";
}

TEST(ButtonDrawer, StatesLookRight) {
  // Rows: unchecked, checked, disabled; columns: normal, hot, pressed; in the colours a "Classic LG"
  // skin gives: lines 17.17.17 (disabled 86.86.86), face 25.25.25, white captions, grey when disabled.
  ButtonPtr drawer(Thin::acquire());
  drawer->setNormalLineColour(17, 17, 17);
  drawer->setDisabledLineColour(86, 86, 86);
  drawer->setCheckedLineColour(17, 17, 17);
  drawer->setFaceColour(25, 25, 25);
  drawer->setCaptionOffset(true);
  drawer->getCaptionNormalStyle()->setTextColour(255, 255, 255);
  drawer->getCaptionDisabledStyle()->setTextColour(86, 86, 86);
  drawer->getCheckedStyle()->setTextColour(255, 255, 255);
  FontPtr normal = captionFont(), disabled = captionFont(), checked = captionFont();
  // The caption styles' text colours reach the fonts through styleFonts and styleCheckedFont, as
  // the check on the disabled font's colour shows.
  drawer->styleFonts(normal.get(), disabled.get());
  drawer->styleCheckedFont(checked.get());
  EXPECT_EQ(disabled->getTextColour(), RGB(86, 86, 86));
  Font* fonts[3] = {normal.get(), checked.get(), disabled.get()};
  DrawerCanvas canvas(3 * 52 + 4, 3 * 22 + 4, 0x747474);
  for (int row = 0; row < 3; ++row)
    for (int state = 0; state < 3; ++state) {
      int x = 2 + state * 52, y = 2 + row * 22;
      // The row picks the font and flags: row 2 is disabled, row 1 checked and row 0 neither,
      // while state runs 0, 1 and 2 across.
      drawer->paint(canvas.dc, x, y, x + 50, y + 20, state, u"Reboot", true, fonts[row], row != 2, row == 1, 0);
    }
  canvas.expectLooksLike("button-states.png");
}

TEST(Glyphs, EveryGlyphLooksRight) {
  const char16_t* names[] = {u"#_",        u"#Transform",  u"#.",          u"#X",         u"#\u25A1",
                             u"#\u2199",   u"#Play",       u"#Pause",      u"#Stop",      u"#Speaker",
                             u"#Mute",     u"#Right",      u"#RightRight", u"#Left",      u"#LeftLeft",
                             u"#Down",     u"#Up",         u"#ThumbLineV", u"#ThumbLineH", u"#Minus",
                             u"#Plus",     u"#PlusMinus",  u"#Check",      u"#Next",      u"#Prev",
                             u"#Resizer",  u"#TreeClosed", u"#TreeOpen",   u"#TurnRight", u"#TurnLeft",
                             u"#OnTop",    u"#FitWindow",  u"#FitToWindow", u"#Palm",     u"#KeepRatio",
                             u"#Color-00336699"};
  const int count = sizeof names / sizeof names[0];
  // 36 names in rows of 6 at a 22-pixel pitch; (count + 5) / 6 rounds up to 6 rows, giving a 134
  // by 134 canvas.
  DrawerCanvas canvas(6 * 22 + 2, ((count + 5) / 6) * 22 + 2);
  for (int i = 0; i < count; ++i) {
    int x = 2 + (i % 6) * 22, y = 2 + (i / 6) * 22;
    // The free paintGlyph must accept every name, so a dropped glyph fails here before the picture
    // comparison.
    EXPECT_TRUE(s::gui::drawer::paintGlyph(canvas.dc, x, y, x + 18, y + 18, names[i], RGB(0, 0, 0))) << i;
  }
  canvas.expectLooksLike("glyphs.png");
}
