// Font descriptions: defaults, size codes, the marks of explicitly set attributes, and merging in
// which what the program set always wins.
#include "gui/win/FontSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/win/Font.h"
#include "lib/gui/GuiTestSupport.h"

using s::gui::win::Font;
using s::gui::win::FontSetting;

namespace {

using SettingPtr = guitest::Held<FontSetting>;
using FontPtr = guitest::Held<Font>;

// Each call acquires a new setting, and the Held wrapper owns it for the rest of the test.
SettingPtr setting() { return SettingPtr(FontSetting::acquire()); }

}  // namespace

TEST(FontSetting, StartsWithTheDefaults) {
  SettingPtr s = setting();
  EXPECT_EQ(std::u16string(s->getClassName()), u"s_gui_win_FontSetting");
  // The pointer reads the setting's own logical font, so every field below is the untouched
  // default. A height of -13 is 10 points at 96 dots per inch (10 x 96 / 72 = 13.33, rounded), and
  // the minus sign asks for character height rather than cell height.
  const LOGFONTW* lf = s->getLogFont();
  EXPECT_EQ(lf->lfHeight, -13);
  EXPECT_EQ(lf->lfWidth, 0);
  EXPECT_EQ(lf->lfEscapement, 0);
  EXPECT_EQ(lf->lfOrientation, 0);
  EXPECT_EQ(lf->lfWeight, 400);
  EXPECT_EQ(lf->lfItalic | lf->lfUnderline | lf->lfStrikeOut, 0);
  EXPECT_EQ(lf->lfCharSet, 1);
  EXPECT_EQ(lf->lfOutPrecision, 1);
  EXPECT_EQ(lf->lfClipPrecision, 2);
  EXPECT_EQ(lf->lfQuality, 5);
  EXPECT_EQ(lf->lfPitchAndFamily, 2);
  EXPECT_EQ(std::u16string(s->getFaceName()), u"MS Shell Dlg 2");
  EXPECT_EQ(s->getTextColour(), 0u);
  EXPECT_EQ(s->getColour2(), 0xEEEEEEu);
  EXPECT_EQ(s->getColour3(), 0xEEEEEEu);
  EXPECT_FALSE(s->isWordWrap());
  EXPECT_FALSE(s->isEllipsis());
  EXPECT_EQ(s->getSizeCode(), 0);
  EXPECT_EQ(s->getEffect(), 0);
  // Every attribute above is at its default, yet no mark is set: a value counts as set only once a
  // setter has been called.
  EXPECT_FALSE(s->isAnySet());
  EXPECT_TRUE(s->isSmooth());
  EXPECT_FALSE(s->isBold());
}

TEST(FontSetting, SizeCodesGiveSizeAndWeight) {
  // Heights are those of screen fonts at 96 dots per inch: points x 96 / 72, rounded.
  struct Case {
    int32_t code;
    int32_t height;
    int32_t weight;
  } cases[] = {
      {0, -13, 400},       // 10 points
      {-1, -12, 400},      // 9
      {-2, -11, 400},      // 8
      {2, -16, 400},       // 12
      {105, -25, 700},     // 19 points bold
      {-103, -15, 700},    // 11 points bold
      {100, -19, 700},     // 14 points bold
      {100001, -11, 400},  // 8 points
  };
  // Each case starts from a fresh setting, so no size from an earlier case carries over. Heights
  // follow the formula in the comment above: 19 points gives 25.33, so -25; 11 gives 14.67, so
  // -15; 14 gives 18.67, so -19; 8 gives 10.67, so -11.
  for (const Case& c : cases) {
    SettingPtr s = setting();
    s->setWeight(900);  // a weight set directly is not protected from a size code
    s->setSizeCode(c.code);
    EXPECT_EQ(s->getSizeCode(), c.code);
    EXPECT_EQ(s->getHeight(), c.height) << c.code;
    EXPECT_EQ(s->getWeight(), c.weight) << c.code;
  }
}

TEST(FontSetting, SizeCodesLeaveWhatTheProgramSet) {
  // setPointSize(12) marks the size, so code 105 changes only the weight. The height stays at -16
  // (12 x 96 / 72) and the font turns bold.
  SettingPtr sized = setting();
  sized->setPointSize(12);
  EXPECT_EQ(sized->getHeight(), -16);
  sized->setSizeCode(105);
  EXPECT_EQ(sized->getHeight(), -16) << "still 12 points";
  EXPECT_TRUE(sized->isBold());

  // Here bold is marked, so the weight stays 400, while the size, which was not set, follows the
  // code to -25.
  SettingPtr normal = setting();
  normal->setBold(false);
  normal->setSizeCode(105);
  EXPECT_EQ(normal->getWeight(), 400);
  EXPECT_EQ(normal->getHeight(), -25);

  // Code 5000 is stored as given, but it changes neither the marked height nor the marked bold
  // weight.
  SettingPtr other = setting();
  other->setBold(true);
  other->setHeight(-30);
  other->setSizeCode(5000);
  EXPECT_EQ(other->getSizeCode(), 5000);
  EXPECT_EQ(other->getHeight(), -30);
  EXPECT_EQ(other->getWeight(), 700);
  // Code -100001 leaves the default height of -13, and because size codes set no mark, isAnySet
  // stays false.
  SettingPtr plain = setting();
  plain->setSizeCode(-100001);
  EXPECT_EQ(plain->getHeight(), -13);
  EXPECT_FALSE(plain->isAnySet()) << "size codes set no mark";
}

TEST(FontSetting, SettersMarkTheirAttribute) {
  using Set = void (*)(FontSetting*);
  struct Case {
    const char* name;
    Set set;
    bool marks;
  } cases[] = {
      {"face", [](FontSetting* s) { s->setFaceName(u"DejaVu Sans"); }, true},
      {"text colour", [](FontSetting* s) { s->setTextColour(1, 2, 3); }, true},
      {"colour2", [](FontSetting* s) { s->setColour2(1, 2, 3); }, true},
      {"colour3", [](FontSetting* s) { s->setColour3(1, 2, 3); }, true},
      {"point size", [](FontSetting* s) { s->setPointSize(9); }, true},
      {"height", [](FontSetting* s) { s->setHeight(-13); }, true},
      {"width", [](FontSetting* s) { s->setWidth(0); }, true},
      {"bold", [](FontSetting* s) { s->setBold(false); }, true},
      {"italic", [](FontSetting* s) { s->setItalic(false); }, true},
      {"underline", [](FontSetting* s) { s->setUnderline(false); }, true},
      {"strike-out", [](FontSetting* s) { s->setStrikeOut(false); }, true},
      {"weight", [](FontSetting* s) { s->setWeight(400); }, true},
      {"smoothing", [](FontSetting* s) { s->setSmooth(true); }, true},
      {"word wrap", [](FontSetting* s) { s->setWordWrap(true); }, false},
      {"ellipsis", [](FontSetting* s) { s->setEllipsis(true); }, false},
      {"effect", [](FontSetting* s) { s->setEffect(3); }, false},
      {"size code", [](FontSetting* s) { s->setSizeCode(2); }, false},
  };
  // Several setters here pass the default value itself (height -13, width 0, bold false, weight
  // 400, smoothing true). They still mark, so a mark records that the setter was called, not that
  // the value changed. The layout flags, the effect and the size code never mark, and reset()
  // clears every mark.
  for (const Case& c : cases) {
    SettingPtr s = setting();
    c.set(s.get());
    EXPECT_EQ(s->isAnySet(), c.marks) << c.name;
    s->reset();
    EXPECT_FALSE(s->isAnySet()) << c.name;
  }
}

TEST(FontSetting, ColoursAreTakenToEightBitsEach) {
  // Each channel is cut to its low eight bits, so 0x1FF becomes 0xFF. Red goes in the low byte and
  // blue in the high byte, as in a Windows COLORREF, which gives 0x7F80FF.
  SettingPtr s = setting();
  s->setTextColour(0x1FF, 0x80, 0x7F);
  EXPECT_EQ(s->getTextColour(), 0x7F80FFu);
  EXPECT_EQ(s->getTextRed(), 0xFF);
  EXPECT_EQ(s->getTextGreen(), 0x80);
  EXPECT_EQ(s->getTextBlue(), 0x7F);
}

TEST(FontSetting, LongFaceNamesAreCut) {
  SettingPtr s = setting();
  // LOGFONTW keeps 32 characters for the face name, one of them the terminator, so 40 characters
  // are cut to the first 31.
  std::u16string longName(40, u'x');
  s->setFaceName(longName.c_str());
  EXPECT_EQ(std::u16string(s->getFaceName()), std::u16string(31, u'x'));
}

TEST(FontSetting, MergingKeepsWhatWasSetHere) {
  SettingPtr style = setting();
  style->setBold(true);
  style->setTextColour(0, 170, 0);
  style->setColour2(1, 2, 3);
  style->setColour3(4, 5, 6);
  style->setUnderline(true);
  style->setItalic(true);
  style->setHeight(-20);
  style->setFaceName(u"DejaVu Serif");
  style->setSmooth(false);
  style->setWordWrap(true);
  style->setEffect(2);

  // The target marks weight 600, a red text colour and italic off, and sets size code 2. In the
  // checks below, each marked attribute survives the merge except the weight. The colour stays
  // 0x0000C8 (200 in the red byte), and the unmarked colours 2 and 3 come from the style as
  // 0x030201 and 0x060504.
  SettingPtr s = setting();
  s->setWeight(600);
  s->setTextColour(200, 0, 0);
  s->setItalic(false);
  s->setSizeCode(2);
  s->mergeFrom(style.get());
  EXPECT_EQ(s->getWeight(), 700) << "weight marks do not protect from a bold style";
  EXPECT_EQ(s->getTextColour(), 0x0000C8u);
  EXPECT_EQ(s->getColour2(), 0x030201u);
  EXPECT_EQ(s->getColour3(), 0x060504u);
  EXPECT_TRUE(s->isUnderline());
  EXPECT_FALSE(s->isItalic());
  EXPECT_EQ(s->getHeight(), -20);
  EXPECT_EQ(std::u16string(s->getFaceName()), u"DejaVu Serif");
  EXPECT_FALSE(s->isSmooth());
  EXPECT_FALSE(s->isWordWrap()) << "layout flags are not merged";
  EXPECT_EQ(s->getEffect(), 0) << "nor is the effect";
  EXPECT_EQ(s->getSizeCode(), 2) << "nor the size code";

  // With bold marked false and the size set to 12 points, neither the style's bold nor its -20
  // height is taken.
  SettingPtr bold = setting();
  bold->setBold(false);
  bold->setPointSize(12);
  bold->mergeFrom(style.get());
  EXPECT_EQ(bold->getWeight(), 400);
  EXPECT_EQ(bold->getHeight(), -16);
}

TEST(FontSetting, CreateFontCopiesTheWholeDescription) {
  // The description includes attributes that never reach LOGFONTW (colour, ellipsis, effect, size
  // code) and marks, to show that createFont copies all of them.
  SettingPtr s = setting();
  s->setSmooth(false);
  s->setTextColour(9, 8, 7);
  s->setEllipsis(true);
  s->setEffect(7);
  s->setSizeCode(-1);
  FontPtr font(static_cast<Font*>(s->createFont()));
  ASSERT_TRUE(font);
  EXPECT_FALSE(font->isSmooth());
  EXPECT_EQ(font->getTextColour(), 0x070809u);
  EXPECT_TRUE(font->isEllipsis());
  EXPECT_EQ(font->getEffect(), 7);
  EXPECT_EQ(font->getSizeCode(), -1);
  EXPECT_EQ(font->getHeight(), -12);
  EXPECT_TRUE(font->isAnySet());
  // The native font matches the description: smoothing off becomes NONANTIALIASED_QUALITY, and
  // size code -1 gives -12 (9 points).
  LOGFONTW native{};
  ASSERT_TRUE(font->GetLogFont(&native));
  EXPECT_EQ(native.lfQuality, NONANTIALIASED_QUALITY);
  EXPECT_EQ(native.lfHeight, -12);

  // The font already marks smoothing as off, so merging in a setting with smoothing on changes
  // neither the description nor the native quality.
  SettingPtr smooth = setting();
  smooth->setSmooth(true);
  font->mergeFromSetting(smooth.get());
  EXPECT_FALSE(font->isSmooth()) << "the mark came along with the description";
  ASSERT_TRUE(font->GetLogFont(&native));
  EXPECT_EQ(native.lfQuality, NONANTIALIASED_QUALITY);
}
