// Buttons on the headless display, driven by injected mouse input: the order of press, click and
// toggle events, radio-like toggles that let presses through, auto-repeat, double clicks, captions
// from the localizer after a language change, colour swatches, and the size grip resizing its window.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "gui/win/Box.h"
#include "gui/win/Button.h"
#include "gui/drawer/ISkin.h"
#include "gui/drawer/Skinner.h"
#include "gui/win/Label.h"
#include "gui/win/MenuEx.h"
#include "lib/gui/win/ControlsFixture.h"

namespace {

using s::gui::win::Button;

// Shared helpers for the button tests, built on the controls fixture's window, display and mouse
// injection.
class ButtonTest : public guitest::ControlsTest {
 protected:
  // Takes a button from the pool, captions it and attaches it to the fixture's window, so its
  // native handle exists once this returns.
  Button* addButton(const char16_t* caption) {
    Button* b = Button::acquire();
    b->setText(caption);
    window->add(b);
    return b;
  }
  // Asks the button's own window what a point three pixels inside its corner is, packing the
  // screen coordinates from at() into the lParam the hit-test message expects.
  static LRESULT hitTest(Button* b) {
    POINT p = at(b, 3, 3);
    return SendMessageW(b->m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
  }
  // Keeps only the event codes, in arrival order, dropping the sources.
  std::vector<int32_t> codes(const guitest::Recorder& r) {
    std::vector<int32_t> out;
    for (auto& e : r.heard) out.push_back(e.second);
    return out;
  }
};

// The three listeners are added in click, toggle, press order, but the recorded codes must still
// arrive in the fixed order asserted below.
TEST_F(ButtonTest, AClickTellsPressThenClickThenToggle) {
  Button* b = addButton(u"Shutdown");
  guitest::Recorder r;
  b->addClickListener(&r);
  b->addToggleListener(&r);
  b->addPressListener(&r);
  show();
  click(at(b, 5, 5));
  ASSERT_TRUE(uisupport::waitFor([&] { return r.heard.size() >= 3; }));
  EXPECT_EQ(codes(r), (std::vector<int32_t>{3, 1, 2}));
  // Every event names the button itself as its source.
  EXPECT_EQ(r.heard[0].first, static_cast<s::base::IObject*>(b));
  EXPECT_GT(b->getWidth(), 0);
  EXPECT_GT(b->getHeight(), 0);
}

// The double-click notification is sent straight to the button and handled synchronously, so no
// showing or waiting is needed before checking the codes.
TEST_F(ButtonTest, ADoubleClickActsAsAPressAndThenAClick) {
  Button* b = addButton(u"Twice");
  guitest::Recorder r;
  b->addClickListener(&r);
  b->addToggleListener(&r);
  b->addPressListener(&r);
  SendMessageW(b->m_hWnd, s::gui::UM_COMMAND_DOUBLE, 0, reinterpret_cast<LPARAM>(b->m_hWnd));
  EXPECT_EQ(codes(r), (std::vector<int32_t>{3, 1, 2}));
}

// Each case gives the events expected after two clicks: an uncheckable toggle reports three per
// click, while a radio-like one reports only the first click because the second passes through it.
TEST_F(ButtonTest, TogglesFlipOnClickUnlessTheyMayNotBeUnchecked) {
  struct Case {
    bool allowUncheck;
    bool checkedAfterTwoClicks;
    size_t events;
  };
  for (const Case& c : {Case{true, false, 6}, Case{false, true, 3}}) {
    Button* b = addButton(u"Toggle");
    // Only the second argument differs between cases; the others are held at false and 0.
    b->setToggle(true, c.allowUncheck, false, 0);
    guitest::Recorder r;
    b->addClickListener(&r);
    b->addToggleListener(&r);
    b->addPressListener(&r);
    show();
    click(at(b, 4, 4));
    ASSERT_TRUE(uisupport::waitFor([&] { return r.heard.size() >= 3; }));
    EXPECT_TRUE(b->isChecked());
    // A checked radio-like toggle lets the press through to the window beneath.
    EXPECT_EQ(hitTest(b), c.allowUncheck ? HTCLIENT : HTTRANSPARENT);
    click(at(b, 4, 4));
    // The wait may time out on purpose in the radio-like case, where no more events come; settle()
    // then lets stray messages land before counting.
    uisupport::waitFor([&] { return r.heard.size() >= c.events; }, 1000);
    settle();
    EXPECT_EQ(r.heard.size(), c.events) << c.allowUncheck;
    EXPECT_EQ(b->isChecked(), c.checkedAfterTwoClicks) << c.allowUncheck;
    // Unchecking from code must raise no event, so the count stays at the two-click total.
    b->setChecked(false);
    EXPECT_FALSE(b->isChecked());
    EXPECT_EQ(r.heard.size(), c.events);
    // Each pass gives its button back so the next case starts with a fresh one.
    window->remove(b, true);
  }
}

TEST_F(ButtonTest, AutoRepeatPressesEveryTenthOfASecondAfterHalfASecondWhileHeldInside) {
  Button* b = addButton(u"+");
  b->setAutoRepeat(true);
  guitest::Recorder r;
  b->addPressListener(&r);
  show();
  POINT p = at(b, 4, 4);
  move(p);
  down(p);
  ASSERT_TRUE(uisupport::waitFor([&] { return !r.heard.empty(); }));
  // The start time is not used for any assertion.
  auto start = std::chrono::steady_clock::now();
  // Sleeping just under a second keeps the count inside the window the comment below explains.
  std::this_thread::sleep_for(std::chrono::milliseconds(970));
  size_t inFirstSecond = r.heard.size();
  // One press, then the repeats at 600, 700, 800, 900 and 1000 ms (timers round up a little).
  EXPECT_GE(inFirstSecond, 5u);
  EXPECT_LE(inFirstSecond, 7u);
  // Outside the button the timers run on but tell nobody.
  move(POINT{p.x + 500, p.y + 100});
  // Lets any repeat already in flight be counted before the outside count is taken.
  settle();
  size_t outside = r.heard.size();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(r.heard.size(), outside);
  // Back inside they tell again, and releasing stops them.
  move(p);
  // Re-entering must produce at least one more press within a second.
  ASSERT_TRUE(uisupport::waitFor([&] { return r.heard.size() > outside; }, 1000));
  up(p);
  settle();
  size_t released = r.heard.size();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(r.heard.size(), released);
  (void)start;
}

// A caption set by number is looked up in the localizer and redone on a language change; a literal
// caption is never touched.
TEST_F(ButtonTest, CaptionsByNumberFollowTheLanguageAndNumberlessOnesStay) {
  // The fixture's localizer starts on its first language, where number 1 reads "Shutdown".
  s::lang::Localizer* l = useLocalizer();
  Button* numbered = Button::acquire();
  numbered->setTextId(1);
  Button* literal = Button::acquire();
  literal->setText(u"Literal");
  window->add(numbered);
  window->add(literal);
  EXPECT_EQ(std::u16string(numbered->getText()), u"Shutdown");
  int32_t englishWidth = numbered->getPreferredWidth();
  // Switching to the second language must rewrite the numbered caption, both in the button and in
  // the native window's text.
  l->selectByIndex(1);
  EXPECT_EQ(std::u16string(numbered->getText()), u"\u05db\u05d9\u05d1\u05d5\u05d9");
  EXPECT_EQ(std::u16string(literal->getText()), u"Literal");
  char16_t shown[32] = {};
  GetWindowTextW(numbered->m_hWnd, shown, 32);
  EXPECT_EQ(std::u16string(shown), u"\u05db\u05d9\u05d1\u05d5\u05d9");
  // The preferred width is measured again from the new caption, so it must differ from the first
  // language's.
  EXPECT_NE(numbered->getPreferredWidth(), englishWidth);
}

// Buttons added after the skin manager is set take their drawer from the current skin and switch
// drawers when another skin is selected.
TEST_F(ButtonTest, DrawnControlsInASkinnedWindowFollowTheSkin) {
  s::gui::drawer::Skinner* skinner = s::gui::drawer::Skinner::createSkinner();
  skinner->selectSkin(u"Classic");
  window->setSkinner(skinner);
  Button* b = addButton(u"Skinned");
  s::gui::win::Label* label = s::gui::win::makeLabel(u"Text", false, 100001);
  window->add(label);
  s::gui::win::MenuEx* bar = s::gui::win::makeMenuBar(100);
  window->add(bar);
  EXPECT_EQ(b->getDrawer(), skinner->getCurrentSkin()->getButtonDrawer());
  skinner->selectSkin(u"Classic LG");
  EXPECT_EQ(b->getDrawer(), skinner->getCurrentSkin()->getButtonDrawer());
  // Given back, the controls stop listening to the skin manager.
  window->removeAll(true);
  window->setSkinner(nullptr);
  skinner->release();
}

// The caption encodes the colour as eight hex digits, a 00 pair then blue, green and red, so (1,
// 2, 3) becomes 00030201 and pure red (255, 0, 0) becomes 000000ff.
TEST_F(ButtonTest, ColourSwatchCaptions) {
  struct Case {
    uint8_t r, g, b;
    const char16_t* caption;
  };
  // The same button is reused for every case, and each call replaces the previous caption.
  Button* b = Button::acquire();
  for (const Case& c : {Case{0, 0, 238, u"#Color-00ee0000"}, Case{255, 0, 0, u"#Color-000000ff"},
                        Case{1, 2, 3, u"#Color-00030201"}}) {
    b->setColourSwatch(c.r, c.g, c.b);
    EXPECT_EQ(std::u16string(b->getText()), c.caption);
  }
  b->release();
}

// The native default-push style bit is checked right after each call, so setting and clearing must
// finish before they return.
TEST_F(ButtonTest, TheDefaultStyleComesAndGoesOnTheButtonsOwnThread) {
  Button* b = addButton(u"OK");
  b->setDefault();
  EXPECT_TRUE(b->isDefault());
  EXPECT_TRUE(GetWindowLongW(b->m_hWnd, GWL_STYLE) & BS_DEFPUSHBUTTON);
  b->clearDefault();
  EXPECT_FALSE(b->isDefault());
  EXPECT_FALSE(GetWindowLongW(b->m_hWnd, GWL_STYLE) & BS_DEFPUSHBUTTON);
}

// Enabled, the button claims the point; disabled, it answers transparent so the press goes to the
// window beneath.
TEST_F(ButtonTest, ADisabledButtonLetsPressesThrough) {
  Button* b = addButton(u"Off");
  show();
  EXPECT_EQ(hitTest(b), HTCLIENT);
  b->setEnabled(false);
  EXPECT_EQ(hitTest(b), HTTRANSPARENT);
}

// A button captioned "#Resizer" acts as a size grip; the box aligns it to the window's bottom
// right corner.
TEST_F(ButtonTest, TheSizeGripResizesItsWindowAndStaysUnderTheMouse) {
  window->setResizable(true);
  s::gui::win::Box* box = s::gui::win::Box::acquire();
  box->fillParent();
  box->setRowLayout();
  box->alignRight();
  box->alignBottom();
  Button* grip = Button::acquire();
  grip->setText(u"#Resizer");
  grip->setFixedWidth(12);
  grip->setFixedHeight(12);
  // The grip is drawn without a drawer here, unlike the painting test below which leaves the flag
  // as it is.
  grip->setDrawerFlag(false);
  box->add(grip);
  window->add(box);
  show();
  int32_t width = window->getWidth(), height = window->getHeight();
  POINT p = at(grip, 6, 6);
  move(p);
  down(p);
  POINT to{p.x + 40, p.y + 25};
  move(to);
  // Dragging 40 right and 25 down must grow the window by exactly that much in each direction.
  ASSERT_TRUE(uisupport::waitFor([&] { return window->getWidth() == width + 40; }));
  EXPECT_EQ(window->getHeight(), height + 25);
  up(to);
  // The grip moved with the window's corner, so it is again under the mouse.
  ASSERT_TRUE(uisupport::waitFor([&] { return at(grip, 6, 6).x == to.x; }));
  EXPECT_EQ(at(grip, 6, 6).y, to.y);
}

TEST_F(ButtonTest, TheSizeGripWithoutADrawerPaintsItsDots) {
  s::gui::win::Box* box = s::gui::win::Box::acquire();
  box->fillParent();
  // This background colour is the one asserted below to show through around the dots.
  box->setBackground(40, 80, 120, false);
  Button* grip = Button::acquire();
  grip->setText(u"#Resizer");
  grip->setFixedWidth(12);
  grip->setFixedHeight(12);
  box->add(grip);
  window->add(box);
  show();
  RECT r;
  GetWindowRect(grip->m_hWnd, &r);
  RECT frame;
  GetWindowRect(window->m_hWnd, &frame);
  // The grip's offset inside the window's outer rectangle, the frame the pixel reads below are
  // taken relative to.
  int left = r.left - frame.left, top = r.top - frame.top;
  // The lowest right dot pair: white at (9, 9) and its shade one pixel up and left.
  ASSERT_TRUE(uisupport::waitFor(
      [&] { return uisupport::presentedPixel(display, window->m_hWnd, left + 10, top + 10) == RGB(255, 255, 255); }));
  EXPECT_EQ(uisupport::presentedPixel(display, window->m_hWnd, left + 8, top + 8), RGB(184, 181, 161));
  // Around the dots the grip shows what lies behind it.
  EXPECT_EQ(uisupport::presentedPixel(display, window->m_hWnd, left + 1, top + 1), RGB(40, 80, 120));
}

}  // namespace
