/*
 * Wraps a native push button that either paints itself or is drawn by a drawer, usually one taken
 * from the window's skin. Mouse messages drive a small state (0 idle, 1 hovered, 2 pressed) that
 * the drawer paints. They also drive press listeners with optional auto-repeat through two timers,
 * click and toggle handling, and a #Resizer caption that turns the button into a grip dragging the
 * window's bottom-right corner. Three font settings (normal, disabled, checked) each have a lazily
 * realized font, which fontsChanged drops whenever a setting changes. recomputeSize measures the
 * caption and publishes min and preferred sizes before asking the parent to relayout.
 */
#include "gui/win/Button.h"

#include <win/controls.h>
#include <win/messages.h>

#include <cstdio>

#include "base/thread/EasyPooler.h"
#include "gui/drawer/IButton.h"
#include "gui/drawer/statusbar/win/BasicResizer.h"
#include "gui/drawer/ISkin.h"
#include "gui/drawer/Skinner.h"
#include "gui/win/ControlSupport.h"
#include "gui/win/Font.h"

namespace s::gui::win {

S_POOLED_IMPL(Button, ::s::thread::EasyPooler::kDefaultLimit)

namespace {

constexpr char16_t kResizer[] = u"#Resizer";

// The edges are inclusive, so a point at x equal to the width still counts as inside.
bool inside(int32_t px, int32_t py, int32_t w, int32_t h) { return px >= 0 && py >= 0 && px <= w && py <= h; }

}  // namespace

// The message's client point on the screen.
POINT Button::onScreen(LPARAM lParam) const {
  POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ::ClientToScreen(m_hWnd, &p);
  return p;
}

namespace {

// Returns the cursor in screen coordinates, or 0,0 if it cannot be read.
POINT cursor() {
  POINT p{0, 0};
  ::GetCursorPos(&p);
  return p;
}

}  // namespace

Button::Button() = default;

Button::~Button() { reset(); }

// Both repeat timers are stopped first so that neither fires into a reset button. Realized fonts
// are dropped by fontsChanged after the settings are reset. The drawer and the button's own font
// are released only when owned.
void Button::reset() {
  if (m_hWnd) {
    ::KillTimer(m_hWnd, kRepeatDelayTimer);
    ::KillTimer(m_hWnd, kRepeatTimer);
  }
  resetComponent();
  textId = -1;
  text.freeMemory();
  normalFont.reset();
  disabledFont.reset();
  checkedFont.reset();
  if (ownFont) ownFont->release();
  ownFont = nullptr;
  fontsChanged();
  clickListeners.freeMemory();
  toggleListeners.freeMemory();
  pressListeners.freeMemory();
  autoRepeat = mouseDown = false;
  state = dragAnchorX = dragAnchorY = 0;
  if (drawerOwned && drawer) drawer->release();
  drawer = nullptr;
  drawerOwned = false;
  drawerFlag = true;
  toggle = false;
  allowUncheck = true;
  drawInverted = false;
  drawerStyle = 0;
  checked = isDefaultButton = false;
  if (brush) ::DeleteObject(brush);
  brush = nullptr;
}

// A skinner event brings in the current skin's drawer, not owned. A localizer event retranslates
// the caption only when the button has a text id (-1 means a literal caption).
int32_t Button::onEvent(s::base::IObject* source, int32_t) {
  s::gui::drawer::Skinner* skinner = skinnerOf(window);
  if (skinner && source == static_cast<s::base::IObject*>(skinner)) {
    if (s::gui::drawer::ISkin* skin = skinner->getCurrentSkin()) setDrawer(skin->getButtonDrawer(), false);
    return 0;
  }
  // The window's localizer changed its language: the caption follows when it comes from it.
  s::lang::Localizer* localizer = window ? window->getLocalizer() : nullptr;
  if (localizer && source == static_cast<s::base::IObject*>(localizer) && textId != -1)
    setText(localizer->text(textId));
  return 0;
}

// Matches exactly the eight characters of #Resizer; any longer caption makes a plain button.
bool Button::isResizer() const {
  return text.length() == 8 && std::char_traits<char16_t>::compare(text.getChars(), kResizer, 8) == 0;
}

// A null value clears the caption. The native text follows only once the window exists, and the
// size is remeasured.
void Button::setText(const char16_t* value) {
  text.setText(value ? value : u"");
  if (m_hWnd) ::SetWindowTextW(m_hWnd, textOf(text));
  recomputeSize();
}

// Before creation, or without a localizer, the id is only stored, and afterCreate applies it.
void Button::setTextId(int32_t id) {
  textId = id;
  s::lang::Localizer* localizer = window ? window->getLocalizer() : nullptr;
  if (localizer && id != -1) setText(localizer->text(id));
}

// Releases the realized fonts so that the next realized() call builds them again from the current
// settings.
void Button::fontsChanged() {
  for (Font** cache : {&normalRealized, &disabledRealized, &checkedRealized}) {
    if (*cache) (*cache)->release();
    *cache = nullptr;
  }
}

// Each font setter changes all three settings alike, then drops the realized fonts and remeasures.
void Button::setSizeCode(int32_t code) {
  for (FontSetting* f : {&normalFont, &disabledFont, &checkedFont}) f->setSizeCode(code);
  fontsChanged();
  recomputeSize();
}

void Button::setFaceName(const char16_t* name) {
  for (FontSetting* f : {&normalFont, &disabledFont, &checkedFont}) f->setFaceName(name);
  fontsChanged();
  recomputeSize();
}

void Button::setPointSize(int32_t points) {
  for (FontSetting* f : {&normalFont, &disabledFont, &checkedFont}) f->setPointSize(points);
  fontsChanged();
  recomputeSize();
}

void Button::setFontHeight(int32_t h) {
  for (FontSetting* f : {&normalFont, &disabledFont, &checkedFont}) f->setHeight(h);
  fontsChanged();
  recomputeSize();
}

void Button::setBold(bool on) {
  for (FontSetting* f : {&normalFont, &disabledFont, &checkedFont}) f->setBold(on);
  fontsChanged();
  recomputeSize();
}

// Only the normal setting gets the colour, so disabled and checked keep theirs. A colour needs no
// remeasure, only a repaint.
void Button::setTextColour(int32_t red, int32_t green, int32_t blue) {
  normalFont.setTextColour(red, green, blue);
  fontsChanged();
  repaint();
}

// Fixed and percent sizes exclude each other. Unlike the box, nothing is remeasured or relaid out
// here.
void Button::setPercentWidth(int32_t percent) {
  percentWidth = percent;
  fixedWidth = -1;
}
void Button::setPercentHeight(int32_t percent) {
  percentHeight = percent;
  fixedHeight = -1;
}
void Button::setFixedWidth(int32_t pixels) {
  fixedWidth = pixels;
  percentWidth = -1;
}
void Button::setFixedHeight(int32_t pixels) {
  fixedHeight = pixels;
  percentHeight = -1;
}

// The previous drawer is released only if owned and different, and ownership is taken only for a
// non-null drawer. The drawer styles the font settings, so the realized fonts are dropped and the
// caption is remeasured afterwards.
void Button::setDrawer(s::gui::drawer::IButton* newDrawer, bool owned) {
  if (drawerOwned && drawer && drawer != newDrawer) drawer->release();
  drawer = newDrawer;
  drawerOwned = owned && newDrawer;
  if (drawer) {
    drawer->styleFontSettings(&normalFont, &disabledFont);
    drawer->styleCheckedFontSetting(&checkedFont);
  }
  fontsChanged();
  recomputeSize();
  repaint();
}

void Button::setDrawerFlag(bool on) {
  drawerFlag = on;
  repaint();
}

// Only stores the toggle settings; nothing repaints.
void Button::setToggle(bool isToggle, bool mayUncheck, bool inverted, uint8_t style) {
  toggle = isToggle;
  allowUncheck = mayUncheck;
  drawInverted = inverted;
  drawerStyle = style;
}

// Changes the checked state without raising click or toggle listeners.
void Button::setChecked(bool on) {
  if (checked == on) return;
  checked = on;
  repaint();
}

// Sends the change as a message to this control, and handleMessage applies the style.
void Button::setDefault() {
  if (m_hWnd) ::SendMessageW(m_hWnd, kDefaultOn, 0, 0);
}

void Button::clearDefault() {
  if (m_hWnd) ::SendMessageW(m_hWnd, kDefaultOff, 0, 0);
}

// Builds a caption of #Color- followed by the colour's eight hex digits. Red 255, green 0, blue 0
// gives RGB 0x000000ff and the caption #Color-000000ff: 15 characters, with the terminator at
// index 15.
void Button::setColourSwatch(uint8_t red, uint8_t green, uint8_t blue) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%08x", static_cast<unsigned>(RGB(red, green, blue)));
  char16_t caption[24] = u"#Color-";
  for (int i = 0; i < 8; ++i) caption[7 + i] = static_cast<char16_t>(buffer[i]);
  caption[15] = 0;
  setText(caption);
}

void Button::setEnabled(bool on) {
  Component::setEnabled(on);
  if (drawnByUs()) repaint();
}

// The control is created with no size; recomputeSize gives it one after creation.
bool Button::createNative(HWND parentHandle) {
  return CreateEx(0, u"BUTTON", textOf(text), WS_CHILD | BS_PUSHBUTTON, 0, 0, 0, 0, parentHandle, nullptr);
}

// Both branches remeasure, since setText calls recomputeSize. A disabled state set before the
// window existed is applied now.
void Button::afterCreate() {
  s::lang::Localizer* localizer = window ? window->getLocalizer() : nullptr;
  if (localizer && textId != -1)
    setText(localizer->text(textId));
  else
    recomputeSize();
  if (!enabled) ::EnableWindow(m_hWnd, FALSE);
}

// Creates the font on first use from the setting's description and keeps it until fontsChanged. If
// Font::acquire gives null, null is returned.
s::gui::IFont* Button::realized(FontSetting& setting, Font*& cache) {
  if (!cache) {
    cache = Font::acquire();
    if (cache) cache->setDescription(setting.getDescription());
  }
  return cache;
}

// With a drawer and both fixed sizes set, the fixed sizes are used as they stand. Otherwise the
// native control measures its ideal size with the font that will show the caption.
void Button::recomputeSize() {
  if (!m_hWnd) return;
  if (!(drawer && fixedWidth >= 0 && fixedHeight >= 0)) {
    s::gui::IFont* font;
    if (drawer) {
      font = realized(normalFont, normalRealized);
    } else {
      if (!ownFont) ownFont = Font::acquire();
      if (ownFont) ownFont->setDescription(normalFont.getDescription());
      font = ownFont;
    }
    HFONT previous = reinterpret_cast<HFONT>(::SendMessageW(m_hWnd, WM_GETFONT, 0, 0));
    if (font) ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font->getHandle()), FALSE);
    SIZE ideal{0, 0};
    ::SendMessageW(m_hWnd, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
    // Without a drawer the native control paints with the button's own font, so it stays selected.
    if (drawer) ::SendMessageW(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(previous), FALSE);
    setMinSize(ideal.cx, ideal.cy);
    setPreferredSize(ideal.cx, ideal.cy);
  } else {
    setMinSize(fixedWidth, fixedHeight);
    setPreferredSize(fixedWidth, fixedHeight);
  }
  // The parent relayouts so that the new sizes take effect.
  if (parent) parent->relayoutChildren();
}

// With auto-repeat, the delay timer starts after the first press event; WM_TIMER then switches to
// the repeat timer.
void Button::press() {
  raiseEvent(pressListeners, this, kPress);
  if (autoRepeat && m_hWnd) ::SetTimer(m_hWnd, kRepeatDelayTimer, kRepeatDelay, nullptr);
}

// A toggle flips unless it is checked and may not be unchecked. Toggle listeners are raised after
// every click, toggle or not, with checked already updated.
void Button::click() {
  raiseEvent(clickListeners, this, kClick);
  if (toggle && enabled) {
    if (!(checked && !allowUncheck)) checked = !checked;
    repaint();
  }
  raiseEvent(toggleListeners, this, kToggle);
}

void Button::stopRepeat() {
  if (!m_hWnd) return;
  ::KillTimer(m_hWnd, kRepeatDelayTimer);
  ::KillTimer(m_hWnd, kRepeatTimer);
}

// Without a resizable window frame, the anchor only follows the mouse. Otherwise the frame is
// offered the proposed rectangle through WM_SIZING, which may change it, before the bounds are
// set.
void Button::dragGrip(LPARAM lParam) {
  POINT p = onScreen(lParam);
  HWND frame = window ? handleOf(window) : nullptr;
  if (!frame || !window->isResizable()) {
    dragAnchorX = p.x;
    dragAnchorY = p.y;
    return;
  }
  RECT before;
  ::GetWindowRect(frame, &before);
  // Anchor 500, mouse 510 and right edge 800 propose a right edge of 810; an unchanged rectangle
  // returns early.
  RECT proposed{before.left, before.top, before.right + p.x - dragAnchorX, before.bottom + p.y - dragAnchorY};
  if (proposed.right == before.right && proposed.bottom == before.bottom) return;
  ::SendMessageW(frame, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&proposed));
  window->setBounds(proposed.left, proposed.top, proposed.right - proposed.left, proposed.bottom - proposed.top);
  RECT after;
  ::GetWindowRect(frame, &after);
  // The anchor moves by what the window really took, so the grip stays under the mouse.
  dragAnchorX += (after.right - after.left) - (before.right - before.left);
  dragAnchorY += (after.bottom - after.top) - (before.bottom - before.top);
}

bool Button::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // A quick second press arrives as a double click; it presses all the same.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT p = onScreen(lParam);
      dragAnchorX = p.x;
      dragAnchorY = p.y;
      // Only a press inside the client area marks the button down and raises the press. Returning
      // false lets the native button process the press too.
      if (inside(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), width, height)) {
        mouseDown = true;
        state = 2;
        press();
      }
      return false;
    }
    case WM_TIMER: {
      // Other timers are left to default handling.
      if (wParam != kRepeatDelayTimer && wParam != kRepeatTimer) return false;
      RECT r;
      ::GetWindowRect(m_hWnd, &r);
      POINT p = cursor();
      bool over = p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
      // Repeat ticks are skipped while the cursor is off the button and resume when it returns, as
      // long as the button stays held.
      if (!(mouseDown && autoRepeat && over)) return false;
      // The one-shot delay timer gives way to the periodic repeat timer, and each repeat tick
      // raises one more press.
      if (wParam == kRepeatDelayTimer) {
        ::KillTimer(m_hWnd, kRepeatDelayTimer);
        ::SetTimer(m_hWnd, kRepeatTimer, kRepeatPeriod, nullptr);
      } else {
        raiseEvent(pressListeners, this, kPress);
      }
      *result = 0;
      return true;
    }
    // While held, the state switches between pressed and idle as the mouse leaves and returns, and
    // a grip drags the window. Without the button held, the first move inside captures the mouse.
    // The later move outside then arrives here and clears both the hover and the capture.
    case WM_MOUSEMOVE: {
      bool over = inside(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), width, height);
      if (mouseDown) {
        int32_t next = over ? 2 : 0;
        if (next != state) {
          state = next;
          if (drawnByUs()) repaint();
        }
        if (isResizer()) dragGrip(lParam);
      } else if (over && !(wParam & MK_LBUTTON)) {
        if (state != 1) {
          state = 1;
          if (drawnByUs()) repaint();
        }
        if (::GetCapture() != m_hWnd) {
          ::SetCapture(m_hWnd);
          if (isResizer()) ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENWSE));
        }
      } else if (!over) {
        if (::GetCapture() == m_hWnd) {
          ::ReleaseCapture();
          if (isResizer()) ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        }
        if (state != 0) {
          state = 0;
          if (drawnByUs()) repaint();
        }
      }
      return false;
    }
    // A grip takes one last drag step at the release point before mouseDown is cleared.
    case WM_LBUTTONUP:
      if (mouseDown) {
        if (autoRepeat) stopRepeat();
        state = 0;
        if (isResizer()) dragGrip(lParam);
        mouseDown = false;
        if (drawnByUs()) repaint();
      }
      return false;
    case WM_SETCURSOR:
      // A grip shows the diagonal resize cursor while it is hovered or held.
      if (isResizer() && (mouseDown || state == 1)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENWSE));
        *result = TRUE;
        return true;
      }
      return false;
    case UM_COMMAND:
      click();
      *result = 0;
      return true;
    case UM_COMMAND_DOUBLE:
      mouseDown = true;
      state = 2;
      press();
      click();
      *result = 0;
      return true;
    case WM_NCHITTEST:
      // A disabled button, or a checked one that may not be unchecked, lets the mouse through to
      // whatever lies beneath.
      if (!enabled || (checked && !allowUncheck)) {
        *result = HTTRANSPARENT;
        return true;
      }
      return false;
    // Keeps the native dialog code and adds DLGC_WANTALLKEYS so the button receives every key.
    case WM_GETDLGCODE:
      *result = CButton::WindowProc(message, wParam, lParam) | DLGC_WANTALLKEYS;
      return true;
    case WM_KEYDOWN: {
      // Keys go to the parent first, and a 0 answer from it counts as handled here.
      HWND parentHandle = parent ? handleOf(parent) : nullptr;
      if (parentHandle && ::SendMessageW(parentHandle, message, wParam, lParam) == 0) {
        *result = 0;
        return true;
      }
      return false;
    }
    case WM_MOUSEWHEEL: {
      // Wheel coordinates are screen coordinates, so they are compared with the window rectangle.
      // A wheel outside the button is passed to the frame; either way the button consumes it.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT r;
      ::GetWindowRect(m_hWnd, &r);
      bool over = p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
      HWND frame = window ? handleOf(window) : nullptr;
      if (!over && frame) ::SendMessageW(frame, message, wParam, lParam);
      *result = 0;
      return true;
    }
    case WM_PAINT:
      if (drawnByUs()) return Component::handleMessage(result, message, wParam, lParam);
      return false;
    case WM_ERASEBKGND:
      if (drawnByUs()) return Component::handleMessage(result, message, wParam, lParam);
      return false;
    case kDefaultOn:
    case kDefaultOff: {
      bool on = message == kDefaultOn;
      // Button styles sit in the low word, so only those bits are changed and sent back through
      // BM_SETSTYLE with a repaint.
      UINT style = static_cast<UINT>(::GetWindowLongPtrW(m_hWnd, GWL_STYLE)) & 0xFFFF;
      style = on ? (style | BS_DEFPUSHBUTTON) : (style & ~static_cast<UINT>(BS_DEFPUSHBUTTON));
      ::SendMessageW(m_hWnd, BM_SETSTYLE, style, TRUE);
      isDefaultButton = on;
      *result = 0;
      return true;
    }
    case UM_CTLCOLOR: {
      // A drawn button paints its own background, so native colouring applies only to the plain
      // control.
      if (drawnByUs()) return false;
      HDC dc = reinterpret_cast<HDC>(wParam);
      COLORREF colour = background;
      // A transparent button takes the colour of its first opaque ancestor, or the button face
      // colour if there is none. With no parent at all it paints with a hollow brush.
      if (transparentBackground) {
        colour = ::GetSysColor(COLOR_BTNFACE);
        for (IComponent* c = parent; c; c = c->getParent())
          if (!c->isBackgroundTransparent()) {
            colour = c->getBackground();
            break;
          }
        if (!parent) {
          ::SetBkMode(dc, TRANSPARENT);
          *result = reinterpret_cast<LRESULT>(::GetStockObject(HOLLOW_BRUSH));
          return true;
        }
      }
      // The previous brush is deleted and the new one kept, so the brush outlives the paint that
      // uses it.
      if (brush) ::DeleteObject(brush);
      brush = ::CreateSolidBrush(colour);
      ::SetBkColor(dc, colour);
      ::SetTextColor(dc, normalFont.getTextColour());
      *result = reinterpret_cast<LRESULT>(brush);
      return true;
    }
    default:
      return Component::handleMessage(result, message, wParam, lParam);
  }
}

// Enable and text changes repaint a drawn button after the native control has processed them.
void Button::afterMessage(LRESULT*, UINT message, WPARAM, LPARAM) {
  if ((message == WM_ENABLE || message == WM_SETTEXT) && drawnByUs()) repaint();
}

void Button::paintContent(HDC dc, const RECT& client) {
  if (drawer) {
    ContextView view(dc);
    // Inverted drawing reports the opposite checked state. A checked button that cannot be
    // unchecked reports state 0, so it shows no hover or press. The font choice checks disabled
    // first, then checked, then normal.
    bool reportedChecked = drawInverted ? !checked : checked;
    int32_t reportedState = (checked && !allowUncheck) ? 0 : state;
    s::gui::IFont* font = !enabled          ? realized(disabledFont, disabledRealized)
                          : reportedChecked ? realized(checkedFont, checkedRealized)
                                            : realized(normalFont, normalRealized);
    drawer->paint(view.get(), client.left, client.top, client.right, client.bottom, reportedState, textOf(text),
                  drawerFlag, font, enabled, reportedChecked, drawerStyle);
    return;
  }
  // The size grip without a drawer: the status bar's grip dots in the bottom-right corner.
  if (auto* grip = s::gui::drawer::statusbar::win::BasicResizer::acquire()) {
    ContextView view(dc);
    grip->paint(view.get(), client.left, client.top, client.right, client.bottom);
    grip->release();
  }
}

const char16_t* Button::getText() { return textOf(text); }

// In a skinned window the control takes the skin's drawer of its kind and follows the skin manager.
void Button::takeSkinDrawers() {
  s::gui::drawer::Skinner* skinner = skinnerOf(window);
  if (!skinner) return;
  if (s::gui::drawer::ISkin* skin = skinner->getCurrentSkin()) setDrawer(skin->getButtonDrawer(), false);
  skinner->addListener(this);
}

// Removes this button from the skinner's listeners so skin changes no longer reach it.
void Button::leaveSkinDrawers() {
  if (s::gui::drawer::Skinner* skinner = skinnerOf(window)) skinner->removeListener(this);
}

}  // namespace s::gui::win
