/*
 * Builds and runs a message box as a "#32770" popup with one child push button per answer, keeping
 * all its state in a BoxState that run holds on its stack and hands to the window as the creation
 * parameter. run picks the button set, icon and paragraphs from its arguments, disables the owner,
 * and createBox measures the layout and creates the frame and buttons. The modal loop gives key
 * messages for the box and its buttons to boxKey first and dispatches everything else. Every
 * answer, whether from a key, a button click or WM_CLOSE, goes through finish, which sets done and
 * ends the loop.
 */
#include "user/msgbox/MessageBoxDialog.h"

#include "user/controls/ControlData.h"
#include "user/controls/FlatDrawing.h"
#include "user/controls/SystemFont.h"
#include "user/msgbox/ButtonSets.h"
#include "user/msgbox/MessageBoxIcon.h"
#include "user/msgbox/MessageBoxLayout.h"

#include <win/controls.h>
#include <win/text.h>

#include <algorithm>
#include <string>
#include <vector>

namespace platform::user::msgbox {

namespace {

using platform::user::controls::SystemFont;

// The buttons are pushed in the order of set.answers, so an index into buttons is also an index
// into set.answers; done and answer are written only by finish, apart from a quit request.
struct BoxState {
  ButtonSet set;
  BoxIcon icon = BoxIcon::none;
  std::vector<std::u16string> paragraphs;
  MessageBoxLayout layout;
  std::vector<HWND> buttons;
  int defaultIndex = 0;
  HWND window = nullptr;
  bool done = false;
  int answer = 0;
};

// Only the first answer counts; a later WM_CLOSE or key after a button click leaves the answer
// unchanged.
void finish(BoxState* state, int answer) {
  if (state->done) return;
  state->done = true;
  state->answer = answer;
  // Wakes the box's loop when the answer came with a message sent from another thread.
  if (state->window) PostMessageW(state->window, WM_NULL, 0, 0);
}

void paint(HWND window, BoxState* state, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  // The part above the button band is white and the band below bandTop is in the button face
  // colour, so the band position must come from the same layout that placed the buttons.
  user::controls::fillRect(dc, RECT{0, 0, client.right, state->layout.bandTop}, RGB(255, 255, 255));
  user::controls::fillRect(dc, RECT{0, state->layout.bandTop, client.right, client.bottom}, GetSysColor(COLOR_BTNFACE));
  MessageBoxIcon::paint(dc, state->layout.icon.x, state->layout.icon.y, state->icon);
  HGDIOBJ old = SelectObject(dc, SystemFont::normal());
  int mode = SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  // Bounded by both lists so a paragraph without a measured rectangle is never drawn.
  for (size_t i = 0; i < state->paragraphs.size() && i < state->layout.paragraphs.size(); ++i) {
    RECT r = state->layout.paragraphs[i];
    const std::u16string& p = state->paragraphs[i];
    // An empty paragraph draws nothing but still keeps the line of height the layout gave it.
    if (!p.empty()) DrawTextW(dc, p.c_str(), static_cast<int>(p.size()), &r, DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
  }
  SetBkMode(dc, mode);
  SelectObject(dc, old);
}

// The box's messages beyond the frame's (creation, destruction, erasing and painting); the state
// belongs to MessageBoxDialog::run, which hands it over as the creation parameter.
LRESULT handle(HWND window, BoxState* state, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // Buttons get the face brush so their edges blend with the band they sit on.
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_COMMAND:
      // The buttons' control IDs are their answers, set in createBox, so a click's ID is matched
      // against the set and only a known answer ends the box.
      if (HIWORD(wParam) == BN_CLICKED)
        for (int i = 0; i < state->set.count; ++i)
          if (state->set.answers[i] == LOWORD(wParam)) finish(state, state->set.answers[i]);
      return 0;
    case WM_CLOSE:
      // The close button and Alt+F4 count as Escape; a box without that answer stays open.
      if (state->set.escapeAnswer) finish(state, state->set.escapeAnswer);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

// Gives -1 when the focus is on the box itself or outside its buttons.
int focusedIndex(const BoxState* state) {
  HWND focus = GetFocus();
  for (size_t i = 0; i < state->buttons.size(); ++i)
    if (state->buttons[i] == focus) return static_cast<int>(i);
  return -1;
}

// Moves the focus, and the default-button look with it, to another button.
void focusButton(BoxState* state, int index) {
  int count = static_cast<int>(state->buttons.size());
  if (count == 0) return;
  // Wraps the index both ways: with 3 buttons, -1 becomes (-1 % 3 + 3) % 3 = 2 and 3 becomes 0;
  // with no button focused, the keys that step forward reach button 0 and those that step back
  // reach button 1 (-2 wraps to 1).
  index = (index % count + count) % count;
  for (int i = 0; i < count; ++i)
    SendMessageW(state->buttons[static_cast<size_t>(i)], BM_SETSTYLE, i == index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON,
                 TRUE);
  SetFocus(state->buttons[static_cast<size_t>(index)]);
}

// Compares the letter after the first '&' with the key code, upper-cased by subtracting 32 because
// letter key codes are the upper-case ASCII values; "&Retry" matches 'R'. OK and Cancel have no
// '&', so they never match.
bool mnemonicAnswer(BoxState* state, WPARAM key) {
  for (int i = 0; i < state->set.count; ++i) {
    std::u16string caption = ButtonSets::caption(state->set.answers[i]);
    size_t amp = caption.find(u'&');
    if (amp == std::u16string::npos || amp + 1 >= caption.size()) continue;
    char16_t letter = caption[amp + 1];
    if (letter >= u'a' && letter <= u'z') letter = static_cast<char16_t>(letter - 32);
    if (letter == key) {
      finish(state, state->set.answers[i]);
      return true;
    }
  }
  return false;
}

// The box's own keys; answers whether the message was used.
bool boxKey(BoxState* state, const MSG& msg) {
  // Key-ups are swallowed except for Space, and Space's key-down is not handled below either, so
  // both halves of Space reach the focused button for it to handle.
  if (msg.message != WM_KEYDOWN) return msg.message == WM_KEYUP && msg.wParam != VK_SPACE;
  int focused = focusedIndex(state);
  switch (msg.wParam) {
    case VK_RETURN: {
      // Enter answers for the focused button, or for the default one when no button has the focus.
      int index = focused >= 0 ? focused : state->defaultIndex;
      finish(state, state->set.answers[index]);
      return true;
    }
    case VK_ESCAPE:
      // Escape is consumed even when the set has no Escape answer, so Yes/No and
      // Abort/Retry/Ignore boxes ignore it.
      if (state->set.escapeAnswer) finish(state, state->set.escapeAnswer);
      return true;
    case VK_TAB:
      // A negative GetKeyState value means Shift is held, so Shift+Tab steps backwards.
      focusButton(state, focused + ((GetKeyState(VK_SHIFT) < 0) ? -1 : 1));
      return true;
    case VK_RIGHT:
    case VK_DOWN:
      focusButton(state, focused + 1);
      return true;
    case VK_LEFT:
    case VK_UP:
      focusButton(state, focused - 1);
      return true;
    default:
      // A letter that matches no caption returns false and is dispatched as usual.
      if (msg.wParam >= 'A' && msg.wParam <= 'Z') return mnemonicAnswer(state, msg.wParam);
      return false;
  }
}

// Messages posted to the thread have a null hwnd and never count as the box's.
bool belongsTo(HWND box, HWND window) { return window && (window == box || IsChild(box, window)); }

RECT workArea() {
  RECT work{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  // The whole screen size stays in place as the area if the work-area query fails.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

HWND createBox(BoxState& state, HWND owner, LPCWSTR caption, UINT type) {
  RECT work = workArea();
  std::vector<std::u16string> captions;
  for (int i = 0; i < state.set.count; ++i) captions.emplace_back(ButtonSets::caption(state.set.answers[i]));
  // The layout is measured on a memory DC with the same system font the buttons and paint use, so
  // the measured text fits what is drawn.
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, SystemFont::normal());
  state.layout = MessageBoxLayout::compute(dc, state.paragraphs, state.icon != BoxIcon::none, captions,
                                           work.right - work.left);
  SelectObject(dc, old);
  DeleteDC(dc);

  DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
  if (type & (MB_TOPMOST | MB_SYSTEMMODAL)) exStyle |= WS_EX_TOPMOST;
  RECT frame{0, 0, state.layout.client.cx, state.layout.client.cy};
  // Grows the client size from the layout into the frame size the styles need.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  int width = frame.right - frame.left, height = frame.bottom - frame.top;
  // Centres the box, clamped so a box wider or taller than the work area starts at its left or top
  // edge; with a work area 1920 wide and a box 400 wide, x = left + 760.
  int x = work.left + std::max<LONG>(0, (work.right - work.left - width) / 2);
  int y = work.top + std::max<LONG>(0, (work.bottom - work.top - height) / 2);
  HWND box = CreateWindowExW(exStyle, u"#32770", caption ? caption : u"Error", style, x, y, width, height, owner,
                             nullptr, nullptr, &state);
  if (!box) return nullptr;
  state.window = box;
  // Kept in the state so Enter falls back to this button when no button has the focus.
  int defaultIndex = state.defaultIndex = ButtonSets::defaultIndex(type, state.set);
  for (int i = 0; i < state.set.count; ++i) {
    // The layout holds one rectangle per caption, and a caption was passed for each answer, so
    // this index is always in range.
    const RECT& r = state.layout.buttons[static_cast<size_t>(i)];
    DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == defaultIndex ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    HWND button = CreateWindowExW(0, WC_BUTTONW, ButtonSets::caption(state.set.answers[i]), buttonStyle, r.left,
                                  r.top, r.right - r.left, r.bottom - r.top, box,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(state.set.answers[i])), nullptr,
                                  nullptr);
    // Destroys the box if any button fails; run then re-enables the owner and answers 0.
    if (!button) {
      DestroyWindow(box);
      return nullptr;
    }
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(SystemFont::normal()), FALSE);
    state.buttons.push_back(button);
  }
  ShowWindow(box, SW_SHOW);
  SetForegroundWindow(box);
  SetFocus(state.buttons[static_cast<size_t>(defaultIndex)]);
  UpdateWindow(box);
  return box;
}

}  // namespace

WNDCLASSW MessageBoxDialog::windowClass() {
  using namespace controls;
  // The class pairs the shared control procedure with this file's paint and handle for BoxState.
  return controlClass(CS_SAVEBITS | CS_GLOBALCLASS, &controlProcedure<BoxState, DataOwner::creator, &paint, &handle>,
                      u"#32770");
}

int MessageBoxDialog::run(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  BoxState state;
  // An unknown type returns 0 before the owner is touched.
  if (!ButtonSets::forType(type, &state.set)) return 0;
  state.icon = MessageBoxIcon::forType(type);
  state.paragraphs = MessageBoxLayout::splitParagraphs(text ? std::u16string(text) : std::u16string());
  // A handle that no longer names a window is treated as no owner.
  if (owner && !IsWindow(owner)) owner = nullptr;
  // True only when this call disabled the owner, because EnableWindow returns zero for a window
  // that was enabled before; an owner that was already disabled is left disabled afterwards.
  bool disabledOwner = owner && IsWindowEnabled(owner) && !EnableWindow(owner, FALSE);
  HWND box = createBox(state, owner, caption, type);
  if (!box) {
    if (disabledOwner) EnableWindow(owner, TRUE);
    return 0;
  }
  MSG msg;
  while (!state.done) {
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      // A quit request closes the box as Escape would, and stays for the loop that waits for it.
      PostQuitMessage(static_cast<int>(msg.wParam));
      // A box with no Escape answer then returns 0.
      state.answer = state.set.escapeAnswer;
      break;
    }
    // Keys handled by boxKey skip TranslateMessage, so they produce no character messages.
    if (belongsTo(box, msg.hwnd) && (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP) && boxKey(&state, msg))
      continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    // If dispatching destroyed the box, the loop ends with whatever answer was set, 0 if none.
    if (!IsWindow(box)) break;
  }
  if (disabledOwner) EnableWindow(owner, TRUE);
  if (IsWindow(box)) {
    // The first extra slot of the window is zeroed before destroying it.
    SetWindowLongPtrW(box, 0, 0);
    DestroyWindow(box);
  }
  return state.answer;
}

}  // namespace platform::user::msgbox
