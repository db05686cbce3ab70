// The look of text, fixed pixel by pixel against pictures kept beside this test: labels in the dialog
// font smoothed and not, bold, underlined prefixes, an ellipsis, wrapped lines, and scripts from right
// to left and of East Asia. Run with VESPER_UPDATE_GOLDEN=1 to write the pictures after a wanted change.
#include "TextCanvas.h"

#include <gtest/gtest.h>

#include <string>

#include "support/GoldenPng.h"

using text_test::logFont;
using text_test::TextCanvas;

namespace {

void expectLooksLike(const TextCanvas& canvas, const std::string& name) {
  testsupport::expectLooksLike("platform/gdi/text", name, canvas.width(), canvas.height(), canvas.snapshot());
}

void paintSamples(TextCanvas& canvas, BYTE quality) {
  struct Sample {
    const char16_t* text;
    LONG height;
    LONG weight;
    UINT format;
    RECT box;
  } samples[] = {
      {u"Stand by   &Hibernate   Log off", -11, FW_NORMAL, DT_SINGLELINE, {4, 4, 316, 20}},
      {u"Reboot   Shut down", -12, FW_BOLD, DT_SINGLELINE | DT_NOPREFIX, {4, 22, 316, 40}},
      {u"Shut the computer down and turn the power off", -12, FW_NORMAL,
       DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS, {4, 42, 180, 60}},
      {u"Reboot the computer now, closing every program", -11, FW_NORMAL, DT_WORDBREAK | DT_NOPREFIX,
       {4, 62, 160, 100}},
      {u"عربي (Partial)   فارسی (Partial)", -13, FW_NORMAL, DT_SINGLELINE | DT_NOPREFIX, {4, 102, 316, 122}},
      {u"简体中文  繁體中文  日本語  한국어", -13, FW_NORMAL, DT_SINGLELINE | DT_NOPREFIX, {4, 124, 316, 144}},
      {u"Ελληνικά  Русский  Việt Nam  Türkçe", -13, FW_NORMAL, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX,
       {4, 146, 316, 166}},
  };
  for (const Sample& s : samples) {
    LOGFONTW lf = logFont(s.height, s.weight, quality);
    HFONT font = CreateFontIndirectW(&lf);
    HGDIOBJ old = SelectObject(canvas.dc, font);
    RECT box = s.box;
    DrawTextW(canvas.dc, s.text, -1, &box, s.format);
    SelectObject(canvas.dc, old);
    DeleteObject(font);
  }
}

}  // namespace

TEST(Look, SmoothedText) {
  TextCanvas canvas(320, 170);
  paintSamples(canvas, CLEARTYPE_QUALITY);
  expectLooksLike(canvas, "smoothed.png");
}

TEST(Look, TextWithoutAntialiasing) {
  TextCanvas canvas(320, 170);
  paintSamples(canvas, NONANTIALIASED_QUALITY);
  expectLooksLike(canvas, "aliased.png");
}

TEST(Look, ColouredTextOnColour) {
  TextCanvas canvas(160, 24, logFont(-12));
  canvas.clear(0x202060);
  SetTextColor(canvas.dc, RGB(255, 220, 0));
  RECT box{0, 0, 160, 24};
  DrawTextW(canvas.dc, u"Sleep now", -1, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  expectLooksLike(canvas, "coloured.png");
}
