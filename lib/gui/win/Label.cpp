/*
 * Shows text through a text drawer, either the label's own default one or one given to it or taken
 * from a skin, and sizes itself by measuring that text, then asks its parent to lay out again.
 * Text may be set or flashed from any thread: a call made off the window's thread sends a message
 * carrying a TextRequest, and the label applies it on its own thread. A flash swaps in new text
 * and starts a timer, and the timer later restores the text that was saved before the first flash.
 * As a link, the label takes mouse presses, tracks hover and press state with mouse capture, and
 * on a completed click opens its url and raises kClick.
 */
#include "gui/win/Label.h"

#include <win/messages.h>
#include <win/shellapi.h>

#include "base/thread/EasyPooler.h"
#include "gui/drawer/IText.h"
#include "gui/drawer/text/win/Basic.h"
#include "gui/drawer/ISkin.h"
#include "gui/drawer/Skinner.h"
#include "gui/win/ControlSupport.h"

namespace s::gui::win {

S_POOLED_IMPL(Label, ::s::thread::EasyPooler::kDefaultLimit)

namespace {

// What UM_SET_TEXT and UM_FLASH_TEXT carry to the label's own thread.
struct TextRequest {
  const char16_t* text;
  bool redraw;
  uint32_t milliseconds;
};

// Compares until the strings differ or a ends, so they match only when both end together: "ab"
// against "abc" stops at a's end, where *a is 0 and *b is 'c', giving false. Neither argument may
// be null, which is why callers pass u"" in place of null.
bool sameText(const char16_t* a, const char16_t* b) {
  while (*a && *a == *b) ++a, ++b;
  return *a == *b;
}

}  // namespace

Label::Label() = default;

Label::~Label() { reset(); }

void Label::reset() {
  // The flash timer is stopped first, so a pending restore cannot land on a reset, pooled label.
  if (m_hWnd) ::KillTimer(m_hWnd, kFlashTimer);
  resetComponent();
  font.reset();
  for (Font** slot : {&disabledFont, &linkFont, &linkHoverFont, &linkPressedFont}) {
    // The state fonts are made lazily by stateFont, so each slot is released only when it was
    // filled.
    if (*slot) (*slot)->release();
    *slot = nullptr;
  }
  textId = -1;
  text.freeMemory();
  savedText.freeMemory();
  hasSavedText = false;
  if (textDrawerOwned && textDrawer) textDrawer->release();
  textDrawer = nullptr;
  textDrawerOwned = false;
  widthCache.freeMemory();
  heightCache.freeMemory();
  link = pressed = false;
  linkState = 0;
  url.freeMemory();
  clickListeners.freeMemory();
  measureCount = 0;
}

int32_t Label::onEvent(s::base::IObject* source, int32_t) {
  s::gui::drawer::Skinner* skinner = skinnerOf(window);
  // A skin change makes the label adopt the new skin's drawer without owning it; a localizer
  // change reloads the text only when it came from an id.
  if (skinner && source == static_cast<s::base::IObject*>(skinner)) {
    if (s::gui::drawer::ISkin* skin = skinner->getCurrentSkin()) setTextDrawer(skin->getTextDrawer(), false);
    return 0;
  }
  // A literal text (no number) stays as it is in every language.
  s::lang::Localizer* localizer = window ? window->getLocalizer() : nullptr;
  if (localizer && source == static_cast<s::base::IObject*>(localizer) && textId != -1)
    setText(localizer->text(textId), true);
  return 0;
}

s::gui::drawer::IText* Label::currentDrawer() { return textDrawer ? textDrawer : &defaultTextDrawer; }

void Label::setText(const char16_t* value, bool redraw) {
  if (m_hWnd && !isOwnThread(m_hWnd)) {
    // SendMessageW waits until the label's thread has handled the message, so the request on this
    // stack stays valid for that whole time.
    TextRequest request{value ? value : u"", redraw, 0};
    ::SendMessageW(m_hWnd, UM_SET_TEXT, reinterpret_cast<WPARAM>(&request), 0);
    return;
  }
  applyText(value ? value : u"", redraw);
}

void Label::applyText(const char16_t* value, bool redraw) {
  // Setting the same text again returns here, with no remeasure and no repaint.
  if (sameText(textOf(text), value)) return;
  // With redraw set, the old text is cleared and painted away before the new text is set and
  // measured.
  if (redraw && text.length()) {
    text.clear();
    repaint();
  }
  text.setText(value);
  recomputeSize();
  repaint();
}

void Label::flashText(const char16_t* value, uint32_t milliseconds) {
  if (m_hWnd && !isOwnThread(m_hWnd)) {
    TextRequest request{value ? value : u"", true, milliseconds};
    ::SendMessageW(m_hWnd, UM_FLASH_TEXT, reinterpret_cast<WPARAM>(&request), 0);
    return;
  }
  applyFlash(value ? value : u"", milliseconds);
}

void Label::applyFlash(const char16_t* value, uint32_t milliseconds) {
  if (m_hWnd) ::KillTimer(m_hWnd, kFlashTimer);
  // Only the first flash saves the text: with "A" shown, flashing "B" and then "C" still restores
  // "A". The timer is killed and set again, so the time runs from the latest flash.
  if (!hasSavedText) {
    savedText.setText(textOf(text));
    hasSavedText = true;
  }
  applyText(value, true);
  if (m_hWnd) ::SetTimer(m_hWnd, kFlashTimer, milliseconds, nullptr);
}

void Label::setTextId(int32_t id) {
  textId = id;
  s::lang::Localizer* localizer = window ? window->getLocalizer() : nullptr;
  // An id of -1, or a window with no localizer, leaves the label empty.
  setText(localizer && id != -1 ? localizer->text(id) : u"", true);
}

void Label::setWordWrap(bool on) {
  font.setWordWrap(on);
  recomputeSize();
}

void Label::setEllipsis(bool on) {
  font.setEllipsis(on);
  for (Font* f : {disabledFont, linkFont, linkHoverFont, linkPressedFont})
    if (f) f->setEllipsis(on);
  recomputeSize();
}

void Label::setSizeCode(int32_t code) {
  font.setSizeCode(code);
  for (Font* f : {disabledFont, linkFont, linkHoverFont, linkPressedFont})
    if (f) f->setSizeCode(code);
  recomputeSize();
}

void Label::setBold(bool on) {
  font.setBold(on);
  for (Font* f : {disabledFont, linkFont, linkHoverFont, linkPressedFont})
    if (f) f->setBold(on);
  recomputeSize();
}

void Label::setPercentWidth(int32_t percent) {
  // Percent and fixed sizes exclude each other; -1 marks the one not in use.
  percentWidth = percent;
  fixedWidth = -1;
}
void Label::setPercentHeight(int32_t percent) {
  percentHeight = percent;
  fixedHeight = -1;
}
void Label::setFixedWidth(int32_t pixels) {
  fixedWidth = pixels;
  percentWidth = -1;
}
void Label::setFixedHeight(int32_t pixels) {
  fixedHeight = pixels;
  percentHeight = -1;
}

void Label::setTextColour(int32_t red, int32_t green, int32_t blue) {
  font.setTextColour(red, green, blue);
  repaint();
}

void Label::styleFonts() {
  if (s::gui::drawer::IText* drawer = currentDrawer())
    drawer->applyStyles(&font, disabledFont, linkFont, linkHoverFont, linkPressedFont);
}

void Label::setTextDrawer(s::gui::drawer::IText* drawer, bool owned) {
  // The old drawer is released only when a different one replaces it, so setting the same owned
  // drawer again does not free it.
  if (textDrawerOwned && textDrawer && textDrawer != drawer) textDrawer->release();
  textDrawer = drawer;
  textDrawerOwned = owned && drawer;
  styleFonts();
  recomputeSize();
  repaint();
}

// Creates the state font on first use and copies the main font's size and boldness into it;
// styleFonts then lets the drawer style every font, the new one included. Returns null when no
// font can be acquired.
Font* Label::stateFont(Font*& slot) {
  if (slot) return slot;
  slot = Font::acquire();
  if (!slot) return nullptr;
  slot->setSizeCode(font.getSizeCode());
  slot->setBold(font.isBold());
  styleFonts();
  return slot;
}

void Label::setLink(bool on) {
  link = on;
  applyTransparentStyle();
  if (!on) return;
  // Turning link on copies the main font's wrapping and ellipsis to the state fonts that already
  // exist.
  for (Font* f : {disabledFont, linkFont, linkHoverFont, linkPressedFont})
    if (f) {
      f->setWordWrap(font.isWordWrap());
      f->setEllipsis(font.isEllipsis());
    }
}

void Label::setEnabled(bool on) {
  Component::setEnabled(on);
  recomputeSize();
  repaint();
}

s::gui::IFont* Label::paintFont() {
  // The disabled look wins over any link state; linkState 1 means hover, 2 means pressed, and any
  // other value shows the plain link font.
  if (!enabled) return getDisabledFont();
  if (!link) return &font;
  switch (linkState) {
    case 1:
      return getLinkHoverFont();
    case 2:
      return getLinkPressedFont();
    default:
      return getLinkFont();
  }
}

void Label::recomputeSize() {
  if (!m_hWnd) return;
  // The cached sizes were measured for the old text or font, so they are dropped before measuring
  // again.
  widthCache.freeMemory();
  heightCache.freeMemory();
  s::gui::drawer::IText* drawer = currentDrawer();
  // Size is measured with the main or disabled font, never a link font.
  s::gui::IFont* measured = enabled ? &font : getDisabledFont();
  if (!drawer || !measured) return;
  int32_t minW = 0, minH = 0, prefW = 0, prefH = 0;
  ++measureCount;
  drawer->measure(nullptr, textOf(text), measured, &minW, &minH, &prefW, &prefH);
  setMinSize(minW, minH);
  setPreferredSize(prefW, prefH);
  if (parent) parent->relayoutChildren();
}

// Caches the measured size for each width, with the width as the index and -1 meaning not yet
// measured. The first call at w = 120 grows both caches to 121 entries of -1, measures within
// width 120, and stores the result at index 120; later calls at 120 reuse it. The height argument
// is ignored, and a negative width counts as 0.
void Label::setSizeWithin(int32_t w, int32_t) {
  if (w < 0) w = 0;
  s::gui::drawer::IText* drawer = currentDrawer();
  s::gui::IFont* measured = enabled ? &font : getDisabledFont();
  uint32_t index = static_cast<uint32_t>(w);
  if (widthCache.size() <= index || widthCache.get(index) == -1) {
    while (widthCache.size() <= index) {
      widthCache.add(-1);
      heightCache.add(-1);
    }
    int32_t mw = 0, mh = 0;
    if (drawer && measured) {
      ++measureCount;
      drawer->measureIn(nullptr, 0, 0, w, 0x7FFF, textOf(text), measured, &mw, &mh);
    }
    widthCache.set(index, mw);
    heightCache.set(index, mh);
  }
  setSize(widthCache.get(index), heightCache.get(index));
}

// Plain labels are transparent, so presses pass to what lies beneath; the window system skips such
// windows when it looks for the window under the mouse, so a link leaves the style off to get its clicks.
void Label::applyTransparentStyle() {
  if (!m_hWnd) return;
  LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE);
  style = link ? (style & ~static_cast<LONG_PTR>(WS_EX_TRANSPARENT)) : (style | WS_EX_TRANSPARENT);
  ::SetWindowLongPtrW(m_hWnd, GWL_EXSTYLE, style);
}

void Label::afterCreate() {
  applyTransparentStyle();
  s::lang::Localizer* localizer = window ? window->getLocalizer() : nullptr;
  // Text from an id is set directly, without applyText, because the sizes are measured just below.
  if (localizer && textId != -1) text.setText(localizer->text(textId));
  styleFonts();
  recomputeSize();
}

void Label::setLinkState(int32_t next) {
  // Repaints only when the state really changes.
  if (linkState == next) return;
  linkState = next;
  repaint();
}

void Label::openUrl() {
  if (!url.length()) return;
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_DEFAULT;
  info.lpVerb = u"open";
  info.lpFile = textOf(url);
  info.nShow = SW_SHOWNORMAL;
  ::ShellExecuteExW(&info);
}

bool Label::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST:
      // A plain label answers HTTRANSPARENT, so the press goes to the window beneath it.
      if (link) return false;
      *result = HTTRANSPARENT;
      return true;
    case WM_SETCURSOR:
      if (!link) return false;
      ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
      *result = TRUE;
      return true;
    case WM_MOUSEMOVE: {
      // While pressed, moves are ignored so the pressed look stays. Hovering takes capture so that
      // leaving the label still delivers the move that clears hover; a move over the label with
      // the button already down changes nothing.
      if (!link || pressed) return false;
      int32_t px = GET_X_LPARAM(lParam), py = GET_Y_LPARAM(lParam);
      bool over = px >= 0 && py >= 0 && px < width && py < height;
      if (over && !(wParam & MK_LBUTTON)) {
        if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
        setLinkState(1);
      } else if (!over) {
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        setLinkState(0);
      }
      *result = 0;
      return true;
    }
    case WM_LBUTTONDOWN: {
      if (!link) return false;
      int32_t px = GET_X_LPARAM(lParam), py = GET_Y_LPARAM(lParam);
      // Only a press inside the label counts, and capture makes sure its release arrives even
      // outside.
      if (px >= 0 && py >= 0 && px < width && py < height) {
        pressed = true;
        if (::GetCapture() != m_hWnd) ::SetCapture(m_hWnd);
        setLinkState(2);
      }
      *result = 0;
      return true;
    }
    case WM_LBUTTONUP: {
      if (!link) return false;
      int32_t px = GET_X_LPARAM(lParam), py = GET_Y_LPARAM(lParam);
      bool over = px >= 0 && py >= 0 && px < width && py < height;
      bool wasPressed = pressed;
      pressed = false;
      if (::GetCapture() == m_hWnd) ::ReleaseCapture();
      // A click needs both the press and the release on the label; the url is opened before the
      // listeners hear of it.
      if (wasPressed && over) {
        openUrl();
        raiseEvent(clickListeners, this, kClick);
      }
      setLinkState(0);
      *result = 0;
      return true;
    }
    case WM_TIMER:
      if (wParam != kFlashTimer) return false;
      ::KillTimer(m_hWnd, kFlashTimer);
      // Restores the saved text once and frees the copy, so a later flash saves the text shown at
      // that time.
      if (hasSavedText) {
        hasSavedText = false;
        applyText(textOf(savedText), true);
        savedText.freeMemory();
      }
      *result = 0;
      return true;
    case UM_SET_TEXT: {
      // The pointer comes from setText or flashText on another thread, and that sender is blocked
      // until this handler returns.
      auto* request = reinterpret_cast<const TextRequest*>(wParam);
      applyText(request->text, request->redraw);
      *result = 0;
      return true;
    }
    case UM_FLASH_TEXT: {
      auto* request = reinterpret_cast<const TextRequest*>(wParam);
      applyFlash(request->text, request->milliseconds);
      *result = 0;
      return true;
    }
    default:
      return Component::handleMessage(result, message, wParam, lParam);
  }
}

void Label::paintContent(HDC dc, const RECT& client) {
  s::gui::drawer::IText* drawer = currentDrawer();
  s::gui::IFont* f = paintFont();
  if (!drawer || !f) return;
  ContextView view(dc);
  drawer->paint(view.get(), client.left, client.top, client.right, client.bottom, textOf(text), f);
}

Label* makeLabel(const char16_t* text, bool ellipsis, int32_t sizeCode) {
  Label* label = Label::acquire();
  if (!label) return nullptr;
  // The text is applied here, before any window exists, so no size is measured until afterCreate.
  label->setText(text, true);
  label->setWordWrap(false);
  label->setEllipsis(ellipsis);
  label->setSizeCode(sizeCode);
  return label;
}

const char16_t* Label::getText() { return textOf(text); }

// In a skinned window the control takes the skin's drawer of its kind and follows the skin manager.
void Label::takeSkinDrawers() {
  s::gui::drawer::Skinner* skinner = skinnerOf(window);
  // Adopts the current skin's drawer without owning it, and registers for events so that onEvent
  // follows later skin changes; leaveSkinDrawers removes that listener.
  if (!skinner) return;
  if (s::gui::drawer::ISkin* skin = skinner->getCurrentSkin()) setTextDrawer(skin->getTextDrawer(), false);
  skinner->addListener(this);
}

void Label::leaveSkinDrawers() {
  if (s::gui::drawer::Skinner* skinner = skinnerOf(window)) skinner->removeListener(this);
}

}  // namespace s::gui::win
