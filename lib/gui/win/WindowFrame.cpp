// The window's frame: its styles, caption text, icons, and the objects it binds (localizer, skin
// manager, close buttons) with the events it receives from them.
#include <win/menu.h>
#include <win/notifyicon.h>

#include "app/IAppBase.h"
#include "app/IAppWindow.h"
#include "gui/IButton.h"
#include "gui/IPopupMenu.h"
#include "gui/drawer/ISkin.h"
#include "gui/drawer/IWindow.h"
#include "gui/drawer/Skinner.h"
#include "gui/win/Window.h"
#include "lang/Localizer.h"

namespace s::gui::win {

// Without a window nothing is applied or stored, and of the setters below only setResizable keeps
// its own flag. SWP_FRAMECHANGED makes the system recompute and redraw the non-client area.
void Window::frameChanged(DWORD removeStyle, DWORD addStyle, bool extended) {
  if (!m_hWnd) return;
  if (extended)
    ModifyStyleEx(removeStyle, addStyle, SWP_FRAMECHANGED);
  else
    ModifyStyle(removeStyle, addStyle, SWP_FRAMECHANGED);
}

void Window::setMaximizeBox(bool on) {
  // The flag is kept even without a window, so setFramed(false) can restore the box later;
  // DrawMenuBar repaints the caption so the change shows.
  maximizeBox = on;
  if (!m_hWnd) return;
  ModifyStyle(on ? 0 : WS_MAXIMIZEBOX, on ? WS_MAXIMIZEBOX : 0);
  ::DrawMenuBar(m_hWnd);
}

void Window::setMinimizeBox(bool on) {
  minimizeBox = on;
  if (!m_hWnd) return;
  ModifyStyle(on ? 0 : WS_MINIMIZEBOX, on ? WS_MINIMIZEBOX : 0);
  ::DrawMenuBar(m_hWnd);
}

void Window::setSystemMenu(bool on) { frameChanged(on ? 0 : WS_SYSMENU, on ? WS_SYSMENU : 0, false); }
void Window::setTitleBar(bool on) { frameChanged(on ? 0 : WS_CAPTION, on ? WS_CAPTION : 0, false); }
// Extended styles go through ModifyStyleEx, hence true.
void Window::setToolWindow(bool on) { frameChanged(on ? 0 : WS_EX_TOOLWINDOW, on ? WS_EX_TOOLWINDOW : 0, true); }
void Window::setClientEdge(bool on) { frameChanged(on ? 0 : WS_EX_CLIENTEDGE, on ? WS_EX_CLIENTEDGE : 0, true); }

void Window::setResizable(bool on) {
  resizable = on;
  frameChanged(on ? 0 : WS_THICKFRAME, on ? WS_THICKFRAME : 0, false);
}

void Window::setFramed(bool on) {
  constexpr DWORD edges = WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
  if (!m_hWnd) return;
  if (on) {
    // Framed: the popup style is swapped for the full overlapped style, then the edges are added;
    // SWP_FRAMECHANGED on the second call applies both changes.
    ModifyStyle(WS_POPUP, WS_OVERLAPPEDWINDOW);
    ModifyStyleEx(0, edges, SWP_FRAMECHANGED);
    return;
  }
  // Unframed: all overlapped bits go, but the system menu and whichever boxes the flags ask for
  // are put back on the popup.
  DWORD boxes = WS_SYSMENU | (maximizeBox ? WS_MAXIMIZEBOX : 0) | (minimizeBox ? WS_MINIMIZEBOX : 0);
  ModifyStyle(WS_OVERLAPPEDWINDOW, WS_POPUP | boxes);
  ModifyStyleEx(edges, 0, SWP_FRAMECHANGED);
}

void Window::setTaskbarButton(bool on) {
  taskbarButton = on;
  if (!m_hWnd) return;
  // A showing window is hidden around the style change and shown again, so the taskbar picks up
  // the new WS_EX_APPWINDOW state.
  if (shown) ::ShowWindow(m_hWnd, SW_HIDE);
  ModifyStyleEx(on ? 0 : WS_EX_APPWINDOW, on ? WS_EX_APPWINDOW : 0);
  if (shown) ::ShowWindow(m_hWnd, SW_SHOW);
}

void Window::setModalState(bool on) {
  if (m_hWnd) ::EnableWindow(m_hWnd, !on);
}

void Window::setKeepOnTop(bool on) {
  applyKeepOnTop(on);
  // The record remembers the choice; applyKeepOnTop alone changes only the window.
  if (record) record->setKeepOnTop(on);
}

void Window::applyKeepOnTop(bool on) {
  // NOMOVE and NOSIZE make this a z-order change only; SWP_SHOWWINDOW keeps a shown window
  // showing.
  if (m_hWnd)
    ::SetWindowPos(m_hWnd, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : 0));
  keepOnTop = on;
  // Becoming or leaving topmost can change opacityInForce, so opacity is reapplied after keepOnTop
  // is set.
  applyOpacity(opacityInForce());
}

// Example: opacity 60 with transparentOnlyWhenTopmost and not topmost gives 100; once topmost it
// gives 60.
int32_t Window::opacityInForce() const { return transparentOnlyWhenTopmost && !keepOnTop ? 100 : opacity; }

void Window::setTransparency(int32_t percent, bool onlyWhenTopmost) {
  opacity = percent;
  transparentOnlyWhenTopmost = onlyWhenTopmost;
  applyOpacity(opacityInForce());
}

void Window::applyOpacity(int32_t percent) {
  // currentOpacity holds what the window shows, so repeating a level does nothing; without a
  // window nothing is applied and currentOpacity stays unchanged.
  if (percent == currentOpacity || !m_hWnd) return;
  if (percent >= 100) {
    // Full opacity removes the layered style rather than setting alpha 255.
    ModifyStyleEx(WS_EX_LAYERED, 0);
  } else {
    ModifyStyleEx(0, WS_EX_LAYERED);
    // Example: 60 percent gives 60*255/100 = 153; a negative percent is clamped to 0.
    int32_t alpha = percent * 255 / 100;
    ::SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(alpha > 255 ? 255 : alpha < 0 ? 0 : alpha), LWA_ALPHA);
  }
  currentOpacity = percent;
}

void Window::focus() {
  if (m_hWnd) ::SetFocus(m_hWnd);
}

void Window::sendTabKey() {
  if (m_hWnd) ::SendMessageW(m_hWnd, WM_KEYDOWN, VK_TAB, 0);
}

const char16_t* Window::getTitle() {
  // The text is re-read from the window on each call, and is empty without a window; the pointer
  // returned stays valid only until title changes again.
  title.clear();
  if (m_hWnd) {
    int length = ::GetWindowTextLengthW(m_hWnd);
    // One extra character is reserved for the terminator GetWindowTextW writes; the kept length is
    // what it reports copying, 0 on failure.
    if (length > 0 && title.reserve(static_cast<uint32_t>(length) + 1)) {
      int got = ::GetWindowTextW(m_hWnd, title.charPointer(0), length + 1);
      title.setLength(static_cast<uint32_t>(got > 0 ? got : 0));
    }
  }
  return title.getText();
}

void Window::setTitle(const char16_t* text) {
  title.clear();
  if (text) title.appendText(text);
  if (m_hWnd) ::SetWindowTextW(m_hWnd, title.getText());
  // The tray tip is re-read from the window title, so it follows each change.
  if (trayIconShown) notifyTray(NIM_MODIFY, NIF_TIP);
}

void Window::setCaptionText(int32_t newTitleId, int32_t newVersionId) {
  titleId = newTitleId;
  versionId = newVersionId;
  applyCaption();
}

void Window::applyCaption() {
  // -1 means no title id; without a localizer the title is left as it stands.
  if (titleId == -1 || !localizer) return;
  s::str::strbuffer::StrBuffer caption;
  caption.appendText(localizer->text(titleId));
  if (versionId != -1) {
    caption.appendText(u" v");
    caption.appendText(localizer->text(versionId));
  }
  setTitle(caption.getText());
}

void Window::setIcon(HICON icon, bool owned, bool big) {
  WPARAM kind = big ? ICON_BIG : ICON_SMALL;
  // The icon goes to this window and to the owner window, whichever exist; the handle and its
  // ownership are remembered either way.
  for (HWND target : {m_hWnd, owner.m_hWnd})
    if (target) ::SendMessageW(target, WM_SETICON, kind, reinterpret_cast<LPARAM>(icon));
  (big ? largeIcon : smallIcon) = icon;
  (big ? largeIconOwned : smallIconOwned) = owned;
}

void Window::setSmallIcon(HICON icon, bool owned) { setIcon(icon, owned, false); }
void Window::setLargeIcon(HICON icon, bool owned) { setIcon(icon, owned, true); }

void Window::setLocalizer(s::lang::Localizer* newLocalizer) {
  // The listener moves from the old localizer to the new one, then the caption is rebuilt from the
  // new localizer's texts.
  if (localizer) localizer->removeListener(this);
  localizer = newLocalizer;
  if (localizer) localizer->addListener(this);
  if (titleId != -1) applyCaption();
}

void Window::setSkinner(s::gui::drawer::Skinner* newSkinner) {
  if (skinner) skinner->removeListener(this);
  skinner = newSkinner;
  // A null skinner leaves the current frame drawer in place.
  if (!skinner) return;
  s::gui::drawer::ISkin* skin = skinner->getCurrentSkin();
  // The skin's drawer is borrowed (owned false), so setFrameDrawer never releases it.
  setFrameDrawer(skin ? skin->getWindowDrawer() : nullptr, false);
  skinner->addListener(this);
}

void Window::setFrameDrawer(s::gui::drawer::IWindow* drawer, bool owned) {
  // An owned drawer is released only when a different one replaces it; setting the same drawer
  // again keeps it alive.
  if (frameDrawerOwned && frameDrawer && frameDrawer != drawer) frameDrawer->release();
  frameDrawer = drawer;
  frameDrawerOwned = owned;
  // A drawer paints the frame from now on.
  if (drawer) setFramed(false);
  repaint();
}

void Window::setNativeMenu(s::gui::IPopupMenu* popup) {
  nativeMenu = popup;
  attachNativeMenu();
}

void Window::attachNativeMenu() {
  if (m_hWnd) ::SetMenu(m_hWnd, nativeMenu ? nativeMenu->getMenuHandle() : nullptr);
}

void Window::addCloseButton(s::gui::IButton* button) {
  if (!button) return;
  closeButtons.appendPointer(button);
  // The window hears the button's clicks itself, so a close button needs no other wiring.
  button->addClickListener(this);
}

// The record supplies the window's setup: borrowed application icons, localizer, caption ids, skin
// and behaviours. The version text id is the title id plus 10, or -1 without a version.
void Window::applyApplication(s::app::IAppWindow* newRecord, bool withVersion) {
  if (!newRecord) return;
  record = newRecord;
  if (s::app::IAppBase* application = record->getApplication()) {
    setSmallIcon(application->getIcon16(), false);
    setLargeIcon(application->getIcon32(), false);
  }
  setLocalizer(record->getLocalizer());
  int32_t base = record->getTextBase();
  setCaptionText(base, withVersion ? base + 10 : -1);
  if (record->hasSkinner()) setSkinner(record->getSkinner());
  setEasyDrag(record->getEasyDrag());
  setKeepOnTop(record->getKeepOnTop());
  setOnMClick(record->getOnMClick());
  if (record->hasPosition()) {
    setBounds(record->getX(), record->getY(), record->getWidth(), record->getHeight());
    // Saved bounds that fail isPlacementValid keep their size but are centred in the parent.
    if (!isPlacementValid()) centerInParent();
  } else {
    setSize(record->getWidth(), record->getHeight());
  }
}

// The source is matched by identity, first against the localizer, then the skinner, then each
// close button; every event is answered 0.
int32_t Window::onEvent(s::base::IObject* source, int32_t) {
  if (!source) return 0;
  if (localizer && source == static_cast<s::base::IObject*>(localizer)) {
    if (record && record->getApplication()) {
      // The language setting stored for the application is the pack's English name.
      if (s::lang::LangPack* pack = localizer->getCurrent())
        record->getApplication()->setLanguageSetting(pack->getEngName()->getText());
    }
    if (titleId != -1) applyCaption();
    raise(kLanguage);
    return 0;
  }
  if (skinner && source == static_cast<s::base::IObject*>(skinner)) {
    s::gui::drawer::ISkin* skin = skinner->getCurrentSkin();
    setFrameDrawer(skin ? skin->getWindowDrawer() : nullptr, false);
    // The skin name is saved only when there is both a record and a current skin.
    if (record && skin) record->setSkin(skin->getName());
    return 0;
  }
  for (uint32_t i = 0; i < closeButtons.size(); ++i) {
    // Each button is compared as the IObject pointer it was registered under, so only the very
    // same button object closes the window.
    if (source == static_cast<s::base::IObject*>(static_cast<s::gui::IButton*>(closeButtons.get(i)))) {
      close();
      return 0;
    }
  }
  return 0;
}

}  // namespace s::gui::win
