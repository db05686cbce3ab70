// Tracking popup menus on the headless display, driven from the test thread while a window thread
// runs TrackPopupMenu: choices by clicks and by keys arrive as WM_COMMAND or as the answer, the owner
// hears WM_INITMENUPOPUP first, the "#32768" window closes on WM_CLOSE, Escape or a click outside,
// submenus open beside their item, the hover highlight shows, and the thread's timers keep running.
#include "platform/support/HeadlessTest.h"

#include <win/menu.h>

#include <atomic>
#include <mutex>

using namespace uisupport;

namespace {

// In `buildMenu` these items sit at positions 0 Open, 1 Save, 3 Grayed and 4 More, with the
// separator at position 2.
enum : UINT { cmdOpen = 100, cmdSave = 101, cmdGray = 102, cmdAlpha = 200, cmdBeta = 201 };

// "&Open", "&Save" (checked), separator, "Grayed" (grayed), "&More" > {"&Alpha", "&Beta" (radio)}.
HMENU buildMenu() {
  HMENU menu = CreatePopupMenu(), sub = CreatePopupMenu();
  // The text after the tab is only shown as the shortcut label; the access letter is the O marked
  // with `&`.
  AppendMenuW(menu, MF_STRING, cmdOpen, u"&Open\tCtrl+O");
  AppendMenuW(menu, MF_STRING | MF_CHECKED, cmdSave, u"&Save");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING | MF_GRAYED, cmdGray, u"Grayed");
  AppendMenuW(sub, MF_STRING, cmdAlpha, u"&Alpha");
  AppendMenuW(sub, MF_STRING, cmdBeta, u"&Beta");
  // Beta becomes the checked radio item, which is why its id is 201, not the unchecked Alpha.
  CheckMenuRadioItem(sub, cmdAlpha, cmdBeta, cmdBeta, MF_BYCOMMAND);
  // The handle goes in the id argument, so "&More" at position 4 opens `sub`, and `sub` is
  // destroyed together with `menu`.
  AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), u"&More");
  return menu;
}

// A window thread that owns a recorder window and tracks one menu on request.
class MenuThread {
 public:
  // `menu` is built before the thread starts so `run` sees it. The constructor returns only after
  // `ready_` is set, which happens just before `TrackPopupMenu` is called.
  explicit MenuThread(UINT flags, POINT at = POINT{200, 150}) : flags_(flags), at_(at) {
    menu = buildMenu();
    thread_ = std::thread([this] { run(); });
    EXPECT_TRUE(waitFor([this] { return ready_.load(); }));
  }
  // The menu is destroyed only after the join, so it is never pulled away while the window thread
  // is still tracking it.
  ~MenuThread() {
    finish();
    if (thread_.joinable()) thread_.join();
    DestroyMenu(menu);
  }
  // Waits until the menu's first window is shown and holds the mouse.
  HWND popup() {
    // The last visible menu window is taken. The wait also requires it to hold the mouse capture,
    // meaning tracking is under way and ready for input.
    HWND found = nullptr;
    EXPECT_TRUE(waitFor([&] {
      auto windows = visibleWindowsOfClass(POPUPMENU_CLASSW);
      found = windows.empty() ? nullptr : windows.back();
      return found && GetCapture() == found;
    }));
    return found;
  }
  // Waits for TrackPopupMenu to return and answers its result.
  BOOL result() {
    // If the menu has not returned, `finish` closes every menu window and stops the loop, so the
    // destructor's join can end.
    EXPECT_TRUE(waitFor([this] { return returned_.load(); })) << "the menu did not close";
    if (!returned_) finish();
    return answer_;
  }
  // The WM_COMMAND messages the owner got after the menu closed.
  std::vector<UINT> commands() {
    std::vector<UINT> out;
    // The low word of `wParam` holds the command id.
    for (const auto& e : owner.entries(WM_COMMAND)) out.push_back(LOWORD(e.wParam));
    return out;
  }
  // The owner window is created on the menu thread, and its recorded messages are read from the
  // test thread.
  Recorder owner;
  HMENU menu = nullptr;
  // Incremented on the menu thread by the owner's handler and read by the test thread.
  std::atomic<int> timerTicks{0};

 private:
  // Everything here runs on the window thread, so the owner window, its timer and the menu loop
  // all belong to that thread.
  void run() {
    owner.create(WS_POPUP | WS_VISIBLE, 0, 0, 150, 100);
    // The handler counts `WM_TIMER` and returns `false` for every message.
    owner.answer([this](UINT m, WPARAM, LPARAM, LRESULT*) {
      if (m == WM_TIMER) ++timerTicks;
      return false;
    });
    // The owner is brought to the foreground and given focus before tracking starts.
    SetForegroundWindow(owner.handle);
    SetFocus(owner.handle);
    // Timer 7 fires every 10 ms. Its ticks show whether the menu loop keeps dispatching timers.
    SetTimer(owner.handle, 7, 10, nullptr);
    ready_ = true;
    // Blocks until the menu closes. With `TPM_RETURNCMD` the answer is the chosen command id, or
    // 0; otherwise it is `TRUE` or `FALSE`.
    answer_ = TrackPopupMenu(menu, flags_, at_.x, at_.y, 0, owner.handle, nullptr);
    KillTimer(owner.handle, 7);
    // Pumping before `returned_` is set means `commands()` already sees the `WM_COMMAND` once
    // `result()` returns.
    pump();  // the posted WM_COMMAND, if any
    returned_ = true;
    MSG msg;
    while (!stop_ && GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
    // The owner is destroyed on the thread that created it.
    DestroyWindow(owner.handle);
  }
  void finish() {
    // A test that failed half way must not leave the thread in its menu loop.
    for (HWND w : visibleWindowsOfClass(POPUPMENU_CLASSW)) SendMessageW(w, WM_CLOSE, 0, 0);
    // Setting `stop_` and then posting `WM_NULL` wakes `GetMessageW`, so the loop re-checks
    // `stop_` and ends.
    stop_ = true;
    if (owner.handle) PostMessageW(owner.handle, WM_NULL, 0, 0);
  }

  UINT flags_;
  POINT at_;
  std::thread thread_;
  std::atomic<bool> ready_{false}, returned_{false}, stop_{false};
  // Written on the menu thread and read by `result()` on the test thread.
  std::atomic<BOOL> answer_{0};
};

// The screen centre of item `index` of an open popup.
POINT itemCentre(HWND popup, int index) {
  RECT r;
  GetWindowRect(popup, &r);
  // Assumes a 3-pixel top border, 22-pixel items and a 7-pixel separator, in `buildMenu` order.
  // Index 4 gives `top + 3 + 22 + 22 + 7 + 22 + 11 = top + 87`. Valid indices are 0 to 4.
  int y = r.top + 3;
  const int heights[] = {22, 22, 7, 22, 22};
  for (int i = 0; i < index; ++i) y += heights[i];
  return POINT{r.left + 60, y + heights[index] / 2};
}

class Tracking : public HeadlessTest {};

TEST_F(Tracking, AClickedItemArrivesAsWmCommandAfterWmInitMenuPopup) {
  MenuThread thread(TPM_LEFTALIGN | TPM_TOPALIGN);
  HWND popup = thread.popup();
  ASSERT_NE(nullptr, popup);
  RECT r;
  GetWindowRect(popup, &r);
  // With left and top alignment, the popup's corner sits exactly at the (200, 150) point passed to
  // `MenuThread`.
  EXPECT_EQ(200, r.left);
  EXPECT_EQ(150, r.top);
  // Index 1 is "&Save", whose command is `cmdSave`.
  POINT p = itemCentre(popup, 1);
  display->injectClick(MouseButton::left, p.x, p.y);
  // Without `TPM_RETURNCMD` the answer is only `TRUE`; the choice arrives as `WM_COMMAND`.
  EXPECT_EQ(TRUE, thread.result());
  EXPECT_EQ(std::vector<UINT>{cmdSave}, thread.commands());
  auto init = thread.owner.entries(WM_INITMENUPOPUP);
  ASSERT_EQ(1u, init.size());
  // The `wParam` of `WM_INITMENUPOPUP` is the menu about to be shown.
  EXPECT_EQ(reinterpret_cast<WPARAM>(thread.menu), init[0].wParam);
  auto order = thread.owner.messages();
  auto first = [&](UINT m) { return std::find(order.begin(), order.end(), m) - order.begin(); };
  EXPECT_LT(first(WM_ENTERMENULOOP), first(WM_INITMENUPOPUP));
  EXPECT_LT(first(WM_INITMENUPOPUP), first(WM_EXITMENULOOP));
  EXPECT_LT(first(WM_EXITMENULOOP), first(WM_COMMAND));
  EXPECT_TRUE(visibleWindowsOfClass(POPUPMENU_CLASSW).empty());
}

TEST_F(Tracking, KeysChooseTheAnswerWithReturnCmd) {
  struct Case {
    const char* name;
    std::vector<unsigned> keys;
    BOOL answer;
  } cases[] = {
      {"down twice and enter", {VK_DOWN, VK_DOWN, VK_RETURN}, cmdSave},
      {"up wraps to the last item and skips nothing but separators", {VK_UP, VK_UP, VK_RETURN}, 0},
      {"access letter", {'S'}, cmdSave},
      {"submenu by letter, then its letter", {'M', 'A'}, cmdAlpha},
      {"submenu by right arrow", {VK_UP, VK_RIGHT, VK_DOWN, VK_RETURN}, cmdBeta},
      {"escape closes the submenu first", {'M', VK_ESCAPE, VK_UP, VK_UP, VK_UP, VK_RETURN}, cmdOpen},
      {"escape closes the menu", {VK_ESCAPE}, 0},
  };
  // Each case gets a fresh thread, so nothing is selected at the start. Up from nothing selects
  // More (4), and a second Up selects Grayed (3). Right on More opens the submenu on Alpha, and
  // Down then reaches Beta. After Escape closes the submenu, three Ups go Grayed, Save, Open,
  // skipping the separator.
  for (const auto& c : cases) {
    MenuThread thread(TPM_RETURNCMD);
    ASSERT_NE(nullptr, thread.popup()) << c.name;
    for (unsigned k : c.keys) key(k);
    if (c.answer == 0 && c.keys.back() != VK_ESCAPE) key(VK_ESCAPE);  // Enter on a grayed item does nothing
    EXPECT_EQ(c.answer, thread.result()) << c.name;
    EXPECT_TRUE(thread.commands().empty()) << "with TPM_RETURNCMD nothing is posted: " << c.name;
  }
}

TEST_F(Tracking, ArrowsThatLeaveTheMenuAtItsEdgeAreToldToTheOwner) {
  // Each key with the number of menu windows open after it; every case ends with a change that can
  // be waited for (a window more or less, or the owner told).
  struct Case {
    const char* name;
    // Each key is paired with the number of menu windows expected to be open after it.
    std::vector<std::pair<unsigned, size_t>> keys;
    // The arrow keys expected in the `wParam` of each `WM_NEXTMENU`, in order.
    std::vector<WPARAM> told;
    // When true, `hmenuIn` is expected to be the "More" submenu, not the top menu.
    bool fromSubmenu;
  } cases[] = {
      {"left at the top level", {{VK_LEFT, 1}}, {VK_LEFT}, false},
      {"right with nothing selected", {{VK_RIGHT, 1}}, {VK_RIGHT}, false},
      {"right on an item without a submenu", {{VK_DOWN, 1}, {VK_RIGHT, 1}}, {VK_RIGHT}, false},
      {"right on an item with a submenu opens it", {{VK_UP, 1}, {VK_RIGHT, 2}}, {}, false},
      {"left in a submenu closes it first", {{VK_UP, 1}, {VK_RIGHT, 2}, {VK_LEFT, 1}}, {}, false},
      {"right in a submenu on an item without one", {{VK_UP, 1}, {VK_RIGHT, 2}, {VK_RIGHT, 2}}, {VK_RIGHT}, true},
  };
  for (const auto& c : cases) {
    // `left` is filled on the menu thread by the handler and read here, so both sides take the
    // mutex.
    std::mutex mutex;
    std::vector<HMENU> left;
    MenuThread thread(TPM_RETURNCMD);
    ASSERT_NE(nullptr, thread.popup()) << c.name;
    // Records the menu the arrow tried to leave, taken from the `MDINEXTMENU` passed in `lParam`.
    thread.owner.answer([&](UINT m, WPARAM, LPARAM lParam, LRESULT*) {
      if (m != WM_NEXTMENU) return false;
      std::lock_guard lock(mutex);
      left.push_back(reinterpret_cast<MDINEXTMENU*>(lParam)->hmenuIn);
      return false;
    });
    for (auto [k, windows] : c.keys) {
      key(k);
      // The menu stays open for an owner that lets the arrow pass.
      EXPECT_TRUE(waitFor([&] { return visibleWindowsOfClass(POPUPMENU_CLASSW).size() == windows; })) << c.name;
    }
    // For cases with no expected messages this passes at once; the per-key waits above already
    // synchronised with the menu thread.
    EXPECT_TRUE(waitFor([&] { return thread.owner.entries(WM_NEXTMENU).size() == c.told.size(); })) << c.name;
    std::vector<WPARAM> told;
    for (const auto& e : thread.owner.entries(WM_NEXTMENU)) told.push_back(e.wParam);
    EXPECT_EQ(told, c.told) << c.name;
    {
      std::lock_guard lock(mutex);
      // Position 4 is "&More", so `GetSubMenu` gives the submenu opened from it.
      HMENU expected = c.fromSubmenu ? GetSubMenu(thread.menu, 4) : thread.menu;
      for (HMENU h : left) EXPECT_EQ(h, expected) << c.name;
    }
    // One Escape per open menu window: each Escape closes one level, and the last one ends
    // tracking with 0.
    for (size_t i = 0; i < c.keys.back().second; ++i) key(VK_ESCAPE);
    EXPECT_EQ(0, thread.result()) << c.name;
    // The handler refers to locals of this iteration, so it is removed before they go out of
    // scope.
    thread.owner.answer(nullptr);
  }
}

TEST_F(Tracking, AnOwnerThatClosesTheMenuOnAnArrowEndsItWithoutAChoice) {
  MenuThread thread(TPM_RETURNCMD);
  ASSERT_NE(nullptr, thread.popup());
  thread.owner.answer([&](UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m != WM_NEXTMENU) return false;
    for (HWND w : visibleWindowsOfClass(POPUPMENU_CLASSW)) SendMessageW(w, WM_CLOSE, 0, 0);
    return false;
  });
  // Down selects Open, then Left at the top level reaches the owner as `WM_NEXTMENU`, and the
  // handler closes the menu.
  key(VK_DOWN);
  key(VK_LEFT);
  EXPECT_EQ(0, thread.result());
  EXPECT_TRUE(visibleWindowsOfClass(POPUPMENU_CLASSW).empty());
  thread.owner.answer(nullptr);
}

TEST_F(Tracking, WmCloseToThePopupWindowClosesTheMenuWithoutACommand) {
  // With flags 0 the answer is `TRUE` even though nothing was chosen, as the next lines check.
  MenuThread thread(0);
  HWND popup = thread.popup();
  ASSERT_NE(nullptr, popup);
  SendMessageW(popup, WM_CLOSE, 0, 0);
  EXPECT_EQ(TRUE, thread.result());
  EXPECT_TRUE(thread.commands().empty());
  // The menu window itself is destroyed, not just hidden.
  EXPECT_FALSE(IsWindow(popup));
}

TEST_F(Tracking, AClickOutsideDismissesAndReachesTheWindowThere) {
  MenuThread thread(TPM_RETURNCMD);
  ASSERT_NE(nullptr, thread.popup());
  // The point (20, 20) lies inside the owner window at (0, 0, 150, 100) and outside the menu at
  // (200, 150).
  display->injectClick(MouseButton::left, 20, 20);  // on the owner
  EXPECT_EQ(0, thread.result());
  // The dismissing click is also delivered to the owner window.
  EXPECT_TRUE(waitFor([&] { return !thread.owner.entries(WM_LBUTTONDOWN).empty(); }));
}

TEST_F(Tracking, GrayedItemsAndSeparatorsAreNotChosen) {
  MenuThread thread(TPM_RETURNCMD);
  HWND popup = thread.popup();
  ASSERT_NE(nullptr, popup);
  // Index 2 is the separator and index 3 is the grayed item.
  for (int index : {2, 3}) {
    POINT p = itemCentre(popup, index);
    display->injectClick(MouseButton::left, p.x, p.y);
  }
  // Nothing changes that could be waited for, so a fixed pause gives the clicks time to be
  // handled.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(IsWindowVisible(popup)) << "the menu stays open";
  key(VK_ESCAPE);
  EXPECT_EQ(0, thread.result());
}

TEST_F(Tracking, HoverHighlightsAndOpensTheSubmenuBeside) {
  MenuThread thread(TPM_RETURNCMD);
  HWND popup = thread.popup();
  ASSERT_NE(nullptr, popup);
  POINT open = itemCentre(popup, 0);
  display->injectMouseMove(open.x, open.y);
  // The pixel at (10, 4) lies inside item 0, just below the 3-pixel border.
  EXPECT_TRUE(waitFor([&] { return presentedPixel(display, popup, 10, 4) == RGB(204, 232, 255); }))
      << "the hovered item is highlighted";
  POINT more = itemCentre(popup, 4);
  display->injectMouseMove(more.x, more.y);
  // Hovering "&More" opens its submenu without a click.
  EXPECT_TRUE(waitFor([] { return visibleWindowsOfClass(POPUPMENU_CLASSW).size() == 2; }));
  auto windows = visibleWindowsOfClass(POPUPMENU_CLASSW);
  // The order of the two windows is not relied on.
  HWND sub = windows[0] == popup ? windows[1] : windows[0];
  RECT parentRect, subRect;
  GetWindowRect(popup, &parentRect);
  GetWindowRect(sub, &subRect);
  // The submenu may overlap the parent's right edge by up to 4 pixels.
  EXPECT_GE(subRect.left, parentRect.right - 4);
  // One `WM_INITMENUPOPUP` comes for the top menu and one for the submenu.
  EXPECT_EQ(2u, thread.owner.entries(WM_INITMENUPOPUP).size());
  RECT s;
  GetWindowRect(sub, &s);
  // The point `3 + 22 + 11` below the top is the centre of the submenu's second item, Beta, using
  // the same heights as `itemCentre`.
  display->injectClick(MouseButton::left, s.left + 40, s.top + 3 + 22 + 11);
  EXPECT_EQ(static_cast<BOOL>(cmdBeta), thread.result());
}

TEST_F(Tracking, PopupsStayOnTheMonitorAndTimersKeepRunning) {
  // With flags 0 at a point near the lower right, the popup has to be flipped or moved to stay on
  // screen.
  MenuThread thread(0, POINT{1020, 720});
  HWND popup = thread.popup();
  ASSERT_NE(nullptr, popup);
  RECT r;
  GetWindowRect(popup, &r);
  EXPECT_LE(r.right, 1020);
  // 728 is the largest bottom edge the check allows.
  EXPECT_LE(r.bottom, 728) << "inside the work area";
  int before = thread.timerTicks;
  // The ticks are counted while `TrackPopupMenu` is still running, so they show the menu loop
  // dispatches timers.
  EXPECT_TRUE(waitFor([&] { return thread.timerTicks > before + 3; })) << "timers are dispatched by the menu loop";
  key(VK_ESCAPE);
  EXPECT_EQ(TRUE, thread.result());
}

TEST_F(Tracking, BadRequestsFailAtOnce) {
  HMENU menu = buildMenu();
  // This first call uses a live menu with no owner window.
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, nullptr, nullptr)) << "no owner";
  // The menu is destroyed here, so the calls below use a stale handle with a valid owner.
  DestroyMenu(menu);
  Recorder owner;
  owner.create(WS_POPUP, 0, 0, 10, 10);
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, owner.handle, nullptr)) << "a destroyed menu";
  TPMPARAMS params{};
  // `TrackPopupMenuEx` with zeroed parameters also fails on the destroyed menu.
  EXPECT_FALSE(TrackPopupMenuEx(menu, 0, 0, 0, owner.handle, &params));
  DestroyWindow(owner.handle);
}

}  // namespace
