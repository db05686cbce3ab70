// Activation between windows and threads (WM_ACTIVATEAPP, the next window taking over when the active
// one goes), reparenting, the per-thread key state, input that follows what the window thread did
// with the input before, and the creation hook.
#include "platform/user/TestWindow.h"

#include "display/DisplaySelection.h"
#include "display/headless/HeadlessDisplay.h"

#include <win/error.h>
#include <win/sync.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <thread>

using platform::display::DisplaySelection;
using platform::display::MouseButton;
using testsupport::pumpMessages;
using testsupport::Received;
using testsupport::TestWindow;
using testsupport::WindowThread;

namespace {

// Waits up to five seconds for another thread to make the condition true, handling meanwhile what
// that thread sends to this one's windows.
template <typename Condition>
bool waitFor(Condition condition) {
  // 5000 rounds of pumping and a 1 ms sleep give about five seconds. The condition is tested once
  // more after the last round.
  for (int i = 0; i < 5000; ++i) {
    if (condition()) return true;
    pumpMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return condition();
}

// Keeps one window's entries for one message in arrival order, with their parameters.
std::vector<Received> only(const TestWindow& w, UINT message) {
  std::vector<Received> out;
  for (const Received& r : w.log())
    if (r.message == message) out.push_back(r);
  return out;
}

std::vector<LONG> edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

class Activation : public ::testing::Test {
 protected:
  // DisplaySelection::headless() must give a display, since several tests inject input or read
  // stacking from it.
  void SetUp() override {
    display = DisplaySelection::headless();
    ASSERT_NE(nullptr, display);
  }
  platform::display::headless::HeadlessDisplay* display = nullptr;
};

TEST_F(Activation, ActivationMovingToAnotherThreadTellsBothThreads) {
  TestWindow mine, mineToo, theirs;
  mine.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 100, 100);
  mineToo.create(WS_POPUP, 300, 10, 50, 50);  // hidden windows of the thread hear it too
  // The other thread owns its own message queue. theirs is created inside run() so that window
  // belongs to that thread.
  WindowThread other;
  other.run([&] { theirs.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 200, 100, 100); });
  SetForegroundWindow(mine.handle);
  pumpMessages();
  // The logs are cleared after the first activation, so only the switch to the other thread is
  // counted.
  mine.clear();
  mineToo.clear();
  theirs.clear();

  SetForegroundWindow(theirs.handle);
  pumpMessages();
  // The losing thread hears WM_ACTIVATEAPP once, with wParam FALSE and lParam naming the thread
  // that gains.
  auto lost = only(mine, WM_ACTIVATEAPP);
  ASSERT_EQ(1u, lost.size());
  EXPECT_EQ(FALSE, static_cast<BOOL>(lost[0].wParam));
  EXPECT_EQ(static_cast<LPARAM>(other.id), lost[0].lParam) << "names the thread that gains it";
  // mineToo is hidden, yet it still hears the message as a window of the losing thread.
  EXPECT_EQ(1u, only(mineToo, WM_ACTIVATEAPP).size());
  // The empty job waits for the other thread to finish what it was sent before theirs' log is
  // read.
  other.run([] {});
  auto gained = only(theirs, WM_ACTIVATEAPP);
  ASSERT_EQ(1u, gained.size());
  EXPECT_EQ(TRUE, static_cast<BOOL>(gained[0].wParam));
  EXPECT_EQ(static_cast<LPARAM>(GetCurrentThreadId()), gained[0].lParam);
  // On the gaining side, WM_ACTIVATEAPP comes before WM_NCACTIVATE, which comes before
  // WM_ACTIVATE.
  auto order = testsupport::only(theirs.messages(), {WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE});
  EXPECT_EQ((std::vector<UINT>{WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE}), order);

  SetForegroundWindow(mine.handle);
  pumpMessages();
  mine.clear();
  ShowWindow(mineToo.handle, SW_SHOW);
  SetForegroundWindow(mineToo.handle);
  pumpMessages();
  // Switching between two windows of one thread sends no WM_ACTIVATEAPP.
  EXPECT_EQ(0u, only(mine, WM_ACTIVATEAPP).size()) << "within one thread nothing is said";
  DestroyWindow(mineToo.handle);
  DestroyWindow(mine.handle);
  // theirs is destroyed on its own thread, since a window can only be destroyed by the thread that
  // created it.
  other.run([&] { DestroyWindow(theirs.handle); });
}

// Without an owner, activation passes to below, the next window down in z-order. With an owner,
// the owner takes it even though below lies above the owner.
TEST_F(Activation, TheNextWindowTakesOverWhenTheActiveOneGoes) {
  enum class How { hide, destroy, minimize };
  struct Case {
    const char* name;
    How how;
    bool owned;  // the leaving window has a visible owner
  };
  const Case cases[] = {
      {"hidden", How::hide, false},         {"destroyed", How::destroy, false},
      {"minimized", How::minimize, false},  {"hidden, owner first", How::hide, true},
      {"destroyed, owner first", How::destroy, true},
  };
  for (const Case& c : cases) {
    // Fresh windows for each case keep one case's activation and stacking from affecting the next.
    TestWindow owner, below, leaving;
    owner.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 100, 100);
    below.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 100, 100);
    leaving.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 90, 90, 100, 100, c.owned ? owner.handle : nullptr);
    SetForegroundWindow(leaving.handle);
    pumpMessages();
    ASSERT_EQ(leaving.handle, GetActiveWindow()) << c.name;
    switch (c.how) {
      case How::hide:
        ShowWindow(leaving.handle, SW_HIDE);
        break;
      case How::destroy:
        DestroyWindow(leaving.handle);
        break;
      case How::minimize:
        ShowWindow(leaving.handle, SW_MINIMIZE);
        break;
    }
    pumpMessages();
    HWND expected = c.owned ? owner.handle : below.handle;
    EXPECT_EQ(expected, GetActiveWindow()) << c.name;
    EXPECT_EQ(expected, GetFocus()) << c.name << ": the new active window takes the focus";
    // A hidden or minimized window still exists, so only those are destroyed here; the destroyed
    // case is skipped.
    if (IsWindow(leaving.handle)) DestroyWindow(leaving.handle);
    DestroyWindow(below.handle);
    DestroyWindow(owner.handle);
  }
}

// The windows in the order EnumWindows lists them, top first, of those given.
std::vector<HWND> stackedAmong(const std::vector<HWND>& those) {
  std::vector<HWND> all;
  EnumWindows(
      [](HWND h, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  std::vector<HWND> out;
  for (HWND h : all)
    if (std::find(those.begin(), those.end(), h) != those.end()) out.push_back(h);
  return out;
}

// An owned window stays above its owner, also when the owner is raised or activated (as when the
// owned window is minimized and the activation passes to the owner); a window of its own does not
// come along.
TEST_F(Activation, OwnedWindowsStayAboveTheirOwner) {
  TestWindow owner, owned, ownedByOwned, other;
  owner.create(WS_POPUP | WS_VISIBLE, 0, 0, 10, 10);
  owned.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 100, 100, owner.handle);
  ownedByOwned.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 100, 100, owned.handle);
  other.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 60, 100, 100);
  pumpMessages();
  const std::vector<HWND> four{owner.handle, owned.handle, ownedByOwned.handle, other.handle};
  // Each visible window created comes on top, so creation order reversed is the stacking: other,
  // ownedByOwned, owned, owner.
  EXPECT_EQ(stackedAmong(four), (std::vector<HWND>{other.handle, ownedByOwned.handle, owned.handle, owner.handle}));

  // Raising the owner also lifts its whole owned chain above it, leaving other at the bottom.
  SetWindowPos(owner.handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(stackedAmong(four), (std::vector<HWND>{ownedByOwned.handle, owned.handle, owner.handle, other.handle}));
  SetWindowPos(other.handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetForegroundWindow(owned.handle);
  pumpMessages();
  // Minimizing owned passes activation to its owner. The chain stays above the owner and above
  // other, which was on top before.
  ShowWindow(owned.handle, SW_MINIMIZE);
  pumpMessages();
  EXPECT_EQ(stackedAmong(four), (std::vector<HWND>{ownedByOwned.handle, owned.handle, owner.handle, other.handle}));
  // The display stacks them alike, bottom first.
  std::vector<uint64_t> order = display->stackingOrder();
  auto place = [&](HWND h) { return std::find(order.begin(), order.end(), reinterpret_cast<uintptr_t>(h)) - order.begin(); };
  EXPECT_LT(place(owner.handle), place(owned.handle));
  EXPECT_LT(place(owned.handle), place(ownedByOwned.handle));
  for (HWND h : {ownedByOwned.handle, owned.handle, owner.handle, other.handle}) DestroyWindow(h);
}

TEST_F(Activation, WithNoWindowLeftNothingIsActive) {
  // The local `only` hides the helper function, so the helper is called as ::only below.
  TestWindow only, hiddenOne;
  hiddenOne.create(WS_POPUP, 0, 0, 10, 10);
  only.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 100, 100);
  SetForegroundWindow(only.handle);
  pumpMessages();
  hiddenOne.clear();
  // With no visible window left, the foreground is empty at once, without pumping. The thread's
  // hidden window hears WM_ACTIVATEAPP with FALSE.
  ShowWindow(only.handle, SW_HIDE);
  EXPECT_EQ(nullptr, GetForegroundWindow());
  auto told = ::only(hiddenOne, WM_ACTIVATEAPP);
  ASSERT_EQ(1u, told.size()) << "the thread loses the activation";
  EXPECT_EQ(FALSE, static_cast<BOOL>(told[0].wParam));
  DestroyWindow(only.handle);
  DestroyWindow(hiddenOne.handle);
}

TEST_F(Activation, SetParentMovesAWindowBetweenParentsAndTheDesktop) {
  TestWindow first, second, child, grandChild;
  first.create(WS_POPUP | WS_VISIBLE, 10, 10, 200, 200);
  second.create(WS_POPUP | WS_VISIBLE, 300, 10, 200, 200);
  child.create(WS_CHILD | WS_VISIBLE, 20, 30, 50, 40, first.handle);
  grandChild.create(WS_CHILD | WS_VISIBLE, 1, 1, 5, 5, child.handle);
  TestWindow sibling;
  sibling.create(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, second.handle);

  // SetParent answers the old parent, and the subtree moves with child.
  EXPECT_EQ(first.handle, SetParent(child.handle, second.handle)) << "answers the old parent";
  EXPECT_EQ(second.handle, GetParent(child.handle));
  EXPECT_TRUE(IsChild(second.handle, grandChild.handle)) << "descendants come along";
  EXPECT_FALSE(IsChild(first.handle, child.handle));
  EXPECT_EQ(child.handle, GetWindow(second.handle, GW_CHILD)) << "at the top of the new siblings";
  RECT r;
  GetWindowRect(child.handle, &r);
  // The child keeps its offset inside the new parent's client area: 300+20=320, 10+30=40, and it
  // stays 50 wide and 40 high, giving 370 and 80.
  EXPECT_EQ((std::vector<LONG>{320, 40, 370, 80}), edges(r)) << "the same place in the new parent's client area";

  SetLastError(0);
  // Parenting a window below its own descendant would make a cycle. It is refused with
  // ERROR_INVALID_PARAMETER.
  EXPECT_EQ(nullptr, SetParent(child.handle, grandChild.handle)) << "a window cannot go below itself";
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_PARAMETER), GetLastError());
  // A handle that names no window fails too, and the earlier parent stays.
  EXPECT_EQ(nullptr, SetParent(reinterpret_cast<HWND>(0x7777), second.handle));
  EXPECT_EQ(second.handle, GetParent(child.handle));

  // Moving the child to the desktop drops WS_CHILD and gives it a display window. The same offset
  // now counts from the screen origin, giving (20,30)–(70,70).
  EXPECT_EQ(second.handle, SetParent(child.handle, nullptr));
  EXPECT_EQ(child.handle, GetAncestor(child.handle, GA_ROOT)) << "on the desktop it is a top-level window";
  EXPECT_FALSE(GetWindowLongW(child.handle, GWL_STYLE) & WS_CHILD);
  EXPECT_TRUE(display->window(reinterpret_cast<uintptr_t>(child.handle)).has_value()) << "the display shows it";
  GetWindowRect(child.handle, &r);
  EXPECT_EQ((std::vector<LONG>{20, 30, 70, 70}), edges(r));

  // Coming back from the desktop answers the desktop window rather than null. WS_CHILD returns and
  // the display window goes.
  EXPECT_EQ(GetDesktopWindow(), SetParent(child.handle, first.handle));
  EXPECT_TRUE(GetWindowLongW(child.handle, GWL_STYLE) & WS_CHILD);
  EXPECT_FALSE(display->window(reinterpret_cast<uintptr_t>(child.handle)).has_value());
  EXPECT_EQ(first.handle, GetAncestor(grandChild.handle, GA_ROOT));
  DestroyWindow(first.handle);
  EXPECT_FALSE(IsWindow(grandChild.handle)) << "it went with its new parent";
  DestroyWindow(second.handle);
}

// The keyboard's device state changes at once with the injected key. The thread's key state
// changes only when the thread removes the key messages.
TEST_F(Activation, KeyStateFollowsTheMessagesTheThreadHasTaken) {
  TestWindow w;
  w.create(WS_POPUP | WS_VISIBLE, 10, 10, 100, 100);
  SetFocus(w.handle);
  pumpMessages();
  SHORT before = GetKeyState(VK_CAPITAL);
  // Caps Lock's press and release are injected as a pair, so the toggle bit flips once when the
  // thread takes them.
  display->injectKey('K', true);
  display->injectKey(VK_CAPITAL, true);
  display->injectKey(VK_CAPITAL, false);
  // The high bit (0x8000) means down for the async state. For GetKeyState, down shows as a
  // negative value.
  EXPECT_TRUE(GetAsyncKeyState('K') & 0x8000) << "the keyboard is down now";
  EXPECT_LE(0, GetKeyState('K')) << "but the thread has not taken the press yet";
  std::atomic<SHORT> elsewhere{0};
  MSG m;
  // The filter removes only K's WM_KEYDOWN, leaving the Caps Lock messages queued for the later
  // pump.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(static_cast<WPARAM>('K'), m.wParam);
  EXPECT_GT(0, GetKeyState('K'));
  // Another thread, which has taken no key messages, still sees K as up.
  std::thread([&] { elsewhere = GetKeyState('K'); }).join();
  EXPECT_LE(0, elsewhere.load()) << "another thread has its own state";
  pumpMessages();
  // If the toggle bit was 0 before, it must be 1 after the Caps Lock messages are pumped, and the
  // other way round.
  EXPECT_EQ((before & 1) ^ 1, GetKeyState(VK_CAPITAL) & 1) << "a press flips the toggle";
  display->injectKey('K', false);
  pumpMessages();
  EXPECT_LE(0, GetKeyState('K'));
  DestroyWindow(w.handle);
}

// The window's thread takes the capture on the press; moves injected right after it, with no wait,
// must go to the capturing window although the pointer leaves it for another window.
TEST_F(Activation, CaptureTakenOnAPressAppliesToTheMovesRightAfter) {
  TestWindow w, neighbour;
  neighbour.create(WS_POPUP | WS_VISIBLE, 300, 100, 100, 100);
  WindowThread other;
  w.onMessage([](HWND window, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (m == WM_LBUTTONDOWN) SetCapture(window);
    if (m == WM_LBUTTONUP) ReleaseCapture();
    return std::nullopt;
  });
  // All moves follow the press with no wait. x runs 210, 230, … 350, eight moves, passing over
  // neighbour at 300–400.
  other.run([&] { w.create(WS_POPUP | WS_VISIBLE, 100, 100, 100, 100); });
  display->injectMouseButton(MouseButton::left, true, 150, 150);
  for (int x = 210; x <= 350; x += 20) display->injectMouseMove(x, 150);
  display->injectMouseButton(MouseButton::left, false, 350, 150);
  // waitFor pumps this thread while the other thread handles the input.
  EXPECT_TRUE(waitFor([&] { return w.count(WM_LBUTTONUP) == 1; }));
  pumpMessages();
  EXPECT_EQ(0, neighbour.count(WM_MOUSEMOVE));
  auto moves = only(w, WM_MOUSEMOVE);
  ASSERT_EQ(8u, moves.size());
  // The last move at screen x 350, less w's left edge of 100, gives client x 250, which lies
  // beyond w's 100-pixel width.
  EXPECT_EQ(250, GET_X_LPARAM(moves.back().lParam)) << "client coordinates beyond the window";
  other.run([&] { DestroyWindow(w.handle); });
  DestroyWindow(neighbour.handle);
}

// A nonzero answer to HCBT_CREATEWND cancels the window's creation. Every other code is let
// through.
LRESULT CALLBACK refuseEverything(int code, WPARAM, LPARAM) { return code == HCBT_CREATEWND ? 1 : 0; }

// The log and the hook handle are function-local statics because a hook procedure is a plain
// function with no context of its own.
struct HookLog {
  static std::vector<std::pair<HWND, int>>& notices() {
    static std::vector<std::pair<HWND, int>> log;
    return log;
  }
  static HHOOK& hook() {
    static HHOOK h = nullptr;
    return h;
  }
  static LRESULT CALLBACK note(int code, WPARAM wParam, LPARAM lParam) {
    auto* notice = reinterpret_cast<CBT_CREATEWNDW*>(lParam);
    // Records the new window's handle and the width it was asked for, or -1 when no creation
    // struct comes.
    notices().push_back({reinterpret_cast<HWND>(wParam), notice ? notice->lpcs->cx : -1});
    return CallNextHookEx(hook(), code, wParam, lParam);
  }
};

TEST_F(Activation, CreationHookHearsOfEachWindowBeforeItsFirstMessage) {
  HookLog::notices().clear();
  // The hook covers only this thread, on which the window is created next.
  HookLog::hook() = SetWindowsHookExW(WH_CBT, &HookLog::note, nullptr, GetCurrentThreadId());
  ASSERT_NE(nullptr, HookLog::hook());
  TestWindow w;
  bool messageBeforeHook = false;
  // The handler marks any message that reaches the window while no notice has been logged yet.
  w.onMessage([&](HWND, UINT, WPARAM, LPARAM) -> std::optional<LRESULT> {
    if (HookLog::notices().empty()) messageBeforeHook = true;
    return std::nullopt;
  });
  w.create(WS_OVERLAPPEDWINDOW, 10, 10, 123, 80);
  ASSERT_EQ(1u, HookLog::notices().size());
  EXPECT_EQ(w.handle, HookLog::notices()[0].first);
  EXPECT_EQ(123, HookLog::notices()[0].second);
  EXPECT_FALSE(messageBeforeHook);

  // The refusing hook is installed last and so is called first. It answers 1 without calling
  // CallNextHookEx, so note never hears of this window.
  HHOOK refuse = SetWindowsHookExW(WH_CBT, &refuseEverything, nullptr, 0);
  TestWindow refused;
  EXPECT_EQ(nullptr, refused.create(WS_POPUP, 0, 0, 10, 10)) << "the newest hook refuses";
  EXPECT_EQ(1u, HookLog::notices().size()) << "and does not pass the notice on";
  EXPECT_TRUE(UnhookWindowsHookEx(refuse));
  // A hook handle can be removed once; the second removal fails.
  EXPECT_FALSE(UnhookWindowsHookEx(refuse));
  EXPECT_TRUE(UnhookWindowsHookEx(HookLog::hook()));
  TestWindow after;
  after.create(WS_POPUP, 0, 0, 10, 10);
  EXPECT_NE(nullptr, after.handle);
  // With both hooks removed, creation succeeds and nothing more is logged.
  EXPECT_EQ(1u, HookLog::notices().size());
  // A hook for a thread other than the caller's is refused with a null handle.
  EXPECT_EQ(nullptr, SetWindowsHookExW(WH_CBT, &HookLog::note, nullptr, GetCurrentThreadId() + 1))
      << "only the calling thread's hooks";
  DestroyWindow(after.handle);
  DestroyWindow(w.handle);
}

}  // namespace
