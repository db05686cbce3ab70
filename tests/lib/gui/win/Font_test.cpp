// Realized fonts: the native font always matches the description, is made again after each change of
// a logical-font attribute, and measures text in pixels.
#include "gui/win/Font.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "gui/win/FontSetting.h"
#include "lib/gui/GuiTestSupport.h"

using s::gui::win::Font;
using s::gui::win::FontSetting;

namespace {

using FontPtr = guitest::Held<Font>;

// EXPECT_TRUE inside the helper reports a failed GetLogFont without stopping the test. The
// zero-initialised LOGFONTW is then returned, so the caller's checks fail as well.
LOGFONTW nativeOf(const Font& font) {
  LOGFONTW lf{};
  EXPECT_TRUE(font.GetLogFont(&lf));
  return lf;
}

}  // namespace

TEST(Font, HasANativeFontFromTheStart) {
  // The native handle exists straight after acquire, before any setter runs. Its logical font
  // carries the same defaults as a fresh FontSetting.
  FontPtr font(Font::acquire());
  EXPECT_EQ(std::u16string(font->getClassName()), u"s_gui_win_Font");
  ASSERT_NE(font->getHandle(), nullptr);
  LOGFONTW lf = nativeOf(*font);
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(std::u16string(lf.lfFaceName), u"MS Shell Dlg 2");
}

TEST(Font, LogicalChangesRemakeTheNativeFont) {
  FontPtr font(Font::acquire());
  font->setHeight(-20);
  EXPECT_EQ(nativeOf(*font).lfHeight, -20);
  font->setBold(true);
  EXPECT_EQ(nativeOf(*font).lfWeight, 700);
  font->setItalic(true);
  font->setUnderline(true);
  font->setStrikeOut(true);
  LOGFONTW lf = nativeOf(*font);
  EXPECT_EQ(lf.lfItalic + lf.lfUnderline + lf.lfStrikeOut, 3);
  font->setFaceName(u"DejaVu Serif");
  EXPECT_EQ(std::u16string(nativeOf(*font).lfFaceName), u"DejaVu Serif");
  // The height was marked by setHeight(-20), so this size code cannot change the native height.
  font->setSizeCode(100001);
  EXPECT_EQ(nativeOf(*font).lfHeight, -20) << "the size was set";
  font->setWeight(300);
  EXPECT_EQ(nativeOf(*font).lfWeight, 300);
  font->setPointSize(8);
  EXPECT_EQ(nativeOf(*font).lfHeight, -11);
  font->setSmooth(false);
  EXPECT_EQ(nativeOf(*font).lfQuality, NONANTIALIASED_QUALITY);

  // reset() brings back the default description, makes the native font again from it and clears
  // every mark.
  font->reset();
  lf = nativeOf(*font);
  EXPECT_EQ(lf.lfHeight, -13);
  EXPECT_EQ(lf.lfWeight, 400);
  EXPECT_EQ(lf.lfItalic, 0);
  EXPECT_FALSE(font->isAnySet());
}

TEST(Font, MergesFromFontsAndSettings) {
  FontPtr style(Font::acquire());
  style->setBold(true);
  style->setHeight(-17);
  style->setColour2(10, 20, 30);
  FontPtr font(Font::acquire());
  font->setColour2(1, 1, 1);
  // Height and bold are unmarked on the target, so the style supplies them. Colour 2 is marked and
  // keeps 0x010101, and colour 3, set by neither font, keeps the default 0xEEEEEE.
  font->mergeFromFont(style.get());
  EXPECT_EQ(nativeOf(*font).lfHeight, -17);
  EXPECT_EQ(nativeOf(*font).lfWeight, 700);
  EXPECT_EQ(font->getColour2(), 0x010101u);
  EXPECT_EQ(font->getColour3(), 0xEEEEEEu);
}

TEST(Font, TextHeightFollowsTheSize) {
  FontPtr small(Font::acquire());
  small->setPointSize(8);
  FontPtr large(Font::acquire());
  large->setPointSize(20);
  // Measured text height is in pixels. 8 points is about 11 pixels, so it lies between 8 and 20,
  // and 20 points must come out at least 10 pixels taller.
  int32_t smallHeight = small->getTextHeight();
  EXPECT_GT(smallHeight, 8);
  EXPECT_LT(smallHeight, 20);
  EXPECT_GT(large->getTextHeight(), smallHeight + 10);
}
