/*
 * Runs a popup menu modally on the calling thread. run snapshots the menu, opens a top-most,
 * non-activating window for it and pumps the thread's messages itself, turning mouse and key input
 * into highlighting, submenu opening and choice while dispatching everything else. Open popups
 * form a stack of levels: level 0 is the root and each deeper level is the submenu of the item
 * selected in the level below. The owner hears of the loop's start and end, each popup's setup and
 * teardown and each highlight. choose or dismiss ends the loop.
 */
#include "user/menu/MenuTracker.h"

#include "user/InputRouter.h"
#include "user/WindowManager.h"
#include "user/controls/ControlData.h"
#include "user/menu/PopupPlacement.h"

#include <win/sync.h>

#include <algorithm>

namespace platform::user::menu {

namespace {

// The tracker running on this thread; run refuses to start while it is set, so menus never nest on
// one thread.
thread_local MenuTracker* running = nullptr;

bool isMouseMessage(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}

bool isKeyMessage(UINT m) { return m >= WM_KEYFIRST && m <= WM_KEYLAST; }

// Presses and double clicks of any button, client or non-client; these are the messages that can
// end the menu from outside it.
bool isPress(UINT m) {
  switch (m) {
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_NCMBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK: case WM_NCRBUTTONDBLCLK: case WM_NCMBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK popupProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Window long 0 holds the tracker, set from the create parameter at WM_NCCREATE and cleared at
  // WM_NCDESTROY; it is null outside that span.
  auto* tracker = reinterpret_cast<MenuTracker*>(GetWindowLongPtrW(window, 0));
  switch (message) {
    case WM_NCCREATE: {
      auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
      SetWindowLongPtrW(window, 0, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_MOUSEACTIVATE:
      // Clicking a popup must not take activation from the owner.
      return MA_NOACTIVATE;
    case WM_ERASEBKGND:
      // Erasing is skipped because WM_PAINT draws the whole popup.
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      if (dc && tracker) tracker->paint(window, dc);
      EndPaint(window, &ps);
      return 0;
    }
    case WM_CLOSE:
      // Whoever closes a menu window closes the whole menu; the tracker destroys its windows itself.
      if (tracker) tracker->dismiss();
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(window, 0, 0);
      return DefWindowProcW(window, message, wParam, lParam);
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

WNDCLASSW popupMenuClass() {
  // CS_DBLCLKS lets double clicks arrive, which isPress treats as presses.
  return controls::controlClass(CS_SAVEBITS | CS_DBLCLKS | CS_GLOBALCLASS, &popupProcedure, POPUPMENU_CLASSW);
}

// Null when no menu runs on the calling thread.
MenuTracker* MenuTracker::current() { return running; }

UINT MenuTracker::run(HMENU menu, POINT at) {
  // Returns 0 without a loop when a menu already runs on this thread or the owner is gone.
  if (running || !IsWindow(owner_)) return 0;
  running = this;
  SendMessageW(owner_, WM_ENTERMENULOOP, TRUE, 0);
  SendMessageW(owner_, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  SendMessageW(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(0, FALSE));
  // The snapshot is taken after the three notices, so changes the owner makes while handling them
  // are shown.
  std::optional<Menu> snapshot = MenuStore::instance().snapshot(menu);
  if (snapshot) {
    Level level;
    level.handle = menu;
    level.menu = std::move(*snapshot);
    level.layout = PopupLayout::measure(level.menu);
    level.screen = PopupPlacement::forMenu(at, level.layout.size, flags_, PopupPlacement::workAreaAt(at));
    levels_.push_back(std::move(level));
    // When the root window cannot be created the levels are emptied, so the loop is skipped and
    // only the teardown notices are sent.
    if (!openLevel()) levels_.clear();
  }
  if (!levels_.empty()) {
    // Capture sends mouse input outside the popups to the root window, so clicks elsewhere reach
    // the tracker.
    SetCapture(levels_[0].window);
    MSG msg;
    while (!done_) {
      // Messages for every window of the thread arrive here; input goes to the menu and the rest
      // is dispatched so other windows keep working.
      if (!GetMessageW(&msg, nullptr, 0, 0)) {
        // A quit request ends the menu and stays for the loop that waits for it.
        PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (isMouseMessage(msg.message))
        mouse(msg);
      else if (isKeyMessage(msg.message))
        key(msg);
      else
        DispatchMessageW(&msg);
      // The owner vanishing during a dispatch ends the menu; otherwise capture lost to a
      // dispatched message is checked.
      if (!done_ && !IsWindow(owner_)) done_ = true;
      if (!done_) keepCapture();
    }
  }
  HWND capture = GetCapture();
  // Capture is released only when a popup of this menu holds it.
  for (const Level& level : levels_)
    if (capture && capture == level.window) ReleaseCapture();
  closeLevelsAbove(0);
  if (!levels_.empty() && levels_[0].window) DestroyWindow(levels_[0].window);
  levels_.clear();
  // running is cleared before the owner's exit notices, so a menu started while handling them is
  // not refused.
  running = nullptr;
  if (IsWindow(owner_)) {
    SendMessageW(owner_, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    SendMessageW(owner_, WM_EXITMENULOOP, TRUE, 0);
  }
  // The press that ended the menu is replayed only once the popups are gone, so hit testing finds
  // the window under them.
  if (passThrough_) passOn(*passThrough_);
  return chosen_;
}

bool MenuTracker::openLevel() {
  Level& level = levels_.back();
  const RECT& r = level.screen;
  // The tracker pointer travels to popupProcedure as the create parameter; the popup has no parent
  // or owner window.
  level.window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, POPUPMENU_CLASSW, u"",
                                 WS_POPUP, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, nullptr,
                                 nullptr, this);
  if (!level.window) return false;
  ShowWindow(level.window, SW_SHOWNOACTIVATE);
  UpdateWindow(level.window);
  return true;
}

void MenuTracker::closeLevelsAbove(size_t keep) {
  // Pops levels until only indices 0 to keep remain, so closeLevelsAbove(0) leaves just the root;
  // each level leaves the list before its window is destroyed, and the owner hears
  // WM_UNINITMENUPOPUP for each.
  while (levels_.size() > keep + 1) {
    HWND window = levels_.back().window;
    HMENU handle = levels_.back().handle;
    levels_.pop_back();
    if (window) DestroyWindow(window);
    if (IsWindow(owner_)) SendMessageW(owner_, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(handle), 0);
  }
}

void MenuTracker::dismiss() {
  // Repeated requests do nothing; a dismissed menu makes run return 0.
  if (done_) return;
  done_ = true;
  chosen_ = 0;
  // Wakes the loop if the request arrived as a sent message while it waited.
  if (!levels_.empty() && levels_[0].window) PostMessageW(levels_[0].window, WM_NULL, 0, 0);
}

// Ends the loop with the command run will return.
void MenuTracker::choose(UINT command) {
  done_ = true;
  chosen_ = command;
}

void MenuTracker::paint(HWND window, HDC dc) const {
  // Paints the level whose window asked; a window no longer listed paints nothing.
  for (const Level& level : levels_)
    if (level.window == window) level.layout.paint(dc, level.menu, level.selected);
}

// Repainting and WM_MENUSELECT happen only on a change; the notice carries the item's id, or its
// index for a submenu item, with its state flags, and is skipped for -1 or under TPM_NONOTIFY.
void MenuTracker::select(size_t index, int item) {
  Level& level = levels_[index];
  if (level.selected == item) return;
  level.selected = item;
  InvalidateRect(level.window, nullptr, FALSE);
  if (item >= 0 && !(flags_ & TPM_NONOTIFY)) {
    const MenuItem& chosen = level.menu.items[static_cast<size_t>(item)];
    UINT flags = (chosen.state & (MF_GRAYED | MF_DISABLED | MF_CHECKED)) | MF_HILITE | (chosen.submenu ? MF_POPUP : 0);
    WPARAM which = chosen.submenu ? static_cast<WPARAM>(item) : chosen.id;
    SendMessageW(owner_, WM_MENUSELECT, MAKEWPARAM(static_cast<WORD>(which), static_cast<WORD>(flags)),
                 reinterpret_cast<LPARAM>(level.handle));
  }
}

void MenuTracker::openSelected(bool selectFirst) {
  size_t index = levels_.size() - 1;
  int item = levels_[index].selected;
  if (item < 0) return;
  const MenuItem& entry = levels_[index].menu.items[static_cast<size_t>(item)];
  if (!entry.submenu || entry.grayed()) return;
  HMENU handle = entry.submenu;
  // The handle was copied before this send because the owner may end the menu or change the levels
  // while handling it, which is checked right after.
  SendMessageW(owner_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(handle), MAKELPARAM(item, FALSE));
  if (done_ || levels_.size() != index + 1) return;
  std::optional<Menu> snapshot = MenuStore::instance().snapshot(handle);
  if (!snapshot) return;
  const Level& parent = levels_[index];
  // The submenu is placed beside the parent popup, level with its item's top in screen
  // coordinates, within the work area at the parent's right edge.
  int itemTop = parent.screen.top + parent.layout.items[static_cast<size_t>(item)].top;
  Level level;
  level.handle = handle;
  level.menu = std::move(*snapshot);
  level.layout = PopupLayout::measure(level.menu);
  level.screen = PopupPlacement::forSubmenu(parent.screen, itemTop, level.layout.size,
                                            PopupPlacement::workAreaAt(POINT{parent.screen.right, itemTop}));
  levels_.push_back(std::move(level));
  if (!openLevel()) {
    levels_.pop_back();
    return;
  }
  // Keyboard opening highlights the first item; hovering opens the submenu with nothing
  // highlighted.
  if (selectFirst) selectNext(1);
}

void MenuTracker::activate(size_t index, int item) {
  if (item < 0) return;
  const MenuItem& entry = levels_[index].menu.items[static_cast<size_t>(item)];
  // A submenu item closes deeper levels, is selected and opens its submenu unless grayed; a plain
  // item ends the menu with its id unless grayed.
  if (entry.separator()) return;
  if (entry.submenu) {
    closeLevelsAbove(index);
    select(index, item);
    openSelected(true);
  } else if (!entry.grayed()) {
    choose(entry.id);
  }
}

std::optional<std::pair<size_t, int>> MenuTracker::hit(POINT screen) const {
  // Searches from the deepest level down, so an overlapping submenu wins over its parent; a
  // negative item means on a popup but on no item.
  for (size_t i = levels_.size(); i-- > 0;) {
    const Level& level = levels_[i];
    if (!PtInRect(&level.screen, screen)) continue;
    POINT client{screen.x - level.screen.left, screen.y - level.screen.top};
    return std::make_pair(i, level.layout.itemAt(level.menu, client));
  }
  return std::nullopt;
}

void MenuTracker::mouse(const MSG& msg) {
  auto where = hit(msg.pt);
  if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
    if (!where) {
      // Off the menu the deepest highlight goes, unless it is the item whose submenu is open.
      if (levels_.size() == 1) select(0, -1);
      return;
    }
    auto [index, item] = *where;
    // Hovering the item whose submenu is already open leaves that submenu alone; any other item
    // closes deeper levels and opens its own submenu, if any.
    bool opensDeeper = levels_.size() > index + 1 && levels_[index].selected == item;
    if (item < 0) {
      if (!opensDeeper && levels_.size() == index + 1) select(index, -1);
      return;
    }
    if (!opensDeeper) {
      closeLevelsAbove(index);
      select(index, item);
      openSelected(false);
    }
    return;
  }
  if (isPress(msg.message)) {
    // A press inside the popups does nothing and the release decides; a press outside ends the
    // menu and is kept for passOn.
    if (!where) {
      passThrough_ = msg;
      dismiss();
    }
    return;
  }
  bool leftUp = msg.message == WM_LBUTTONUP || msg.message == WM_NCLBUTTONUP;
  bool rightUp = msg.message == WM_RBUTTONUP || msg.message == WM_NCRBUTTONUP;
  // A right-button release chooses only under TPM_RIGHTBUTTON; releasing on a submenu item is
  // ignored because hovering already opened it.
  if ((leftUp || (rightUp && (flags_ & TPM_RIGHTBUTTON))) && where && where->second >= 0) {
    const MenuItem& entry = levels_[where->first].menu.items[static_cast<size_t>(where->second)];
    if (!entry.submenu) activate(where->first, where->second);
  }
}

void MenuTracker::selectNext(int direction) {
  Level& level = levels_.back();
  int count = static_cast<int>(level.menu.items.size());
  if (count == 0) return;
  int item = level.selected;
  for (int step = 0; step < count; ++step) {
    // From no selection, down picks the first item and up the last; otherwise it wraps: with 5
    // items, 4 down gives (4+1+5)%5 = 0 and 0 up gives 4. At most count steps, so an all-separator
    // menu selects nothing.
    item = item < 0 ? (direction > 0 ? 0 : count - 1) : (item + direction + count) % count;
    if (!level.menu.items[static_cast<size_t>(item)].separator()) {
      select(levels_.size() - 1, item);
      return;
    }
  }
}

void MenuTracker::key(const MSG& msg) {
  // Only key presses count; releases and character messages are dropped.
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return;
  size_t deepest = levels_.size() - 1;
  switch (msg.wParam) {
    case VK_ESCAPE:
      // Escape closes the deepest submenu, or the whole menu at the root.
      if (deepest == 0)
        dismiss();
      else
        closeLevelsAbove(deepest - 1);
      return;
    case VK_MENU:
    case VK_F10:
      dismiss();
      return;
    case VK_UP:
      selectNext(-1);
      return;
    case VK_DOWN:
      selectNext(1);
      return;
    // Right opens the selected submenu with its first item highlighted; with none, the arrow goes
    // to the owner.
    case VK_RIGHT:
      if (selectedOpensSubmenu())
        openSelected(true);
      else
        askForNextMenu(VK_RIGHT);
      return;
    case VK_LEFT:
      if (deepest > 0)
        closeLevelsAbove(deepest - 1);
      else
        askForNextMenu(VK_LEFT);
      return;
    case VK_RETURN:
      // activate ignores -1, so Enter with nothing highlighted does nothing.
      activate(deepest, levels_[deepest].selected);
      return;
    default:
      // Virtual key codes of letters are uppercase, so only 0 to 9 and A to Z reach mnemonic.
      if ((msg.wParam >= '0' && msg.wParam <= '9') || (msg.wParam >= 'A' && msg.wParam <= 'Z'))
        mnemonic(static_cast<WCHAR>(msg.wParam));
      return;
  }
}

bool MenuTracker::selectedOpensSubmenu() const {
  const Level& level = levels_.back();
  if (level.selected < 0) return false;
  const MenuItem& entry = level.menu.items[static_cast<size_t>(level.selected)];
  return entry.submenu && !entry.grayed();
}

void MenuTracker::askForNextMenu(WPARAM key) {
  // The owner hears the arrow that leaves the menu; a menu bar answers by ending this menu and
  // opening the one of its neighbouring entry.
  MDINEXTMENU next{levels_.back().handle, nullptr, nullptr};
  // Anything the owner writes back into next is not read here.
  SendMessageW(owner_, WM_NEXTMENU, key, reinterpret_cast<LPARAM>(&next));
}

void MenuTracker::mnemonic(WCHAR letter) {
  // Folds ASCII lowercase to uppercase to match the key code.
  auto fold = [](char16_t c) { return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c; };
  size_t deepest = levels_.size() - 1;
  const Level& level = levels_[deepest];
  std::vector<int> matches;
  for (size_t i = 0; i < level.menu.items.size(); ++i) {
    const std::u16string& text = level.menu.items[i].text;
    // Only the first single ampersand of an item counts; && is a literal ampersand and is skipped,
    // and a trailing ampersand has no letter.
    for (size_t k = 0; k + 1 < text.size(); ++k) {
      if (text[k] != u'&') continue;
      if (text[k + 1] == u'&') {
        ++k;
        continue;
      }
      if (fold(text[k + 1]) == letter) matches.push_back(static_cast<int>(i));
      break;
    }
  }
  if (matches.size() == 1) {
    activate(deepest, matches[0]);
  } else if (matches.size() > 1) {
    // Several items share the letter: each press moves to the next of them.
    auto next = std::upper_bound(matches.begin(), matches.end(), level.selected);
    select(deepest, next == matches.end() ? matches[0] : *next);
  }
}

void MenuTracker::keepCapture() {
  HWND capture = GetCapture();
  if (!capture) {
    // Capture released by a dispatched message is taken back by the root popup.
    SetCapture(levels_[0].window);
  } else if (GetWindowThreadProcessId(capture, nullptr) != GetCurrentThreadId()) {
    // Another thread took the mouse: the menu can no longer see clicks outside it.
    dismiss();
  }
}

void MenuTracker::passOn(const MSG& msg) {
  // The press that dismissed the menu still reaches the window under it, as a fresh press would.
  int hitCode = HTNOWHERE;
  HWND target = InputRouter::instance().hitTest(msg.pt, &hitCode);
  if (!target || hitCode == HTERROR || hitCode == HTNOWHERE) return;
  UINT message = msg.message;
  bool client = message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
  // Non-client and client button messages run in the same order (down, up, double click for left,
  // right, middle), so one offset maps each to its pair.
  if (!client) message = message - WM_NCLBUTTONDOWN + WM_LBUTTONDOWN;
  auto& manager = WindowManager::instance();
  if (hitCode == HTCLIENT) {
    POINT p = msg.pt;
    ScreenToClient(target, &p);
    // Client hits get the client point; a press that was non-client gets MK_LBUTTON as its key
    // state.
    manager.post(target, message, client ? msg.wParam : MK_LBUTTON, MAKELPARAM(p.x, p.y), true, msg.pt);
  } else {
    // Other hits get the non-client message with the hit code and the screen point.
    manager.post(target, message - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN, static_cast<WPARAM>(hitCode),
                 MAKELPARAM(msg.pt.x, msg.pt.y), true, msg.pt);
  }
}

}  // namespace platform::user::menu
