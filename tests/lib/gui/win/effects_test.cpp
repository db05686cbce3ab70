// Fading and collapsing on the headless display. The phases are driven on the window's own thread:
// the test takes each timer over as the window starts it (killing it answers whether it ran) and
// ticks it itself, so every step is checked without depending on how fast the machine is. One test
// lets the real timers run and waits only for the end of each phase.
#include <gtest/gtest.h>

#include <vector>

#include "gui/win/Box.h"
#include "lib/gui/win/ControlsFixture.h"

namespace {

using s::gui::win::Box;
using s::gui::win::Window;

// The window's timers of each phase.
enum : UINT_PTR { hidden = 1, fadeIn = 2, fadeOut = 3, collapsed = 4, expand = 5, collapse = 6 };

// The window is 320 x 240 at (100, 100).
class EffectsTest : public guitest::ControlsTest {
 protected:
  // Each test body that sends WM_TIMER or WM_MOUSEMOVE runs inside onThread.run, so those messages
  // are handled on the window's own thread while the test waits for them.
  void SetUp() override {
    ControlsTest::SetUp();
    show();
    onThread.attach(window);
  }
  // holdShift injects a key press, so Shift is released here in case a test ended with it still
  // down.
  void TearDown() override {
    display->injectKey(VK_SHIFT, false);
    ControlsTest::TearDown();
  }
  HWND frame() const { return window->m_hWnd; }
  // Whether the window runs the timer; from then on the test ticks it.
  bool takeOver(UINT_PTR id) const { return KillTimer(frame(), id) != FALSE; }
  // SendMessageW returns only after the window has handled the tick, so opacity, size and timers
  // can be read straight after one step.
  void tick(UINT_PTR id) const { SendMessageW(frame(), WM_TIMER, id, 0); }
  // The cursor goes somewhere without any message queued for it.
  void cursorAt(int x, int y) const { SetCursorPos(x, y); }
  // The mouse moves over the window's client area.
  void mouseOver() const {
    // The cursor is placed inside the window, at (150, 150) on the screen, and the move message is
    // sent as well. The hidden and collapsed ticks look at the cursor, as the tests that move it
    // with cursorAt show.
    cursorAt(kLeft + 50, kTop + 50);
    SendMessageW(frame(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
  }
  bool noEffectTimer() const {
    bool none = true;
    // takeOver comes before && so every id is killed on each pass. With the operands swapped, the
    // first live timer would short-circuit the rest and leave them running.
    for (UINT_PTR id : {hidden, fadeIn, fadeOut, collapsed, expand, collapse}) none = !takeOver(id) && none;
    return none;
  }
  BYTE alpha() const {
    // If the window is not layered the call fails and 0 is returned.
    BYTE a = 0;
    GetLayeredWindowAttributes(frame(), nullptr, &a, nullptr);
    return a;
  }
  bool layered() const { return (GetWindowLongW(frame(), GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }
  void holdShift() {
    display->injectKey(VK_SHIFT, true);
    // The injected key reaches the key state asynchronously. A SHORT is negative once its high
    // bit, meaning pressed, is set.
    ASSERT_TRUE(uisupport::waitFor([] { return GetAsyncKeyState(VK_SHIFT) < 0; }));
  }

  guitest::OnWindowThread onThread;
};

// The cases show fading out in five steps of a fifth of the level and in ten steps of a tenth.
// Where that share rounds below one, as for level 3, the steps are 1, giving 2, 1, 0 out and 1, 2,
// 3 in.
TEST_F(EffectsTest, AFadeGoesOutStepByStepWaitsForTheCursorToLeaveAndComesBack) {
  struct Case {
    int level;
    std::vector<int> out, in;
  } cases[] = {
      {80, {64, 48, 32, 16, 0}, {8, 16, 24, 32, 40, 48, 56, 64, 72, 80}},
      {100, {80, 60, 40, 20, 0}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
      {3, {2, 1, 0}, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    window->setTransparency(c.level, false);
    // The second argument false chooses fading (the collapse tests pass true), and the fourth is
    // the one-second delay.
    window->setAutoHide(true, false, false, 1, 23, 23, false);
    onThread.run([&] {
      mouseOver();
      // An ASSERT inside the lambda only leaves the lambda, not the whole test.
      ASSERT_TRUE(takeOver(fadeOut));
      EXPECT_TRUE(window->isFaded());
      std::vector<int> seen;
      for (size_t i = 0; i < c.out.size(); ++i) {
        tick(fadeOut);
        seen.push_back(window->getCurrentOpacity());
      }
      EXPECT_EQ(seen, c.out);
      EXPECT_TRUE(layered());
      EXPECT_EQ(alpha(), 0);
      // The hidden phase starts only once the opacity has reached 0.
      ASSERT_TRUE(takeOver(hidden));
      // The countdown runs only while the cursor is away: one second is two ticks outside.
      for (int i = 0; i < 5; ++i) tick(hidden);
      EXPECT_FALSE(takeOver(fadeIn));
      // (900, 700) lies outside the window's screen area of 100..420 by 100..340.
      cursorAt(900, 700);
      tick(hidden);
      EXPECT_FALSE(takeOver(fadeIn));
      tick(hidden);
      ASSERT_TRUE(takeOver(fadeIn));
      seen.clear();
      for (size_t i = 0; i < c.in.size(); ++i) {
        tick(fadeIn);
        seen.push_back(window->getCurrentOpacity());
      }
      EXPECT_EQ(seen, c.in);
      EXPECT_FALSE(window->isFaded());
      // At level 100 the layered style is dropped. Below it the alpha is level * 255 / 100, e.g.
      // 80 gives 204 and 3 gives 7.
      EXPECT_EQ(layered(), c.level < 100);
      if (c.level < 100) {
        EXPECT_EQ(alpha(), c.level * 255 / 100);
      }
      EXPECT_TRUE(noEffectTimer());
    });
  }
}

TEST_F(EffectsTest, TheDelayCountsHalfSecondTicksWithTheCursorAway) {
  struct Case {
    int32_t seconds;
    int ticksToComeBack;  // 0: not within ten ticks
  } cases[] = {{-5, 1}, {0, 1}, {1, 2}, {3, 6}, {0x7FFFFFFF, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    window->setTransparency(50, false);
    window->setAutoHide(true, false, false, c.seconds, 23, 23, false);
    onThread.run([&] {
      mouseOver();
      ASSERT_TRUE(takeOver(fadeOut));
      while (window->getCurrentOpacity() > 0) tick(fadeOut);
      ASSERT_TRUE(takeOver(hidden));
      cursorAt(900, 700);
      int ticks = 0;
      while (ticks < 10 && !takeOver(fadeIn)) {
        tick(hidden);
        ++ticks;
      }
      // A loop that reached ten ticks without fade-in counts as 0, the case's mark for never.
      EXPECT_EQ(ticks == 10 ? 0 : ticks, c.ticksToComeBack);
      // Effects are switched off before the next case turns them on again.
      window->setAutoHide(false, false, false, 5, 23, 23, false);
    });
  }
}

TEST_F(EffectsTest, EffectsLimitedToTopmostWindowsWaitForKeepOnTop) {
  window->setTransparency(90, false);
  // The third argument true limits effects to keep-on-top windows, so nothing starts until
  // setKeepOnTop(true).
  window->setAutoHide(true, false, true, 5, 23, 23, false);
  onThread.run([&] {
    mouseOver();
    EXPECT_TRUE(noEffectTimer());
    EXPECT_EQ(window->getCurrentOpacity(), 90);
  });
  window->setKeepOnTop(true);
  onThread.run([&] {
    mouseOver();
    EXPECT_TRUE(takeOver(fadeOut));
  });
}

TEST_F(EffectsTest, AHeldShiftKeepsTheWindowVisible) {
  window->setTransparency(60, false);
  // The last argument true lets a held Shift keep the window at full opacity, 100 rather than 60.
  window->setAutoHide(true, false, false, 0, 23, 23, true);
  holdShift();
  onThread.run([&] {
    mouseOver();
    EXPECT_TRUE(noEffectTimer());
    EXPECT_EQ(window->getCurrentOpacity(), 100);
  });
  display->injectKey(VK_SHIFT, false);
  ASSERT_TRUE(uisupport::waitFor([] { return GetAsyncKeyState(VK_SHIFT) >= 0; }));
  onThread.run([&] {
    mouseOver();
    ASSERT_TRUE(takeOver(fadeOut));
    while (window->getCurrentOpacity() > 0) tick(fadeOut);
    ASSERT_TRUE(takeOver(hidden));
    tick(hidden);  // no delay: back at the first tick
    ASSERT_TRUE(takeOver(fadeIn));
    tick(fadeIn);
    // One fade-in step of 60 / 10 gives 6.
    EXPECT_EQ(window->getCurrentOpacity(), 6);
  });
  holdShift();
  onThread.run([&] {
    // A Shift held during fade-in jumps to the full level at the next tick and ends the fade.
    tick(fadeIn);
    EXPECT_EQ(window->getCurrentOpacity(), 60);
    EXPECT_FALSE(window->isFaded());
  });
}

TEST_F(EffectsTest, ACollapseShrinksWaitsForTheCursorToLeaveTheOldAreaAndGrowsBack) {
  // A bare popup: the window system sets no minimum size to its frame.
  window->setFramed(false);
  window->setResizable(false);
  window->setBounds(kLeft, kTop, 320, 240);
  Box* box = Box::acquire();
  box->fillParent();
  window->add(box);
  int boxWidth = box->getWidth(), boxHeight = box->getHeight();
  window->setAutoHide(true, true, false, 2, 23, 23, false);
  onThread.run([&] {
    mouseOver();
    ASSERT_TRUE(takeOver(collapse));
    EXPECT_TRUE(window->isCollapsed());
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 5; ++i) {
      tick(collapse);
      seen.emplace_back(window->getWidth(), window->getHeight());
    }
    // The steps are 320 / 5 = 64 and 240 / 5 = 48 per tick, and the last tick is clamped to the 23
    // x 23 collapsed size.
    std::vector<std::pair<int, int>> shrinking{{256, 192}, {192, 144}, {128, 96}, {64, 48}, {23, 23}};
    EXPECT_EQ(seen, shrinking);
    // The children keep their places for the size the window comes back to.
    EXPECT_EQ(box->getWidth(), boxWidth);
    EXPECT_EQ(box->getHeight(), boxHeight);
    ASSERT_TRUE(takeOver(collapsed));
    // (410, 330) on the screen lies outside the 23 x 23 window but inside the 320 x 240 it had, so
    // no expansion starts.
    cursorAt(kLeft + 310, kTop + 230);  // outside the small window, inside the area it had
    tick(collapsed);
    EXPECT_FALSE(takeOver(expand));
    cursorAt(kLeft + 330, kTop + 100);
    tick(collapsed);
    ASSERT_TRUE(takeOver(expand));
    seen.clear();
    for (int i = 0; i < 15; ++i) {
      tick(expand);
      seen.emplace_back(window->getWidth(), window->getHeight());
    }
    // Steps of 320 / 15 and 240 / 15 up to the remembered size.
    EXPECT_EQ(seen.front(), std::make_pair(44, 39));
    EXPECT_EQ(seen[1], std::make_pair(65, 55));
    EXPECT_EQ(seen.back(), std::make_pair(320, 240));
    EXPECT_FALSE(window->isCollapsed());
    EXPECT_TRUE(noEffectTimer());
    EXPECT_EQ(window->getX(), kLeft);
    EXPECT_EQ(box->getWidth(), boxWidth);
  });
}

TEST_F(EffectsTest, AFrameThatStopsShrinkingEndsTheCollapseWhereItIs) {
  window->setAutoHide(true, true, false, 5, 23, 23, false);
  onThread.run([&] {
    mouseOver();
    ASSERT_TRUE(takeOver(collapse));
    int ticks = 0;
    // The collapsed timer starting marks the end of shrinking; the 20-tick bound keeps the loop
    // from spinning forever.
    while (!takeOver(collapsed) && ticks < 20) {
      tick(collapse);
      ++ticks;
    }
    EXPECT_LT(ticks, 20);
    EXPECT_EQ(window->getWidth(), GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(window->getHeight(), GetSystemMetrics(SM_CYMINTRACK));
    cursorAt(900, 700);
    tick(collapsed);
    ASSERT_TRUE(takeOver(expand));
    // ticks carries over from shrinking, so both loops together stay under 60.
    while (window->isCollapsed() && ticks < 60) {
      tick(expand);
      ++ticks;
    }
    EXPECT_EQ(window->getWidth(), 320);
    EXPECT_EQ(window->getHeight(), 240);
  });
}

TEST_F(EffectsTest, ANegativeCollapsedSizeKeepsThatDimension) {
  // A width of -1 keeps 320 while the height shrinks to 30. Ten ticks are more than enough, so the
  // collapsed phase is already running.
  window->setAutoHide(true, true, false, 5, -1, 30, false);
  onThread.run([&] {
    mouseOver();
    ASSERT_TRUE(takeOver(collapse));
    for (int i = 0; i < 10; ++i) tick(collapse);
    EXPECT_EQ(window->getWidth(), 320);
    EXPECT_EQ(window->getHeight(), 30);
    EXPECT_TRUE(takeOver(collapsed));
  });
}

TEST_F(EffectsTest, AHeldShiftGivesTheSizeBackAtOnce) {
  window->setAutoHide(true, true, false, 5, 23, 23, true);
  onThread.run([&] {
    mouseOver();
    ASSERT_TRUE(takeOver(collapse));
    tick(collapse);
    tick(collapse);
    // Two steps of 64: 320, 256, 192.
    EXPECT_EQ(window->getWidth(), 192);
  });
  holdShift();
  onThread.run([&] {
    mouseOver();
    EXPECT_EQ(window->getWidth(), 320);
    EXPECT_EQ(window->getHeight(), 240);
    EXPECT_FALSE(window->isCollapsed());
    EXPECT_TRUE(noEffectTimer());
  });
}

TEST_F(EffectsTest, StoppingGivesBackSizeAndOpacityAndNoTimerRunsOn) {
  struct Case {
    const char* name;
    std::function<void(Window*)> stop;
  } cases[] = {
      {"setAutoHide", [](Window* w) { w->setAutoHide(false, false, false, 0, 23, 23, false); }},
      {"close", [](Window* w) { w->close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->setTransparency(70, false);
    window->setAutoHide(true, false, false, 5, 23, 23, false);
    onThread.run([&] {
      mouseOver();
      ASSERT_TRUE(takeOver(fadeOut));
      tick(fadeOut);
      // One fade-out step from 70 is 70 - 14 = 56.
      EXPECT_EQ(window->getCurrentOpacity(), 56);
      window->setAutoHide(true, true, false, 5, 23, 23, false);
      // Switching to collapsing mid-fade gives the full level back at once.
      EXPECT_EQ(window->getCurrentOpacity(), 70);
      mouseOver();
      ASSERT_TRUE(takeOver(collapse));
      tick(collapse);
      // The collapse timer is set again after takeOver killed it, so each way of stopping has to
      // kill a live timer.
      SetTimer(frame(), collapse, 10, nullptr);
      c.stop(window);
      EXPECT_EQ(window->getWidth(), 320);
      EXPECT_EQ(window->getHeight(), 240);
      EXPECT_FALSE(window->isCollapsed());
      EXPECT_EQ(window->getCurrentOpacity(), 70);
      EXPECT_TRUE(noEffectTimer());
      // Nothing starts again on a window whose effects are off or that is closed.
      mouseOver();
      EXPECT_TRUE(noEffectTimer());
    });
  }
  // The close case comes last, so the window is left closed.
  EXPECT_TRUE(window->isClosed());
}

TEST_F(EffectsTest, MinimizingStopsACollapse) {
  window->setAutoHide(true, true, false, 5, 23, 23, false);
  onThread.run([&] {
    mouseOver();
    ASSERT_TRUE(takeOver(collapse));
    tick(collapse);
    window->minimize();
    EXPECT_FALSE(window->isCollapsed());
    EXPECT_TRUE(noEffectTimer());
    window->restore();
    EXPECT_EQ(window->getWidth(), 320);
  });
}

TEST_F(EffectsTest, TheRealTimersFadeOutAndBackWhenTheMouseComesAndGoes) {
  window->setTransparency(90, false);
  window->setKeepOnTop(true);
  window->setAutoHide(true, false, true, 1, 23, 23, false);
  // The move goes through the display rather than a sent message, and the real timers drive each
  // phase for up to 20 seconds.
  display->injectMouseMove(250, 250);
  ASSERT_TRUE(uisupport::waitFor([&] { return window->getCurrentOpacity() == 0; }, 20000));
  EXPECT_EQ(alpha(), 0);
  display->injectMouseMove(900, 700);
  EXPECT_TRUE(uisupport::waitFor([&] { return !window->isFaded(); }, 20000));
  EXPECT_EQ(window->getCurrentOpacity(), 90);
  auto state = display->window(reinterpret_cast<uintptr_t>(frame()));
  ASSERT_TRUE(state.has_value());
  // The display's own record holds the alpha: 90 * 255 / 100 = 229.
  EXPECT_EQ(state->alpha, 90 * 255 / 100);
}

}  // namespace
