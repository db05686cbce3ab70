/*
 * Implements the menu bar. Entries are kept in parallel arrays: the object pointer, a popup flag,
 * the caption, and four rectangle numbers per entry filled in by the drawer's measure. Mouse, key
 * and timer messages move a single highlight index across them. Opening a popup enters openPopups,
 * which blocks in the popup's showBelow; meanwhile WM_INITMENUPOPUP starts the tracking timer, and
 * its ticks replay WM_MOUSEMOVE so that onMouseMove can close the popup and set closedBySwitch,
 * letting the loop open the newly highlighted entry. Plain entries end in select, and skin or
 * language changes reach onEvent.
 */
#include "gui/win/MenuEx.h"

#include <win/menu.h>
#include <win/messages.h>
#include <win/time.h>

#include "base/thread/EasyPooler.h"
#include "gui/IPopupMenu.h"
#include "gui/drawer/IMenu.h"
#include "gui/drawer/menu/win/Basic.h"
#include "gui/menuitem/MenuItem.h"
#include "gui/drawer/ISkin.h"
#include "gui/drawer/Skinner.h"
#include "gui/win/ControlSupport.h"

namespace s::gui::win {

S_POOLED_IMPL(MenuEx, ::s::thread::EasyPooler::kDefaultLimit)

using s::gui::IPopupMenu;
using s::gui::menuitem::MenuItem;

namespace {

// Entries are stored as IObject pointers, so each is cast back through IObject; entryIsPopup says
// which of the two casts applies.
IPopupMenu* popupOf(void* entry) { return static_cast<IPopupMenu*>(static_cast<s::base::IObject*>(entry)); }
MenuItem* itemOf(void* entry) { return static_cast<MenuItem*>(static_cast<s::base::IObject*>(entry)); }

}  // namespace

MenuEx::MenuEx() = default;

MenuEx::~MenuEx() { reset(); }

void MenuEx::reset() {
  // The timer is killed while the window handle still exists.
  if (m_hWnd) ::KillTimer(m_hWnd, kTrackTimer);
  resetComponent();
  font.reset();
  highlightFont.reset();
  insetLeft = insetRight = insetTop = insetBottom = 0;
  // Each entry is released as the type it was added as.
  for (uint32_t i = 0; i < entries.size(); ++i) {
    if (entryIsPopup.get(i))
      popupOf(entries.get(i))->release();
    else
      itemOf(entries.get(i))->release();
  }
  entries.freeMemory();
  entryIsPopup.freeMemory();
  captions.reset();
  entryRects.freeMemory();
  highlighted = -1;
  popupOpen = buttonDown = switchRequested = closedBySwitch = false;
  popupWindow = nullptr;
  trackedCursor = POINT{0, 0};
  lastCloseTime = 0;
  selectedCommand = 0;
  commandListeners.freeMemory();
  captionListeners.freeMemory();
  openListeners.freeMemory();
  // Only a drawer given as owned is released; ownDrawer never is.
  if (drawerOwned && drawer) drawer->release();
  drawer = nullptr;
  drawerOwned = false;
  spacingX = spacingY = 0;
  singleEntryMode = zeroMinWidth = openOnHover = lastEntryAtRight = drawerFlag = false;
  measuredMinWidth = measuredMinHeight = measuredPreferredWidth = measuredPreferredHeight = 0;
}

// Sources are told apart by identity. The window's skinner brings the current skin's menu drawer,
// not owned. The window's localizer rebuilds the captions, tells caption listeners, then
// remeasures and repaints. Any other event is ignored.
int32_t MenuEx::onEvent(s::base::IObject* source, int32_t) {
  s::gui::drawer::Skinner* skinner = skinnerOf(window);
  if (skinner && source == static_cast<s::base::IObject*>(skinner)) {
    if (s::gui::drawer::ISkin* skin = skinner->getCurrentSkin()) setDrawer(skin->getMenuDrawer(), false);
    return 0;
  }
  s::lang::Localizer* localizer = window ? window->getLocalizer() : nullptr;
  if (localizer && source == static_cast<s::base::IObject*>(localizer)) {
    reloadCaptions();
    raiseEvent(captionListeners, this, kCaptionsReloaded);
    remeasure();
    repaint();
  }
  return 0;
}

// Falls back to the member ownDrawer, so the result is never null.
s::gui::drawer::IMenu* MenuEx::currentDrawer() { return drawer ? drawer : &ownDrawer; }

// Sizes.

int32_t MenuEx::getClientWidth() { return width - insetLeft - insetRight > 0 ? width - insetLeft - insetRight : 0; }
// Client sizes never go below zero: a height of 10 with top and bottom insets of 6 gives 0.
int32_t MenuEx::getClientHeight() { return height - insetTop - insetBottom > 0 ? height - insetTop - insetBottom : 0; }

int32_t MenuEx::getMinWidth() {
  // zeroMinWidth lets a parent shrink the bar to nothing and takes precedence even over a fixed
  // width.
  if (zeroMinWidth) return 0;
  return fixedWidth >= 0 ? fixedWidth : insetLeft + insetRight + measuredMinWidth;
}

int32_t MenuEx::getMinHeight() { return fixedHeight >= 0 ? fixedHeight : insetTop + insetBottom + measuredMinHeight; }

// A fixed width wins over a percentage, which wins over the measured size; 40 percent of a 500
// pixel parent client gives 200. A percentage without a parent falls through to the measured size,
// where the larger of the minimum and preferred widths is used.
int32_t MenuEx::getPreferredWidth() {
  if (fixedWidth >= 0) return fixedWidth;
  if (percentWidth >= 0 && parent) return parent->getClientWidth() * percentWidth / 100;
  return insetLeft + insetRight + (measuredMinWidth > measuredPreferredWidth ? measuredMinWidth : measuredPreferredWidth);
}

int32_t MenuEx::getPreferredHeight() {
  if (fixedHeight >= 0) return fixedHeight;
  if (percentHeight >= 0 && parent) return parent->getClientHeight() * percentHeight / 100;
  return insetTop + insetBottom +
         (measuredMinHeight > measuredPreferredHeight ? measuredMinHeight : measuredPreferredHeight);
}

// Measuring waits for the window; afterCreate measures once it exists. The drawer fills entryRects
// with left, top, right, bottom per entry and sets the four measured sizes. The parent lays out
// again, since the preferred size may have changed.
void MenuEx::remeasure() {
  if (!m_hWnd) return;
  if (s::gui::drawer::IMenu* d = currentDrawer())
    d->measure(&captions, &entryRects, &font, &measuredMinWidth, &measuredMinHeight, &measuredPreferredWidth,
               &measuredPreferredHeight, spacingX, spacingY, singleEntryMode);
  if (parent) parent->relayoutChildren();
}

// Settings.

void MenuEx::setSizeCode(int32_t code) {
  font.setSizeCode(code);
  highlightFont.setSizeCode(code);
  remeasure();
}

void MenuEx::setBold(bool on) {
  font.setBold(on);
  highlightFont.setBold(on);
  remeasure();
}

void MenuEx::setUnderline(bool on) {
  font.setUnderline(on);
  highlightFont.setUnderline(on);
  remeasure();
}

// Fixed and percentage sizes exclude each other, each setter clearing the other to -1; none of the
// four remeasures or relayouts.
void MenuEx::setPercentWidth(int32_t percent) {
  percentWidth = percent;
  fixedWidth = -1;
}
void MenuEx::setPercentHeight(int32_t percent) {
  percentHeight = percent;
  fixedHeight = -1;
}
void MenuEx::setFixedWidth(int32_t pixels) {
  fixedWidth = pixels;
  percentWidth = -1;
}
void MenuEx::setFixedHeight(int32_t pixels) {
  fixedHeight = pixels;
  percentHeight = -1;
}

void MenuEx::setInsetLeft(int32_t inset) {
  insetLeft = inset;
  remeasure();
}
void MenuEx::setInsetRight(int32_t inset) {
  insetRight = inset;
  remeasure();
}
void MenuEx::setInsetTop(int32_t inset) {
  insetTop = inset;
  remeasure();
}
void MenuEx::setInsetBottom(int32_t inset) {
  insetBottom = inset;
  remeasure();
}
void MenuEx::setHorizontalInsets(int32_t inset) {
  insetLeft = insetRight = inset;
  remeasure();
}
void MenuEx::setVerticalInsets(int32_t inset) {
  insetTop = insetBottom = inset;
  remeasure();
}

void MenuEx::setSpacing(int32_t x, int32_t y) {
  spacingX = x;
  spacingY = y;
  remeasure();
}

void MenuEx::setDrawer(s::gui::drawer::IMenu* newDrawer, bool owned) {
  // The old owned drawer is released only when a different one replaces it, so setting the same
  // drawer again keeps it alive.
  if (drawerOwned && drawer && drawer != newDrawer) drawer->release();
  drawer = newDrawer;
  // Ownership is dropped for a null drawer, which means falling back to ownDrawer; the drawer in
  // use styles both fonts before measuring.
  drawerOwned = owned && newDrawer;
  if (s::gui::drawer::IMenu* d = currentDrawer()) d->applyStyleSettings(&font, &highlightFont);
  remeasure();
  repaint();
}

void MenuEx::setSingleEntryMode(bool on) {
  singleEntryMode = on;
  // Turning the mode on also makes both fonts bold; turning it off leaves them bold.
  if (on) {
    font.setBold(true);
    highlightFont.setBold(true);
  }
  remeasure();
}

// Entries.

void MenuEx::addItem(MenuItem* item) {
  if (!item) return;
  // The item's text is refreshed so the caption copies its current text. The three arrays grow
  // together, keeping entry i's flag and caption at index i.
  item->refreshText();
  entries.appendPointer(static_cast<s::base::IObject*>(item));
  entryIsPopup.add(0);
  captions.add(s::str::strbuffer::StrBuffer::acquireText(item->getText()));
  remeasure();
}

void MenuEx::addPopup(IPopupMenu* popup) {
  if (!popup) return;
  entries.appendPointer(static_cast<s::base::IObject*>(popup));
  entryIsPopup.add(1);
  captions.add(s::str::strbuffer::StrBuffer::acquireText(popup->getTitle()));
  remeasure();
}

const char16_t* MenuEx::getCaption(uint32_t index) const { return textOf(*captions.get(index)); }

// Rewrites each caption in place from its entry: popups give their title, items refresh their text
// first.
void MenuEx::reloadCaptions() {
  for (uint32_t i = 0; i < entries.size(); ++i) {
    const char16_t* text;
    if (entryIsPopup.get(i)) {
      text = popupOf(entries.get(i))->getTitle();
    } else {
      MenuItem* item = itemOf(entries.get(i));
      item->refreshText();
      text = item->getText();
    }
    captions.get(i)->setText(text);
  }
}

bool MenuEx::containsCommand(int32_t command) {
  for (uint32_t i = 0; i < entries.size(); ++i) {
    // Popups answer for every command inside them; items compare their own command id.
    if (entryIsPopup.get(i) ? popupOf(entries.get(i))->containsCommand(command)
                            : itemOf(entries.get(i))->getCommandId() == command)
      return true;
  }
  return false;
}

// Only popups are asked: the first popup holding the command answers, and a command held by no
// popup reads as unchecked.
bool MenuEx::isChecked(int32_t command) {
  for (uint32_t i = 0; i < entries.size(); ++i)
    if (entryIsPopup.get(i) && popupOf(entries.get(i))->containsCommand(command))
      return popupOf(entries.get(i))->isChecked(command);
  return false;
}

bool MenuEx::setChecked(int32_t command, bool on) {
  for (uint32_t i = 0; i < entries.size(); ++i)
    if (entryIsPopup.get(i) && popupOf(entries.get(i))->setChecked(command, on)) return true;
  return false;
}

void MenuEx::select(int32_t command) {
  // Stored before listeners are told, so they can read it through getSelectedCommand.
  selectedCommand = command;
  raiseEvent(commandListeners, this, kCommand);
}

// Hit testing and highlighting.

RECT MenuEx::entryRect(uint32_t index) {
  // entryRects holds four numbers per entry in a row. With lastEntryAtRight the last entry keeps
  // its width but moves to the bar's right edge: a 60 wide entry on a 400 wide bar spans 340 to
  // 400.
  const int32_t* r = entryRects.data() + index * 4;
  RECT rect{r[0], r[1], r[2], r[3]};
  if (lastEntryAtRight && index + 1 == entries.size()) {
    rect.left = width - (r[2] - r[0]);
    rect.right = width;
  }
  return rect;
}

int32_t MenuEx::entryAt(int32_t screenX, int32_t screenY) {
  if (!m_hWnd) return -1;
  RECT bar;
  ::GetWindowRect(m_hWnd, &bar);
  // The screen point is made relative to the bar's window rectangle.
  int32_t x = screenX - bar.left, y = screenY - bar.top;
  // In single entry mode the whole bar is entry 0, if there is any entry.
  if (singleEntryMode) return entries.size() && x >= 0 && x <= width && y >= 0 && y <= height ? 0 : -1;
  if (entryRects.size() < entries.size() * 4) return -1;
  // Edges count as inside, so where two rectangles share an edge the lower index wins.
  for (uint32_t i = 0; i < entries.size(); ++i) {
    RECT r = entryRect(i);
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return static_cast<int32_t>(i);
  }
  return -1;
}

void MenuEx::setHighlight(int32_t index) {
  // Repaints only on a change.
  if (highlighted == index) return;
  highlighted = index;
  repaint();
}

void MenuEx::dropCapture() {
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

// Serves both real moves and those sent by the tracking timer. It reads the cursor itself, since
// the timer's messages carry no coordinates. Over an entry the bar captures the mouse unless a
// popup is open.
void MenuEx::onMouseMove() {
  POINT p{0, 0};
  ::GetCursorPos(&p);
  int32_t i = entryAt(p.x, p.y);
  if (i >= 0) {
    if (!popupOpen && ::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
    if (i == highlighted) return;
    // Moving to another entry while a popup is open closes that popup. switchRequested keeps this
    // call from opening a popup; the openPopups loop further up the stack does that once showBelow
    // returns.
    if (popupOpen && isPopupEntry(highlighted)) {
      closePopup();
      switchRequested = true;
    }
    setHighlight(i);
    if ((popupOpen || openOnHover) && !switchRequested) {
      popupOpen = true;
      openPopups();
    }
    return;
  }
  // Off the entries, capture stays while the button is held or a popup is open, and the highlight
  // stays on an entry whose popup is open.
  bool held = (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
  if (!held && !popupOpen) dropCapture();
  if (!(popupOpen && isPopupEntry(highlighted))) setHighlight(-1);
}

// Double clicks arrive here too. A press off the entries closes any open popup.
void MenuEx::onButtonDown() {
  POINT p{0, 0};
  ::GetCursorPos(&p);
  int32_t i = entryAt(p.x, p.y);
  if (i < 0) {
    if (popupOpen) closePopup();
    setHighlight(-1);
    return;
  }
  buttonDown = true;
  if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
  setHighlight(i);
  if (popupOpen) {
    // A second click on the bar closes the menu.
    closePopup();
    return;
  }
  // A popup entry opens only if more than kReopenDelay ms passed since the last close: closed at
  // 1000, a press at 1300 gives 300, which is not above 500, so nothing opens.
  if (::GetTickCount64() - lastCloseTime > kReopenDelay && isPopupEntry(i)) {
    popupOpen = true;
    openPopups();
  }
}

void MenuEx::onButtonUp() {
  // Only a release that follows a press on the bar counts.
  if (!buttonDown) return;
  buttonDown = false;
  POINT p{0, 0};
  ::GetCursorPos(&p);
  int32_t i = entryAt(p.x, p.y);
  if (i >= 0) {
    setHighlight(i);
    // Over a plain item the release chooses its command. Over a popup entry only the highlight is
    // set.
    if (!isPopupEntry(i)) {
      popupOpen = false;
      dropCapture();
      select(itemOf(entries.get(static_cast<uint32_t>(i)))->getCommandId());
      setHighlight(-1);
    }
    return;
  }
  if (!popupOpen) dropCapture();
  setHighlight(-1);
}

void MenuEx::onKey(WPARAM key) {
  int32_t count = static_cast<int32_t>(entries.size());
  if (!count) return;
  switch (key) {
    case VK_LEFT:
      // Left and Right wrap: with 4 entries, Left from entry 0 or from no highlight goes to 3, and
      // Right from 3 goes to 0.
      setHighlight(highlighted <= 0 ? count - 1 : highlighted - 1);
      return;
    case VK_RIGHT:
      setHighlight(highlighted < 0 || highlighted + 1 >= count ? 0 : highlighted + 1);
      return;
    case VK_ESCAPE:
      setHighlight(-1);
      return;
    case VK_DOWN:
    case VK_RETURN:
    case VK_SPACE:
      // Down, Return and Space with nothing highlighted start at entry 0, then open its popup or
      // choose its command.
      if (highlighted < 0) setHighlight(0);
      if (isPopupEntry(highlighted)) {
        popupOpen = true;
        openPopups();
      } else {
        int32_t command = itemOf(entries.get(static_cast<uint32_t>(highlighted)))->getCommandId();
        setHighlight(-1);
        select(command);
      }
      return;
    default:
      return;
  }
}

void MenuEx::onNextMenu(WPARAM key) {
  // Acts only while a popup entry's popup is open. closePopup sets closedBySwitch, so openPopups
  // opens the new highlight's popup.
  if (!popupOpen || !isPopupEntry(highlighted)) return;
  int32_t count = static_cast<int32_t>(entries.size());
  int32_t step = key == VK_LEFT ? -1 : 1;
  for (int32_t n = 1; n < count; ++n) {
    // Plain entries have no popup to open and are passed over.
    int32_t next = ((highlighted + step * n) % count + count) % count;
    if (!isPopupEntry(next)) continue;
    closePopup();
    switchRequested = true;
    setHighlight(next);
    return;
  }
}

// Popups.

HWND MenuEx::findPopupWindow() {
  // Takes the first visible window of this thread whose class name matches the first seven
  // characters of POPUPMENU_CLASSW; returning FALSE from the callback stops the enumeration.
  struct Search {
    HWND found = nullptr;
  } search;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND candidate, LPARAM param) -> BOOL {
        char16_t name[16] = {};
        ::GetClassNameW(candidate, name, 16);
        if (std::char_traits<char16_t>::compare(name, POPUPMENU_CLASSW, 7) != 0 || !::IsWindowVisible(candidate))
          return TRUE;
        reinterpret_cast<Search*>(param)->found = candidate;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void MenuEx::closePopup() {
  // Does nothing unless the highlighted entry is a popup.
  if (!isPopupEntry(highlighted)) return;
  ::KillTimer(m_hWnd, kTrackTimer);
  // The popup's window appears after the popup announced itself, so it is looked up when needed.
  if (!popupWindow || !::IsWindow(popupWindow)) popupWindow = findPopupWindow();
  if (popupWindow && ::IsWindow(popupWindow)) {
    // WM_CLOSE ends the popup's modal run inside showBelow; closedBySwitch tells openPopups to
    // open the current highlight rather than finish.
    closedBySwitch = true;
    ::SendMessageW(popupWindow, WM_CLOSE, 0, 0);
  }
  popupWindow = nullptr;
}

void MenuEx::openPopups() {
  // Runs on the bar's thread; each popup blocks here until it closes.
  do {
    // A highlight that is not a popup entry ends the loop, as after onNextMenu found none.
    if (!isPopupEntry(highlighted)) break;
    uint32_t index = static_cast<uint32_t>(highlighted);
    IPopupMenu* popup = popupOf(entries.get(index));
    RECT bar;
    ::GetWindowRect(m_hWnd, &bar);
    RECT r = entryRect(index);
    // The popup is anchored at the entry's bottom-left corner in screen coordinates.
    int32_t x = bar.left + r.left, y = bar.top + r.bottom;
    MENUINFO info{};
    info.cbSize = sizeof info;
    info.fMask = MIM_MENUDATA;
    info.dwMenuData = reinterpret_cast<ULONG_PTR>(m_hWnd);
    ::SetMenuInfo(popup->getMenuHandle(), &info);
    // Both flags are cleared before showing, so only a closePopup during this popup's run can ask
    // for another round.
    switchRequested = false;
    closedBySwitch = false;
    // Where the cursor was when this popup was chosen: a move made while the popup is still being
    // set up is a move, and takes the menu on.
    ::GetCursorPos(&trackedCursor);
    raiseEvent(openListeners, this, kOpening);
    repaint();
    popup->showBelow(x, y, this);
    ::KillTimer(m_hWnd, kTrackTimer);
    // The round repeats only if the bar's window still exists; capture is taken back because the
    // popup held the mouse.
    if (closedBySwitch && ::IsWindow(m_hWnd)) {
      if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
      continue;
    }
    break;
  } while (true);
  // The close time feeds the kReopenDelay check in onButtonDown.
  lastCloseTime = ::GetTickCount64();
  popupOpen = false;
  dropCapture();
  setHighlight(-1);
  repaint();
}

// Messages.

bool MenuEx::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST: {
      *result = entryAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)) >= 0 ? HTCLIENT : HTTRANSPARENT;
      return true;
    }
    case WM_MOUSEMOVE:
      onMouseMove();
      *result = 0;
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      onButtonDown();
      *result = 0;
      return true;
    case WM_LBUTTONUP:
      onButtonUp();
      *result = 0;
      return true;
    case WM_TIMER: {
      // Other timer ids are left unhandled.
      if (wParam != kTrackTimer) return false;
      // Only a mouse that moved takes over: a cursor resting on the bar must not pull the menu back
      // to its entry after the arrow keys moved on.
      POINT p{0, 0};
      ::GetCursorPos(&p);
      if (p.x != trackedCursor.x || p.y != trackedCursor.y) {
        trackedCursor = p;
        ::SendMessageW(m_hWnd, WM_MOUSEMOVE, 0, 0);
      }
      *result = 0;
      return true;
    }
    case WM_NEXTMENU:
      // The system sends this when Left or Right passes a popup's edge; wParam is the key.
      onNextMenu(wParam);
      *result = 0;
      return true;
    case WM_INITMENUPOPUP:
      // The popup is about to show: its window is looked up and tracking starts, stopped again
      // when showBelow returns.
      popupWindow = findPopupWindow();
      ::SetTimer(m_hWnd, kTrackTimer, kTrackPeriod, nullptr);
      *result = 0;
      return true;
    case WM_COMMAND:
      // Only menu commands (notification 0, no control handle) held by one of the entries count as
      // selections; other WM_COMMANDs stay unhandled.
      if (HIWORD(wParam) == 0 && lParam == 0 && containsCommand(static_cast<int32_t>(LOWORD(wParam)))) {
        select(static_cast<int32_t>(LOWORD(wParam)));
        *result = 0;
        return true;
      }
      return false;
    case WM_GETDLGCODE:
      *result = DLGC_WANTALLKEYS;
      return true;
    case WM_KEYDOWN:
      onKey(wParam);
      *result = 0;
      return true;
    default:
      return Component::handleMessage(result, message, wParam, lParam);
  }
}

void MenuEx::afterCreate() {
  // Styling, captions and measuring are done here because remeasure needs the window handle.
  if (s::gui::drawer::IMenu* d = currentDrawer()) d->applyStyleSettings(&font, &highlightFont);
  reloadCaptions();
  remeasure();
}

void MenuEx::paintContent(HDC dc, const RECT& client) {
  s::gui::drawer::IMenu* d = currentDrawer();
  if (!d) return;
  ContextView view(dc);
  // Entries paint pressed while a popup is open or the left button is held.
  bool pressed = popupOpen || (::GetAsyncKeyState(VK_LBUTTON) & 0x8000) != 0;
  // The drawer gets the client rectangle shrunk by the four insets.
  d->paint(view.get(), client.left + insetLeft, client.top + insetTop, client.right - insetRight,
           client.bottom - insetBottom, &captions, &entryRects, &font, &highlightFont, spacingX, spacingY, highlighted,
           pressed, singleEntryMode, lastEntryAtRight, drawerFlag);
}

MenuEx* makeMenuBar(int32_t percentWidth) {
  MenuEx* bar = MenuEx::acquire();
  if (!bar) return nullptr;
  // A negative percentage leaves the width to the measured size.
  if (percentWidth >= 0) bar->setPercentWidth(percentWidth);
  bar->setSpacing(6, 3);
  bar->setZeroMinWidth(true);
  return bar;
}

// In a skinned window the control takes the skin's drawer of its kind and follows the skin manager.
void MenuEx::takeSkinDrawers() {
  s::gui::drawer::Skinner* skinner = skinnerOf(window);
  if (!skinner) return;
  // The skin's drawer is taken as not owned; being a listener brings later skin changes to
  // onEvent.
  if (s::gui::drawer::ISkin* skin = skinner->getCurrentSkin()) setDrawer(skin->getMenuDrawer(), false);
  skinner->addListener(this);
}

void MenuEx::leaveSkinDrawers() {
  // Removing the listener keeps the skinner from reaching this bar after it leaves the skinned
  // window.
  if (s::gui::drawer::Skinner* skinner = skinnerOf(window)) skinner->removeListener(this);
}

}  // namespace s::gui::win
