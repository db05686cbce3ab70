// The window's hot keys, registered on the window's thread under the global atom of their name, and
// its place in the clipboard-viewer chain.
#include <win/clipboard.h>
#include <win/error.h>
#include <win/hotkey.h>

#include <cstdio>
#include <string>

#include "gui/win/MessageBox.h"
#include "gui/win/Window.h"

namespace s::gui::win {

namespace {

// Key codes the platform's headers leave out.
constexpr uint32_t kInsert = 0x2D, kPause = 0x13, kNumPad0 = 0x60, kNumPad9 = 0x69, kF24 = 0x87;

// Carries a request through SendMessageW to the window's thread; its pointers only need to live
// until the send returns, because SendMessageW waits for the handler.
struct HotKeyRequest {
  UINT modifiers;
  UINT virtualKey;
  const char16_t* name;
  bool report;
  const char16_t* failureText;
};

// Widens each byte as it is; used only for ASCII text such as numbers.
std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The name a user reads on the key's cap.
std::u16string keyName(uint32_t key) {
  // For letters and digits, the virtual-key code equals the character itself.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) return std::u16string(1, static_cast<char16_t>(key));
  // Example: VK_F1 gives "F1", VK_F1 + 11 gives "F12".
  if (key >= VK_F1 && key <= kF24) return u"F" + ascii(std::to_string(key - VK_F1 + 1));
  // Example: kNumPad0 + 7 gives "Num 7".
  if (key >= kNumPad0 && key <= kNumPad9) return u"Num " + ascii(std::to_string(key - kNumPad0));
  switch (key) {
    case VK_SPACE: return u"Space";
    case VK_RETURN: return u"Enter";
    case VK_TAB: return u"Tab";
    case VK_ESCAPE: return u"Esc";
    case VK_BACK: return u"Backspace";
    case kInsert: return u"Insert";
    case VK_DELETE: return u"Delete";
    case VK_HOME: return u"Home";
    case VK_END: return u"End";
    case VK_PRIOR: return u"Page Up";
    case VK_NEXT: return u"Page Down";
    case VK_LEFT: return u"Left";
    case VK_RIGHT: return u"Right";
    case VK_UP: return u"Up";
    case VK_DOWN: return u"Down";
    case kPause: return u"Pause";
    default: {
      char code[8];
      // Any other key shows its low byte in hex, e.g. key 300 shows as "0x2C"; eight chars hold
      // the four shown plus the terminator.
      std::snprintf(code, sizeof code, "0x%02X", key & 0xFFu);
      return ascii(code);
    }
  }
}

}  // namespace

// Modifiers appear in the order Alt, Ctrl, Shift, WinKey; e.g. ctrl and shift with 'K' give
// "HotKey Ctrl+Shift+K has been occupied by another application.".
std::u16string hotKeyFailureText(bool alt, bool ctrl, bool shift, bool win, uint32_t virtualKey) {
  std::u16string text = u"HotKey ";
  if (alt) text += u"Alt+";
  if (ctrl) text += u"Ctrl+";
  if (shift) text += u"Shift+";
  if (win) text += u"WinKey+";
  return text + keyName(virtualKey) + u" has been occupied by another application.";
}

bool Window::registerHotKey(bool alt, bool ctrl, bool shift, bool win, uint32_t virtualKey, const char16_t* name,
                            bool report) {
  if (!m_hWnd || !name || !*name) return false;
  // Registering a name again first drops its earlier key, so each name holds at most one key.
  unregisterHotKey(name);
  // MOD_NOREPEAT stops a held key from sending repeated WM_HOTKEY messages.
  UINT modifiers = MOD_NOREPEAT | (alt ? MOD_ALT : 0) | (ctrl ? MOD_CONTROL : 0) | (shift ? MOD_SHIFT : 0) |
                   (win ? MOD_WIN : 0);
  std::u16string failure = hotKeyFailureText(alt, ctrl, shift, win, virtualKey);
  HotKeyRequest request{modifiers, virtualKey, name, report, failure.c_str()};
  // Hot keys belong to the thread that registers them, so the work is sent to the window's own
  // thread; only an answer of 1 means success.
  return ::SendMessageW(m_hWnd, UM_REGISTER_HOTKEY, reinterpret_cast<WPARAM>(&request), 0) == 1;
}

void Window::unregisterHotKey(const char16_t* name) {
  if (!m_hWnd || !name) return;
  HotKeyRequest request{0, 0, name, false, nullptr};
  ::SendMessageW(m_hWnd, UM_UNREGISTER_HOTKEY, reinterpret_cast<WPARAM>(&request), 0);
}

void Window::unregisterAllHotKeys() {
  if (m_hWnd) ::SendMessageW(m_hWnd, UM_UNREGISTER_ALL_HOTKEYS, 0, 0);
}

bool Window::isHotKey(const char16_t* name) {
  if (!name || !lastHotKey) return false;
  // The atom is looked up, not added, so a name never registered gives 0 and false.
  ATOM atom = ::GlobalFindAtomW(name);
  return atom != 0 && atom == lastHotKey;
}

bool Window::handleHotKeyMessage(LRESULT* result, UINT message, WPARAM wParam) {
  auto* request = reinterpret_cast<const HotKeyRequest*>(wParam);
  switch (message) {
    case UM_REGISTER_HOTKEY: {
      // The name's global atom doubles as the hot-key id, which is how WM_HOTKEY later identifies
      // the key.
      ATOM atom = ::GlobalAddAtomW(request->name);
      *result = 0;
      if (atom && ::RegisterHotKey(m_hWnd, atom, request->modifiers, request->virtualKey)) {
        hotKeyNames.emplace_back(request->name);
        *result = 1;
        return true;
      }
      // The error is read before GlobalDeleteAtom can overwrite it.
      DWORD error = ::GetLastError();
      if (atom) ::GlobalDeleteAtom(atom);
      if (request->report)
        showInformationBox((u"(" + ascii(std::to_string(error)) + u") " + request->failureText).c_str());
      return true;
    }
    case UM_UNREGISTER_HOTKEY:
      dropHotKey(request->name);
      *result = 0;
      return true;
    case UM_UNREGISTER_ALL_HOTKEYS:
      while (!hotKeyNames.empty()) dropHotKey(hotKeyNames.back().c_str());
      *result = 0;
      return true;
    case WM_HOTKEY:
      // wParam is the id given at registration, i.e. the atom, which isHotKey compares names
      // against.
      lastHotKey = static_cast<uint16_t>(wParam);
      raise(kHotKey);
      *result = 0;
      return true;
    default:
      return false;
  }
}

void Window::dropHotKey(const char16_t* name) {
  for (auto it = hotKeyNames.begin(); it != hotKeyNames.end(); ++it) {
    if (*it != name) continue;
    // The name is copied before erasing, because name may point into the erased string, as it does
    // from unregisterAllHotKeys.
    std::u16string kept = *it;
    hotKeyNames.erase(it);
    // Lookup, not GlobalAddAtomW, so the atom's count is not raised; this delete matches the one
    // add made at registration.
    if (ATOM atom = ::GlobalFindAtomW(kept.c_str())) {
      ::UnregisterHotKey(m_hWnd, atom);
      ::GlobalDeleteAtom(atom);
    }
    return;
  }
}

void Window::setClipboardViewer(bool on) {
  // The wish is stored even without a window.
  joinClipboardChain = on;
  if (!m_hWnd || on == inClipboardChain) return;
  if (on) {
    inClipboardChain = true;
    // SetClipboardViewer returns the next viewer, to which this window must pass chain messages
    // on.
    nextClipboardViewer = ::SetClipboardViewer(m_hWnd);
  } else {
    leaveClipboardChain();
  }
}

void Window::leaveClipboardChain() {
  if (!inClipboardChain) return;
  ::ChangeClipboardChain(m_hWnd, nextClipboardViewer);
  inClipboardChain = false;
  nextClipboardViewer = nullptr;
}

bool Window::handleClipboardMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DRAWCLIPBOARD:
      // Each clipboard change raises kClipboard here, then is passed down the chain.
      raise(kClipboard);
      if (nextClipboardViewer) ::SendMessageW(nextClipboardViewer, message, wParam, lParam);
      return true;
    case WM_CHANGECBCHAIN:
      // When the window leaving is this window's next viewer, its successor in lParam takes its
      // place; otherwise the notice is passed on.
      if (reinterpret_cast<HWND>(wParam) == nextClipboardViewer)
        nextClipboardViewer = reinterpret_cast<HWND>(lParam);
      else if (nextClipboardViewer)
        ::SendMessageW(nextClipboardViewer, message, wParam, lParam);
      return true;
    default:
      return false;
  }
}

}  // namespace s::gui::win
