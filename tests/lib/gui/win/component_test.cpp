// Components as native child windows on the headless display: attaching on the window's thread,
// hiding and showing, suspended bounds, reflected notifications, removal back to the pools, the
// localizer's listeners, and the window's own operations.
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "base/thread/EasyPooler.h"
#include "gui/drawer/ISkin.h"
#include "gui/drawer/Skinner.h"
#include "gui/drawer/window/win/Thin.h"
#include "gui/layout/Pile.h"
#include "gui/win/Box.h"
#include "gui/win/Spacer.h"
#include "gui/win/Window.h"
#include "lang/Localizer.h"
#include "lib/gui/GuiTestSupport.h"
#include "platform/support/UiSupport.h"

namespace {

using guitest::Probe;
using s::gui::win::Box;
using s::gui::win::Spacer;
using s::gui::win::Window;

// A probe that records the order its native windows were made in and the messages it handled.
class Witness final : public s::gui::win::Component<s::gui::IComponent> {
  // A component class name of its own for the probe.
  S_CLASS_NAME(u"guitest_Witness")

 public:
  // The optional list collects probes in the order their native windows are made; the preferred
  // height of 10 sets where the second probe starts in a column.
  explicit Witness(std::vector<Witness*>* created = nullptr) : created(created) { setPreferredSize(20, 10); }
  // Detaching in both the destructor and release lets the probe live on the stack without pool
  // handling.
  ~Witness() override { detach(); }
  void release() override { detach(); }
  void reset() override {}
  s::base::IObject* newInstance() const override { return nullptr; }
  // Counts focus arrivals and answers every message in the given range with 0x55 after recording
  // it, so a test can tell which messages reached the probe and what it answered.
  bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETFOCUS) ++focused;
    if (message >= 0x8003 && message <= 0x8015) {
      heard.push_back(message);
      *result = 0x55;
      return true;
    }
    // Everything else goes to the normal component handling.
    return Component::handleMessage(result, message, wParam, lParam);
  }
  std::vector<UINT> heard;
  DWORD thread = 0;
  std::atomic<int> focused{0};
  bool tabStop = false;

 protected:
  // The child is made with zero size; the layout places it later, and the tab-stop style is added
  // only when tabStop is set.
  bool createNative(HWND parentHandle) override {
    return CreateEx(0, s::gui::kWindowClassName, u"", WS_CHILD | (tabStop ? WS_TABSTOP : 0), 0, 0, 0, 0, parentHandle,
                    nullptr);
  }
  // Runs after the native window exists, recording the creating thread for the threading
  // assertion.
  void afterCreate() override {
    thread = GetCurrentThreadId();
    if (created) created->push_back(this);
  }

 private:
  std::vector<Witness*>* created;
};

// Each test opens the headless display and gets a fresh window, given back afterwards.
class ComponentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    uisupport::openHeadless();
    window = Window::acquire();
  }
  void TearDown() override { window->release(); }
  // Returns the child's rectangle in its parent's client coordinates.
  RECT placeIn(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  Window* window = nullptr;
};

// Nothing is created until the box joins the window; then the three probes are made in add order,
// on the window's thread rather than the test's.
TEST_F(ComponentTest, ABoxAttachedLaterCreatesItsChildrenInOrderOnTheWindowThread) {
  std::vector<Witness*> created;
  Witness a(&created), b(&created), c(&created);
  Box* box = Box::acquire();
  box->setInsetLeft(5);
  box->setInsetTop(7);
  box->add(&a);
  box->add(&b);
  box->add(&c);
  EXPECT_EQ(a.m_hWnd, nullptr);
  EXPECT_TRUE(created.empty());
  window->add(box);
  ASSERT_EQ(created.size(), 3u);
  EXPECT_EQ(created[0], &a);
  EXPECT_EQ(created[1], &b);
  EXPECT_EQ(created[2], &c);
  DWORD windowThread = GetWindowThreadProcessId(window->m_hWnd, nullptr);
  EXPECT_EQ(a.thread, windowThread);
  EXPECT_NE(a.thread, GetCurrentThreadId());
  EXPECT_EQ(GetParent(b.m_hWnd), box->m_hWnd);
  // The box's insets of 5 and 7 become each child's origin, and the native position adds them to
  // the component position.
  EXPECT_EQ(a.getOriginX(), 5);
  EXPECT_EQ(a.getOriginY(), 7);
  RECT r = placeIn(b.m_hWnd);
  EXPECT_EQ(r.left, b.getX() + 5);
  EXPECT_EQ(r.top, b.getY() + 7);
  // The second probe sits below the first one's height of 10.
  EXPECT_EQ(b.getY(), 10);
  EXPECT_EQ(uisupport::classOf(a.m_hWnd), u"KestrelWindowClass");
  EXPECT_TRUE(GetWindowLongW(box->m_hWnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
  window->remove(box, true);
}

// A hidden box is moved out of view to (-10000, 10000) and returns to its laid-out place when
// shown; the second column box starts at 20, under the first one's fixed height.
TEST_F(ComponentTest, HidingABoxParksItBelowAndShowingPutsItBack) {
  Box* column = Box::acquire();
  Box* first = Box::acquire();
  Box* second = Box::acquire();
  first->setFixedHeight(20, false);
  second->setFixedHeight(20, false);
  column->add(first);
  column->add(second);
  window->add(column);
  window->setSize(300, 200);
  EXPECT_EQ(second->getY(), 20);
  first->setVisible(false, false);
  EXPECT_EQ(first->getX(), -10000);
  EXPECT_EQ(first->getY(), 10000);
  first->setVisible(true, false);
  EXPECT_EQ(first->getX(), 0);
  EXPECT_EQ(first->getY(), 0);
  // Visibility is checked only if the window itself is showing.
  EXPECT_TRUE(IsWindowVisible(first->m_hWnd) || !window->isShowing());
}

// While suspended, setBounds calls leave the native window alone; resuming applies only the last
// bounds, once.
TEST_F(ComponentTest, BoundsSetWhileSuspendedMoveOnceWhenResumed) {
  Witness w;
  Box* box = Box::acquire();
  box->setLayoutManager(s::gui::layout::Pile::shared());
  window->add(box);
  box->add(&w);
  RECT before = placeIn(w.m_hWnd);
  w.suspendLayout();
  w.setBounds(11, 12, 13, 14);
  EXPECT_EQ(placeIn(w.m_hWnd).left, before.left);
  w.setBounds(21, 22, 23, 24);
  EXPECT_EQ(placeIn(w.m_hWnd).left, before.left);
  w.resumeLayout();
  RECT after = placeIn(w.m_hWnd);
  EXPECT_EQ(after.left, 21);
  EXPECT_EQ(after.top, 22);
  EXPECT_EQ(after.right - after.left, 23);
  EXPECT_EQ(after.bottom - after.top, 24);
  window->remove(box, true);
}

// Notifications the box receives about its child are passed to the child as the user messages in
// the list below, in the same order.
TEST_F(ComponentTest, ChildNotificationsAreReflectedToTheChild) {
  Witness w;
  Box* box = Box::acquire();
  window->add(box);
  box->add(&w);
  LPARAM child = reinterpret_cast<LPARAM>(w.m_hWnd);
  // The box hands back the child's answer of 0x55 for the colour and the first notification, but
  // answers 0 for the plain command and for the second notification although the child hears both.
  EXPECT_EQ(SendMessageW(box->m_hWnd, WM_COMMAND, MAKEWPARAM(0, 0), child), 0);
  SendMessageW(box->m_hWnd, WM_COMMAND, MAKEWPARAM(0, 5), child);
  SendMessageW(box->m_hWnd, WM_COMMAND, MAKEWPARAM(0, 0x300), child);
  EXPECT_EQ(SendMessageW(box->m_hWnd, WM_CTLCOLORBTN, 0, child), 0x55);
  NMHDR header{w.m_hWnd, 0, static_cast<UINT>(-12)};
  EXPECT_EQ(SendMessageW(box->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 0x55);
  header.code = static_cast<UINT>(-101);
  EXPECT_EQ(SendMessageW(box->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header)), 0);
  EXPECT_EQ(w.heard, (std::vector<UINT>{s::gui::UM_COMMAND, s::gui::UM_COMMAND_DOUBLE, s::gui::UM_COMMAND_CHANGE,
                                        s::gui::UM_CTLCOLOR, s::gui::UM_NOTIFY_CUSTOMDRAW,
                                        s::gui::UM_NOTIFY_ITEMCHANGED}));
  window->remove(box, true);
}

// Tab moves focus from the first tab-stop probe to the second and then wraps back to the first, so
// the first one is focused twice.
TEST_F(ComponentTest, TabMovesTheFocusBetweenTheChildControls) {
  uisupport::HeadlessDisplay* display = uisupport::openHeadless();
  Witness first, second;
  first.tabStop = second.tabStop = true;
  Box* box = Box::acquire();
  box->setRowLayout();
  box->add(&first);
  box->add(&second);
  window->add(box);
  window->show(true, true);
  // The frame itself wants every key; navigation starts from a focused control, focused here on
  // the window's thread through the user message.
  struct Focuser : s::gui::events::IEventListener {
    HWND target = nullptr;
    int32_t onEvent(s::base::IObject*, int32_t) override {
      SetFocus(target);
      return 0;
    }
  } focuser;
  focuser.target = first.m_hWnd;
  window->addUserMessageListener(&focuser);
  window->sendUserMessage(0, 0, 0, 0);
  // Sending the user message waits for the listener, so the focus count can be checked at once.
  EXPECT_EQ(first.focused, 1);
  display->injectKey(VK_TAB, true);
  display->injectKey(VK_TAB, false);
  EXPECT_TRUE(uisupport::waitFor([&] { return second.focused == 1; }));
  display->injectKey(VK_TAB, true);
  display->injectKey(VK_TAB, false);
  EXPECT_TRUE(uisupport::waitFor([&] { return first.focused == 2; }));
  window->remove(box, true);
}

// Deep removal gives the two boxes and the two spacers back to their pools and destroys the inner
// native window.
TEST_F(ComponentTest, RemovingABoxDeepGivesEveryDescendantBack) {
  Box* outer = Box::acquire();
  Box* inner = Box::acquire();
  inner->add(Spacer::acquire());
  outer->add(inner);
  outer->add(Spacer::acquire());
  window->add(outer);
  HWND innerHandle = inner->m_hWnd;
  ASSERT_NE(innerHandle, nullptr);
  // Free counts are read before removal so only the returned objects are counted.
  uint32_t boxes = Box::pool()->freeCount(), spacers = Spacer::pool()->freeCount();
  window->remove(outer, true);
  EXPECT_EQ(Box::pool()->freeCount(), boxes + 2);
  EXPECT_EQ(Spacer::pool()->freeCount(), spacers + 2);
  EXPECT_FALSE(IsWindow(innerHandle));
  EXPECT_EQ(window->getChildCount(), 0u);
}

// The window and each attached component each add one localizer listener; removing the box drops
// its one, and clearing the window's localizer drops the window's own.
TEST_F(ComponentTest, AttachedComponentsListenToTheWindowsLocalizerUntilDetached) {
  s::lang::Localizer* localizer = s::lang::Localizer::acquire();
  window->setLocalizer(localizer);
  uint32_t base = localizer->listenerCount();
  Box* box = Box::acquire();
  window->add(box);
  EXPECT_EQ(localizer->listenerCount(), base + 1);
  window->remove(box, true);
  EXPECT_EQ(localizer->listenerCount(), base);
  window->setLocalizer(nullptr);
  EXPECT_EQ(localizer->listenerCount(), base - 1);
  localizer->release();
}

// Only real changes of visibility trim the working set: the second show and the second hide each
// add nothing.
TEST_F(ComponentTest, ShowingTwiceOrHidingTwiceDoesNothing) {
  uint32_t trims = Window::workingSetTrims();
  window->show(true, false);
  EXPECT_TRUE(window->isShowing());
  EXPECT_TRUE(IsWindowVisible(window->m_hWnd));
  EXPECT_EQ(Window::workingSetTrims(), trims + 1);
  window->show(true, false);
  EXPECT_EQ(Window::workingSetTrims(), trims + 1);
  window->show(false, false);
  EXPECT_FALSE(IsWindowVisible(window->m_hWnd));
  window->show(false, false);
  EXPECT_EQ(Window::workingSetTrims(), trims + 2);
}

// A 240-wide window at 834 would end at 1074, so it is pulled to 784, its right edge at 1024; one
// wider than the screen is put at 0.
TEST_F(ComponentTest, KeepOnScreenPullsTheWindowBackInside) {
  window->setBounds(834, 10, 240, 120);
  window->keepOnScreen();
  EXPECT_EQ(window->getX(), 784);
  window->setBounds(100, 10, 1100, 120);
  window->keepOnScreen();
  EXPECT_EQ(window->getX(), 0);
}

// A window larger than the work area goes to its corner, while a 224 by 128 one is centred at 400
// + 112 = 512 and 300 + 64 = 364.
TEST_F(ComponentTest, CentringALargeWindowPlacesItAtTheWorkAreasCorner) {
  window->setSize(2000, 2000);
  window->centerInParent();
  EXPECT_EQ(window->getX(), 0);
  EXPECT_EQ(window->getY(), 0);
  window->setSize(224, 128);
  window->centerInParent();
  EXPECT_EQ(window->getX(), 400);
  EXPECT_EQ(window->getY(), 300);
}

// A fixed width of -1 releases the width without changing it, and a minimum of -1 takes the
// current width, here 300.
TEST_F(ComponentTest, MinimumAndFixedSizes) {
  EXPECT_EQ(window->getMinWidth(), 0);
  window->setMinimumWidth(50);
  window->setFixedWidth(-1);
  EXPECT_EQ(window->getWidth(), 240);
  window->setFixedWidth(300);
  EXPECT_EQ(window->getWidth(), 300);
  EXPECT_EQ(window->getHeight(), 120);
  EXPECT_EQ(window->getMinWidth(), 50);
  window->setMinimumWidth(-1);
  EXPECT_EQ(window->getMinWidth(), 300);
  window->setFixedWidth(-1);
  Box* box = Box::acquire();
  box->setFixedWidth(400, false);
  box->setFixedHeight(300, false);
  window->add(box);
  // A child with fixed size makes the window's minimum the child's width plus the frame, and
  // enforcing it gives a client area of exactly 400 by 300.
  EXPECT_EQ(window->getMinWidth(), 400 + window->getFrameWidth());
  window->enforceMinimumSize();
  EXPECT_EQ(window->getHeight() - window->getClientHeight(), window->getFrameHeight());
  EXPECT_EQ(window->getClientWidth(), 400);
  EXPECT_EQ(window->getClientHeight(), 300);
}

// Each frame-style switch adds its style when on and takes it away when off, leaving the others.
TEST_F(ComponentTest, FrameStyleSwitchesAddAndRemoveTheirStyle) {
  // Each switch is given its style bit and whether it lives in the extended style word.
  struct Case {
    const char* name;
    void (Window::*set)(bool);
    DWORD style;
    bool extended;
  };
  const Case cases[] = {
      {"maximize box", &Window::setMaximizeBox, WS_MAXIMIZEBOX, false},
      {"minimize box", &Window::setMinimizeBox, WS_MINIMIZEBOX, false},
      {"system menu", &Window::setSystemMenu, WS_SYSMENU, false},
      {"title bar", &Window::setTitleBar, WS_CAPTION, false},
      {"sizing frame", &Window::setResizable, WS_THICKFRAME, false},
      {"tool window", &Window::setToolWindow, WS_EX_TOOLWINDOW, true},
      {"client edge", &Window::setClientEdge, WS_EX_CLIENTEDGE, true},
      {"task-bar button", &Window::setTaskbarButton, WS_EX_APPWINDOW, true},
  };
  HWND frame = window->m_hWnd;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int which = c.extended ? GWL_EXSTYLE : GWL_STYLE;
    // Switching on, off and on again checks both directions and that turning a style on twice from
    // off behaves the same.
    for (bool on : {true, false, true}) {
      DWORD before = static_cast<DWORD>(GetWindowLongW(frame, which));
      (window->*c.set)(on);
      DWORD after = static_cast<DWORD>(GetWindowLongW(frame, which));
      EXPECT_EQ(after & c.style, on ? c.style : 0u);
      EXPECT_EQ(after & ~c.style, before & ~c.style);
    }
  }
  // Modal state disables the frame window and restores it afterwards.
  window->setModalState(true);
  EXPECT_FALSE(IsWindowEnabled(frame));
  window->setModalState(false);
  EXPECT_TRUE(IsWindowEnabled(frame));
}

// The task-bar button follows the switch on the display too, also while the window is shown.
TEST_F(ComponentTest, TheTaskbarButtonReachesTheDisplay) {
  // Reads whether the headless display lists the window with a task-bar button.
  auto* display = uisupport::openHeadless();
  auto button = [&] {
    return display->window(reinterpret_cast<uintptr_t>(window->m_hWnd))->traits.taskbarButton;
  };
  window->setTaskbarButton(false);
  window->show(true, false);
  EXPECT_FALSE(button());
  window->setTaskbarButton(true);
  EXPECT_TRUE(button());
  // Changing the switch on a shown window must not hide it.
  EXPECT_TRUE(IsWindowVisible(window->m_hWnd));
  window->setTaskbarButton(false);
  EXPECT_FALSE(button());
}

TEST_F(ComponentTest, ACaptionWithoutANumberLeavesTheTitle) {
  window->setTitle(u"Mine");
  // A caption number of -1 means no localized caption, so the title set before stays.
  window->setCaptionText(-1, 5);
  EXPECT_EQ(std::u16string(window->getTitle()), u"Mine");
}

TEST_F(ComponentTest, AFrameDrawerTurnsTheFrameIntoAPopup) {
  DWORD before = GetWindowLongW(window->m_hWnd, GWL_STYLE);
  // Passing no drawer leaves the style exactly as it was.
  window->setFrameDrawer(nullptr, false);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window->m_hWnd, GWL_STYLE)), before);
  window->setFrameDrawer(s::gui::drawer::window::win::Thin::acquire(), true);
  DWORD style = GetWindowLongW(window->m_hWnd, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  // The caption style is two bits, so it is compared whole; one remaining bit alone would still
  // pass.
  EXPECT_FALSE((style & WS_CAPTION) == WS_CAPTION);
  EXPECT_FALSE(style & WS_THICKFRAME);
}

TEST_F(ComponentTest, TheSkinManagersWindowDrawerPaintsTheFrameAndFollowsItsChoice) {
  s::gui::drawer::Skinner* skinner = s::gui::drawer::Skinner::createSkinner();
  skinner->selectSkin(u"Classic LG");
  window->setSkinner(skinner);
  EXPECT_TRUE(window->hasSkinner());
  EXPECT_EQ(window->getFrameDrawer(), skinner->getCurrentSkin()->getWindowDrawer());
  EXPECT_TRUE(GetWindowLongW(window->m_hWnd, GWL_STYLE) & WS_POPUP);
  // Picks whichever of the first two skins is not current, so the selection below is a real
  // change.
  s::gui::drawer::ISkin* other = skinner->getSkin(0) == skinner->getCurrentSkin() ? skinner->getSkin(1) : skinner->getSkin(0);
  skinner->selectSkin(other->getName());
  EXPECT_EQ(window->getFrameDrawer(), other->getWindowDrawer());
  window->setSkinner(nullptr);
  skinner->release();
}

TEST_F(ComponentTest, ACloseListenerCanKeepTheWindowOpen) {
  struct Keeper : s::gui::events::IEventListener {
    Window* window = nullptr;
    bool keep = true;
    int32_t onEvent(s::base::IObject*, int32_t type) override {
      // Cancelling only on close events, and only while keep is set, lets the second close finish.
      if (type == s::gui::IWindow::kClose && keep) window->cancelClose();
      return 0;
    }
  } keeper;
  keeper.window = window;
  window->addCloseListener(&keeper);
  window->show(true, false);
  window->close();
  EXPECT_FALSE(window->isClosed());
  EXPECT_TRUE(window->isShowing());
  keeper.keep = false;
  window->close();
  window->waitUntilClosed();
  EXPECT_TRUE(window->isClosed());
  EXPECT_FALSE(window->isShowing());
  // A closed window is hidden but its native handle still exists.
  EXPECT_TRUE(IsWindow(window->m_hWnd));
}

// A box that fills its parent must take the whole client area after the window is resized.
TEST_F(ComponentTest, ResizingTheWindowLaysItOutAgain) {
  Box* box = Box::acquire();
  box->fillParent();
  window->add(box);
  window->setSize(300, 200);
  EXPECT_EQ(box->getWidth(), window->getClientWidth());
  EXPECT_EQ(box->getHeight(), window->getClientHeight());
}

}  // namespace
