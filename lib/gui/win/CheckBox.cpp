/*
 * A check box on the native automatic check box control. `checked` holds the state: setChecked
 * stores it before sending BM_SETCHECK, and handleMessage raises the check or uncheck listeners
 * only when a BM_SETCHECK really changes it, so program-made changes stay quiet. The caption comes
 * from `text` or from the window's localizer through `textId`; applyNativeText hands it to the
 * control, and recomputeSize turns the control's ideal size into the layout sizes. Enabler and
 * Disabler switches, at most one per slot, sit in the same listener lists as ordinary listeners.
 */
#include "gui/win/CheckBox.h"

#include <win/controls.h>

#include "base/thread/EasyPooler.h"
#include "gui/drawer/ICheckBox.h"
#include "gui/events/Disabler.h"
#include "gui/events/Enabler.h"
#include "gui/win/ControlSupport.h"

namespace s::gui::win {

S_POOLED_IMPL(CheckBox, ::s::thread::EasyPooler::kDefaultLimit)

CheckBox::~CheckBox() { reset(); }

// resetComponent runs first, so the native window is gone before the brush and drawer it may use
// are freed.
void CheckBox::reset() {
  resetComponent();
  textId = -1;
  text.freeMemory();
  font.reset();
  checked = false;
  eventsEnabled = true;
  checkListeners.freeMemory();
  uncheckListeners.freeMemory();
  if (brush) ::DeleteObject(brush);
  brush = nullptr;
  if (drawerOwned && drawer) drawer->release();
  drawer = nullptr;
  drawerOwned = false;
  // The switches are released after the lists are freed, and each slot is cleared, so a pooled
  // object makes fresh switches on reuse.
  for (s::gui::events::StateSwitch** slot : {&enablerOnCheck, &disablerOnUncheck, &enablerOnUncheck, &disablerOnCheck}) {
    if (*slot) (*slot)->release();
    *slot = nullptr;
  }
}

// Only the localizer's events count. With `textId` at -1, a caption set through setText is
// replaced by an empty one on any localizer event.
int32_t CheckBox::onEvent(s::base::IObject* source, int32_t) {
  s::lang::Localizer* localizer = window ? window->getLocalizer() : nullptr;
  if (localizer && source == static_cast<s::base::IObject*>(localizer))
    setText(textId != -1 ? localizer->text(textId) : u"");
  return 0;
}

const char16_t* CheckBox::getText() { return textOf(text); }

void CheckBox::setText(const char16_t* value) {
  text.setText(value ? value : u"");
  applyNativeText();
  recomputeSize();
}

// With no window or localizer yet, only the id is kept; afterCreate looks up its text once the
// native window exists.
void CheckBox::setTextId(int32_t id) {
  textId = id;
  s::lang::Localizer* localizer = window ? window->getLocalizer() : nullptr;
  if (localizer && id != -1) setText(localizer->text(id));
}

// Example: "Salt & pepper" reaches the control as "Salt && pepper", so one ampersand shows and
// nothing is underlined.
void CheckBox::applyNativeText() {
  if (!m_hWnd) return;
  s::str::strbuffer::StrBuffer shown;
  for (uint32_t i = 0; i < text.length(); ++i) {
    char16_t c = text.charAt(i);
    shown.appendChars(&c, 1);
    if (c == u'&') shown.appendChars(&c, 1);
  }
  ::SetWindowTextW(m_hWnd, textOf(shown));
}

void CheckBox::setSizeCode(int32_t code) {
  font.setSizeCode(code);
  recomputeSize();
}

void CheckBox::setBold(bool on) {
  font.setBold(on);
  recomputeSize();
}

void CheckBox::setTextColour(int32_t red, int32_t green, int32_t blue) {
  font.setTextColour(red, green, blue);
  repaint();
}

// WM_SETFONT goes first so that BCM_GETIDEALSIZE measures with this font; the ideal size becomes
// both the minimum and the preferred size.
void CheckBox::recomputeSize() {
  if (!m_hWnd) return;
  ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.getHandle()), FALSE);
  SIZE ideal{0, 0};
  ::SendMessageW(m_hWnd, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
  setMinSize(ideal.cx, ideal.cy);
  setPreferredSize(ideal.cx, ideal.cy);
  if (parent) parent->relayoutChildren();
}

void CheckBox::setChecked(bool on) {
  // Stored first, so the check message that follows finds nothing to tell.
  checked = on;
  if (m_hWnd) ::SendMessageW(m_hWnd, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CheckBox::setDrawer(s::gui::drawer::ICheckBox* newDrawer, bool owned) {
  // Setting the same drawer again does not release it, and a null drawer is never marked owned.
  if (drawerOwned && drawer && drawer != newDrawer) drawer->release();
  drawer = newDrawer;
  drawerOwned = owned && newDrawer;
  repaint();
}

template <class Switch>
void CheckBox::addTarget(s::gui::events::StateSwitch*& slot, s::col::_array::ArrayP& list, s::gui::IComponent* target) {
  // Later targets of the same kind join the existing switch. If acquire fails, the target is
  // dropped without notice.
  if (!slot) {
    Switch* made = Switch::acquire();
    if (!made) return;
    made->setSource(this);
    list.appendPointer(static_cast<s::gui::events::IEventListener*>(made));
    slot = made;
  }
  slot->addTarget(target);
}

void CheckBox::enableWhenChecked(s::gui::IComponent* target) {
  addTarget<s::gui::events::Enabler>(enablerOnCheck, checkListeners,
                                     target);
}
void CheckBox::disableWhenUnchecked(s::gui::IComponent* target) {
  addTarget<s::gui::events::Disabler>(disablerOnUncheck,
                                      uncheckListeners, target);
}
void CheckBox::followChecked(s::gui::IComponent* target) {
  enableWhenChecked(target);
  disableWhenUnchecked(target);
}
void CheckBox::enableWhenUnchecked(s::gui::IComponent* target) {
  addTarget<s::gui::events::Enabler>(enablerOnUncheck,
                                     uncheckListeners, target);
}
void CheckBox::disableWhenChecked(s::gui::IComponent* target) {
  addTarget<s::gui::events::Disabler>(disablerOnCheck, checkListeners,
                                      target);
}
void CheckBox::followUnchecked(s::gui::IComponent* target) {
  enableWhenUnchecked(target);
  disableWhenChecked(target);
}

bool CheckBox::createNative(HWND parentHandle) {
  return CreateEx(0, u"BUTTON", u"", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 0, 0, parentHandle, nullptr);
}

// Pushes the stored text, check state and enabled flag to the new window. This BM_SETCHECK matches
// `checked` and so raises nothing.
void CheckBox::afterCreate() {
  s::lang::Localizer* localizer = window ? window->getLocalizer() : nullptr;
  if (localizer && textId != -1) text.setText(localizer->text(textId));
  applyNativeText();
  ::SendMessageW(m_hWnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  recomputeSize();
  if (!enabled) ::EnableWindow(m_hWnd, FALSE);
}

bool CheckBox::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_SETCHECK:
      // Returning false lets default processing still set the native check mark after the state is
      // recorded.
      if (wParam == BST_CHECKED && !checked) {
        checked = true;
        if (eventsEnabled) raiseEvent(checkListeners, this, kChecked);
      } else if (wParam == BST_UNCHECKED && checked) {
        checked = false;
        if (eventsEnabled) raiseEvent(uncheckListeners, this, kUnchecked);
      }
      return false;
    case WM_PAINT:
    case WM_ERASEBKGND:
      // With a drawer, Component paints off-screen through paintContent; without one, the native
      // control paints itself.
      if (drawer) return Component::handleMessage(result, message, wParam, lParam);
      return false;
    case UM_CTLCOLOR: {
      if (drawer) return false;
      HDC dc = reinterpret_cast<HDC>(wParam);
      COLORREF colour = ::GetSysColor(COLOR_BTNFACE);
      // The colour is the background of the first non-transparent component from this one upward,
      // or the button face if all of them are transparent.
      for (IComponent* c = this; c; c = c->getParent())
        if (!c->isBackgroundTransparent()) {
          colour = c->getBackground();
          break;
        }
      // Each message makes a new brush and deletes the previous one; the last brush lives until
      // the next message or reset.
      if (brush) ::DeleteObject(brush);
      brush = ::CreateSolidBrush(colour);
      ::SetBkColor(dc, colour);
      ::SetTextColor(dc, font.getTextColour());
      *result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    default:
      return Component::handleMessage(result, message, wParam, lParam);
  }
}

void CheckBox::paintContent(HDC dc, const RECT& client) {
  // Without a drawer nothing is drawn here, because the native control paints the content.
  if (!drawer) return;
  ContextView view(dc);
  drawer->paint(view.get(), client.left, client.top, client.right, client.bottom, textOf(text), &font, checked,
                enabled, 0);
}

}  // namespace s::gui::win
