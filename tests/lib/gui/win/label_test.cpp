// Labels on the headless display: sizes from the text drawer (one line, ellipsis, word wrap), the
// per-width size cache, timed texts, texts by number after a language change, presses that pass
// through plain labels, and links that change colour under the mouse and open their address through
// the shell's stand-in opener while telling their click listeners.
#include <gtest/gtest.h>

#include <string>

#include "gui/IFont.h"
#include "gui/win/Box.h"
#include "gui/win/Label.h"
#include "lib/gui/win/ControlsFixture.h"
#include "support/GoldenPng.h"
#include "support/XdgOpenDouble.h"

namespace {

using s::gui::win::Label;

class LabelTest : public guitest::ControlsTest {
 protected:
  Label* addLabel(const char16_t* text, bool ellipsis) {
    Label* label = s::gui::win::makeLabel(text, ellipsis, 100001);
    window->add(label);
    return label;
  }
  // Whether any presented pixel of the label has the colour.
  bool showsColour(Label* label, COLORREF colour) {
    RECT frame, r;
    GetWindowRect(window->m_hWnd, &frame);
    GetWindowRect(label->m_hWnd, &r);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (uisupport::presentedPixel(display, window->m_hWnd, x - frame.left, y - frame.top) == colour) return true;
    return false;
  }
};

TEST_F(LabelTest, SizesFollowTheLayoutFlags) {
  struct Case {
    bool ellipsis;
    bool wordWrap;
  };
  for (const Case& c : {Case{false, false}, Case{true, false}, Case{false, true}}) {
    Label* label = addLabel(u"Ready for the next step", c.ellipsis);
    label->setWordWrap(c.wordWrap);
    int32_t minW = label->getMinWidth(), prefW = label->getPreferredWidth();
    int32_t minH = label->getMinHeight();
    EXPECT_GT(minH, 0);
    if (c.wordWrap) {
      // The longest word on its own sets the minimum width; the one-line text the preferred one.
      EXPECT_GT(minW, 1);
      EXPECT_LT(minW, prefW);
    } else if (c.ellipsis) {
      EXPECT_EQ(minW, 1);
      EXPECT_GT(prefW, 50);
    } else {
      EXPECT_EQ(minW, prefW);
    }
    window->remove(label, true);
  }
}

TEST_F(LabelTest, ATooNarrowLabelEndsItsLineWithAnEllipsis) {
  Label* full = addLabel(u"Ready for the next step", false);
  Label* cut = addLabel(u"Ready for the next step", true);
  int32_t needed = full->getPreferredWidth();
  show();
  // Same width and place for both: the cut one shows fewer text pixels at its end.
  full->setBounds(0, 0, needed / 2, full->getPreferredHeight());
  cut->setBounds(0, 40, needed / 2, cut->getPreferredHeight());
  full->repaint();
  cut->repaint();
  RECT frame, a, b;
  GetWindowRect(window->m_hWnd, &frame);
  GetWindowRect(full->m_hWnd, &a);
  GetWindowRect(cut->m_hWnd, &b);
  auto differing = [&](const RECT& r) {
    int count = 0;
    COLORREF back = uisupport::presentedPixel(display, window->m_hWnd, r.left - frame.left, r.top - frame.top);
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (uisupport::presentedPixel(display, window->m_hWnd, x - frame.left, y - frame.top) != back) ++count;
    return count;
  };
  int fullInk = differing(a), cutInk = differing(b);
  EXPECT_GT(cutInk, 0);
  EXPECT_NE(cutInk, fullInk);
  // The cut line ends with the ellipsis inside the label's width.
  settle();
  int w = 0, h = 0;
  std::vector<uint32_t> pixels = picture(cut, &w, &h);
  testsupport::expectLooksLike("lib/gui/win", "label-ellipsis.png", w, h, pixels);
}

TEST_F(LabelTest, SizingWithinAWidthMeasuresOnceUntilTheTextChanges) {
  Label* label = addLabel(u"Some words that may wrap", false);
  label->setWordWrap(true);
  int32_t before = label->getMeasureCount();
  label->setSizeWithin(120, 0);
  EXPECT_EQ(label->getMeasureCount(), before + 1);
  int32_t height = label->getHeight();
  EXPECT_LE(label->getWidth(), 120);
  label->setSizeWithin(120, 999);
  EXPECT_EQ(label->getMeasureCount(), before + 1);
  EXPECT_EQ(label->getHeight(), height);
  label->setText(u"Other words", true);
  int32_t afterText = label->getMeasureCount();
  label->setSizeWithin(120, 0);
  EXPECT_EQ(label->getMeasureCount(), afterText + 1);
}

TEST_F(LabelTest, TimedTextsRestoreTheTextFromBeforeTheFirst) {
  Label* label = addLabel(u"Ready", true);
  label->flashText(u"Saved", 150);
  label->flashText(u"Saved again", 150);
  EXPECT_EQ(std::u16string(label->getText()), u"Saved again");
  ASSERT_TRUE(uisupport::waitFor([&] { return std::u16string(label->getText()) == u"Ready"; }));
  std::this_thread::sleep_for(std::chrono::milliseconds(250));
  EXPECT_EQ(std::u16string(label->getText()), u"Ready");
}

TEST_F(LabelTest, TextsByNumberFollowTheLanguageAndLiteralsStay) {
  s::lang::Localizer* l = useLocalizer();
  Label* numbered = addLabel(u"", true);
  numbered->setTextId(5);
  Label* literal = addLabel(u"Ready", true);
  EXPECT_EQ(std::u16string(numbered->getText()), u"Language");
  l->selectByIndex(1);
  EXPECT_EQ(std::u16string(numbered->getText()), u"\u05e9\u05e4\u05d4");
  // A label without a number keeps its text in every language (the main window's "Ready").
  EXPECT_EQ(std::u16string(literal->getText()), u"Ready");
}

TEST_F(LabelTest, PlainLabelsLetPressesThroughAndLinksTakeThem) {
  Label* plain = addLabel(u"Ready", true);
  Label* link = addLabel(u"tarn", false);
  link->setLink(true);
  show();
  POINT p = at(plain, 2, 2), q = at(link, 2, 2);
  EXPECT_EQ(SendMessageW(plain->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y)), HTTRANSPARENT);
  EXPECT_EQ(SendMessageW(link->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(q.x, q.y)), HTCLIENT);
}

TEST_F(LabelTest, ALinkChangesColourUnderTheMouseAndOpensItsAddress) {
  testsupport::XdgOpenDouble opener;
  Label* link = addLabel(u"tarn", false);
  link->setLink(true);
  link->setUrl(u"https://example.org/tarn");
  link->getLinkFont()->setTextColour(51, 51, 51);
  link->getLinkHoverFont()->setTextColour(0, 0, 238);
  guitest::Recorder r;
  link->addClickListener(&r);
  show();
  struct Step {
    POINT point;
    int32_t state;
    COLORREF shown;
  };
  POINT inside = at(link, 3, link->getHeight() / 2), outside = at(link, link->getWidth() + 30, 2);
  for (const Step& s : {Step{inside, 1, RGB(0, 0, 238)}, Step{outside, 0, RGB(51, 51, 51)}}) {
    move(s.point);
    ASSERT_TRUE(uisupport::waitFor([&] { return link->getLinkState() == s.state; })) << s.state;
    EXPECT_TRUE(uisupport::waitFor([&] { return showsColour(link, s.shown); }, 1000)) << s.state;
  }
  // A press that ends outside opens nothing.
  move(inside);
  down(inside);
  ASSERT_TRUE(uisupport::waitFor([&] { return link->getLinkState() == 2; }));
  up(outside);
  ASSERT_TRUE(uisupport::waitFor([&] { return link->getLinkState() == 0; }));
  settle();
  EXPECT_TRUE(r.heard.empty());
  EXPECT_FALSE(opener.opened());
  click(inside);
  ASSERT_TRUE(uisupport::waitFor([&] { return r.heard.size() == 1; }));
  EXPECT_EQ(r.heard[0].first, static_cast<s::base::IObject*>(link));
  EXPECT_EQ(r.heard[0].second, 1);
  EXPECT_EQ(opener.waitForRecord(), "https://example.org/tarn\n");
}

TEST_F(LabelTest, ALinkWithoutAnAddressOnlyTellsItsListeners) {
  testsupport::XdgOpenDouble opener;
  Label* link = addLabel(u"tarn", false);
  link->setLink(true);
  guitest::Recorder r;
  link->addClickListener(&r);
  show();
  click(at(link, 2, 2));
  ASSERT_TRUE(uisupport::waitFor([&] { return r.heard.size() == 1; }));
  settle();
  EXPECT_FALSE(opener.opened());
}

}  // namespace
