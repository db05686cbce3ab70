// Font objects: creation, reading back, selection, metrics, face mapping and the framework's point fonts.
#include "TextCanvas.h"

#include <framework/Font.h>
#include <win/error.h>

#include <gtest/gtest.h>

#include <cstring>

using text_test::logFont;
using text_test::TextCanvas;

namespace {

// Reads back the face name the device context would draw with. A failed call (count of zero or
// less) becomes an empty string, which the tests below treat as no face. Names are cut at the
// 64-unit buffer.
std::u16string faceOf(HDC dc) {
  WCHAR name[64] = {};
  int n = GetTextFaceW(dc, 64, name);
  return std::u16string(name, static_cast<size_t>(n > 0 ? n : 0));
}

}  // namespace

// The description must come back byte for byte, including the italic and underline flags set after
// logFont built it. A size query with a null buffer answers the full LOGFONTW size.
TEST(Font, ReadsBackItsDescriptionAsCreated) {
  LOGFONTW lf = logFont(-13, FW_BOLD, NONANTIALIASED_QUALITY, u"Tahoma");
  lf.lfItalic = 1;
  lf.lfUnderline = 1;
  HFONT font = CreateFontIndirectW(&lf);
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(GetObjectW(font, 0, nullptr), static_cast<int>(sizeof(LOGFONTW)));
  LOGFONTW back{};
  ASSERT_EQ(GetObjectW(font, sizeof(back), &back), static_cast<int>(sizeof(LOGFONTW)));
  EXPECT_EQ(std::memcmp(&back, &lf, sizeof(lf)), 0);
  // After a successful delete the handle names no object (type 0), so a second delete of the same
  // handle fails.
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_EQ(GetObjectType(font), 0u);
  EXPECT_FALSE(DeleteObject(font));
}

TEST(Font, RefusesAMissingDescription) {
  // The error is cleared first, so a stale ERROR_INVALID_PARAMETER left by an earlier call cannot
  // pass the check.
  SetLastError(0);
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(Font, SelectingAnswersThePreviousFont) {
  TextCanvas canvas(10, 10);
  LOGFONTW lf = logFont(-20);
  HFONT other = CreateFontIndirectW(&lf);
  // canvas.font is the font the canvas selected when it was built. Selecting another font hands it
  // back, and selecting it again hands back other. This also puts the canvas font back before
  // other is deleted.
  EXPECT_EQ(SelectObject(canvas.dc, other), canvas.font);
  EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_FONT), other);
  EXPECT_EQ(SelectObject(canvas.dc, canvas.font), other);
  DeleteObject(other);
}

TEST(Font, StockFontsAreFontsThatCannotBeDeleted) {
  for (int index : {DEFAULT_GUI_FONT, SYSTEM_FONT}) {
    HGDIOBJ font = GetStockObject(index);
    ASSERT_NE(font, nullptr) << index;
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT)) << index;
    LOGFONTW lf{};
    EXPECT_EQ(GetObjectW(font, sizeof(lf), &lf), static_cast<int>(sizeof(lf))) << index;
    // Deleting a stock font reports success, yet the handle stays a font, so stock fonts remain
    // usable afterwards.
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT)) << index;
  }
}

// A negative height asks for the character height, and a positive one asks for the whole cell. For
// -13, tmHeight minus tmInternalLeading must be exactly 13. For 16, tmHeight only has to land
// within 1 of 16.
TEST(Font, CharacterHeightAndCellHeightGiveTheMetricsAsked) {
  struct Case {
    LONG height;
  } cases[] = {{-11}, {-12}, {-13}, {-16}, {-24}, {13}, {16}, {30}};
  for (const Case& c : cases) {
    TextCanvas canvas(10, 10, logFont(c.height));
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << c.height;
    if (c.height < 0) {
      // The character height is the cell without its internal leading.
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -c.height) << c.height;
    } else {
      EXPECT_NEAR(tm.tmHeight, c.height, 1) << c.height;
    }
    EXPECT_GT(tm.tmAveCharWidth, 0) << c.height;
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth) << c.height;
    SIZE size{};
    // A single line's extent height is the full cell, tmHeight, whatever the text.
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, u"Hibernate", 9, &size));
    EXPECT_EQ(size.cy, tm.tmHeight) << c.height;
  }
}

TEST(Font, MetricsReportTheStyleAsked) {
  LOGFONTW lf = logFont(-12, FW_BOLD);
  lf.lfItalic = 1;
  lf.lfStrikeOut = 1;
  TextCanvas canvas(10, 10, lf);
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
  EXPECT_EQ(tm.tmWeight, FW_BOLD);
  EXPECT_EQ(tm.tmItalic, 1);
  EXPECT_EQ(tm.tmStruckOut, 1);
  // Underline was not asked for, so it must read 0 while the three requested styles read as set.
  EXPECT_EQ(tm.tmUnderlined, 0);
}

TEST(Font, WindowsDialogFacesDrawInTheDesktopSansSerif) {
  // The generic "sans-serif" family is read first as the reference. Each dialog face, in either
  // case, and the empty name, must resolve to exactly that face.
  TextCanvas reference(10, 10, logFont(-11, FW_NORMAL, CLEARTYPE_QUALITY, u"sans-serif"));
  std::u16string sans = faceOf(reference.dc);
  ASSERT_FALSE(sans.empty());
  for (const char16_t* face : {u"MS Shell Dlg 2", u"MS Shell Dlg", u"Tahoma", u"ms shell dlg 2", u"", u"Segoe UI"}) {
    TextCanvas canvas(10, 10, logFont(-11, FW_NORMAL, CLEARTYPE_QUALITY, face));
    // The message narrows each UTF-16 unit to a char. This reads well only because every face
    // listed is ASCII.
    EXPECT_EQ(faceOf(canvas.dc), sans) << std::string(face, face + std::char_traits<char16_t>::length(face)).c_str();
  }
  // A face that is not installed still gets a face that draws.
  TextCanvas unknown(10, 10, logFont(-11, FW_NORMAL, CLEARTYPE_QUALITY, u"No Such Face 123"));
  EXPECT_FALSE(faceOf(unknown.dc).empty());
}

TEST(Font, BoldIsWiderThanNormal) {
  // Both fonts have the same height and default face, so only the weight differs.
  TextCanvas normal(10, 10, logFont(-12, FW_NORMAL));
  TextCanvas bold(10, 10, logFont(-12, FW_BOLD));
  SIZE a{}, b{};
  ASSERT_TRUE(GetTextExtentPoint32W(normal.dc, u"Shut down the computer", 22, &a));
  ASSERT_TRUE(GetTextExtentPoint32W(bold.dc, u"Shut down the computer", 22, &b));
  EXPECT_GT(b.cx, a.cx);
}

TEST(Font, ExtentGrowsWithTheTextAndIsZeroForNone) {
  TextCanvas canvas(10, 10);
  SIZE empty{}, one{}, two{};
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, u"", 0, &empty));
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, u"Log off", 7, &one));
  ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, u"Log off Log off", 15, &two));
  EXPECT_EQ(empty.cx, 0);
  EXPECT_GT(one.cx, 0);
  // "Log off Log off" is two copies plus a space (15 = 2 × 7 + 1). The space is why the width must
  // be strictly more than twice one copy.
  EXPECT_GT(two.cx, 2 * one.cx);
  // A negative count and a null device context both fail rather than measure.
  EXPECT_FALSE(GetTextExtentPoint32W(canvas.dc, u"x", -1, &one));
  EXPECT_FALSE(GetTextExtentPoint32W(nullptr, u"x", 1, &one));
}

// Sizes are in tenths of a point and come back as negative character heights. The table fits
// points × 96 / 72 rounded to nearest. For example, 110 tenths is 11 pt, giving 14.67 and so -15,
// and 190 tenths gives 25.33 and so -25.
TEST(FrameworkFont, PointFontsAreSizedForTheScreen) {
  struct Case {
    int tenths;
    LONG height;
  } cases[] = {{80, -11}, {90, -12}, {100, -13}, {110, -15}, {120, -16}, {140, -19}, {190, -25}};
  for (const Case& c : cases) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(c.tenths, u"MS Shell Dlg 2")) << c.tenths;
    LOGFONTW lf{};
    // GetLogFont answers the number of bytes written, the full LOGFONTW.
    ASSERT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof(lf)));
    EXPECT_EQ(lf.lfHeight, c.height) << c.tenths;
    EXPECT_EQ(lf.lfWidth, 0) << c.tenths;
    EXPECT_EQ(std::u16string(lf.lfFaceName), u"MS Shell Dlg 2");
  }
}

// Creating again on the same CFont deletes the font it held. DeleteObject empties the handle, so a
// second DeleteObject has nothing to delete and fails.
TEST(FrameworkFont, OwnsOneFontAtATime) {
  CFont font;
  LOGFONTW lf = logFont(-11);
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  HFONT first = font;
  ASSERT_TRUE(font.CreateFontIndirect(&lf));
  EXPECT_EQ(GetObjectType(first), 0u);  // the first was deleted when the second was made
  HFONT second = font;
  EXPECT_TRUE(font.DeleteObject());
  EXPECT_EQ(GetObjectType(second), 0u);
  EXPECT_EQ(font.GetSafeHandle(), nullptr);
  EXPECT_FALSE(font.DeleteObject());
}

// Once the selected font is deleted, the device context must measure as if the stock system font
// were selected. That is checked by comparing height and weight with a real selection of it. old
// puts the canvas font back at the end.
TEST(Font, ADeletedSelectedFontLeavesTheSystemFont) {
  TextCanvas canvas(100, 30);
  LOGFONTW lf = logFont(-20);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(canvas.dc, font);
  ASSERT_TRUE(DeleteObject(font));
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm));
  HGDIOBJ system = GetStockObject(SYSTEM_FONT);
  SelectObject(canvas.dc, system);
  TEXTMETRICW expected{};
  ASSERT_TRUE(GetTextMetricsW(canvas.dc, &expected));
  EXPECT_EQ(tm.tmHeight, expected.tmHeight);
  EXPECT_EQ(tm.tmWeight, expected.tmWeight);
  SelectObject(canvas.dc, old);
}

TEST(Font, ExtremeHeightsStillGiveAUsableFont) {
  // INT32_MIN cannot be negated in a 32-bit int, and 0 asks for a default size. Every one of these
  // must still give positive metrics and text that can be measured.
  for (LONG height : {LONG(INT32_MIN), LONG(-100000), LONG(0), LONG(1), LONG(INT32_MAX)}) {
    TextCanvas canvas(10, 10, logFont(height));
    TEXTMETRICW tm{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc, &tm)) << height;
    EXPECT_GT(tm.tmHeight, 0) << height;
    SIZE size{};
    EXPECT_TRUE(GetTextExtentPoint32W(canvas.dc, u"ok", 2, &size)) << height;
  }
}

// The sizes of one face share what is read from its file; each still shapes, measures and draws at its
// own size when the other was used just before it. The strings are new to both fonts, so each is
// shaped and rendered right after the other size worked on the face.
TEST(Font, EverySizeOfOneFaceDrawsAtItsOwnSize) {
  // Both canvases use the same default face at -15 and -40, so every size ratio should come out
  // near 40 / 15 ≈ 2.67.
  TextCanvas small(300, 60, logFont(-15)), large(700, 90, logFont(-40));
  for (const char16_t* text : {u"Vexing jumbo fjord", u"Quirky waltz nymph", u"Sphinx of black quartz"}) {
    int length = static_cast<int>(std::char_traits<char16_t>::length(text));
    // Both canvases are cleared for each string, so ink() measures only that string's pixels.
    small.clear();
    large.clear();
    SIZE big{}, little{};
    // The large size measures and draws first, then the small one, so each size works on the face
    // right after the other did.
    ASSERT_TRUE(GetTextExtentPoint32W(large.dc, text, length, &big));
    ASSERT_TRUE(TextOutW(large.dc, 0, 0, text, length));
    ASSERT_TRUE(GetTextExtentPoint32W(small.dc, text, length, &little));
    ASSERT_TRUE(TextOutW(small.dc, 0, 0, text, length));
    RECT bigInk = large.ink(), littleInk = small.ink();
    // These guards keep the ratios below from dividing by zero.
    ASSERT_GT(little.cx, 0);
    ASSERT_GT(littleInk.bottom, littleInk.top);
    EXPECT_NEAR(static_cast<double>(big.cx) / little.cx, 40.0 / 15, 0.3) << "extents";
    EXPECT_NEAR(static_cast<double>(bigInk.right - bigInk.left) / (littleInk.right - littleInk.left), 40.0 / 15, 0.3)
        << "ink widths";
    // Ink heights get 0.4 of slack, while extents and ink widths get 0.3.
    EXPECT_NEAR(static_cast<double>(bigInk.bottom - bigInk.top) / (littleInk.bottom - littleInk.top), 40.0 / 15, 0.4)
        << "ink heights";
  }
}
