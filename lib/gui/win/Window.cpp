#include "gui/win/Window.h"

#include <framework/WinApp.h>
#include <win/commctrl.h>
#include <win/com.h>
#include <win/thread.h>
#include <win/time.h>

#include "base/thread/EasyPooler.h"
#include "gui/drawer/IWindow.h"
#include "gui/drawer/Skinner.h"
#include "gui/layout/Vertical.h"
#include "gui/win/UIThread.h"

#include <chrono>
#include "lang/Localizer.h"

namespace s::gui::win {

// The pool keeps no windows: every window given back is destroyed with its thread.
S_POOLED_IMPL(Window, 0)

bool isWindowThreadLost(s::gui::IWindow* window) {
  return window && window->getClassName() == s::gui::classid::Window && static_cast<Window*>(window)->isThreadLost();
}

// The thread.

UIThread::UIThread() { m_bAutoDelete = FALSE; }

BOOL UIThread::InitInstance() {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
  AfxOleInit();
  ::CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_PKT, RPC_C_IMP_LEVEL_IMPERSONATE,
                         nullptr, EOAC_NONE, nullptr);
  AfxEnableControlContainer();
  while (!window.load()) ::Sleep(10);
  Window* own = window.load();
  if (!own->createNativeWindows()) {
    reportStart(false);
    return FALSE;
  }
  m_pMainWnd = own;
  reportStart(true);
  return TRUE;
}

void UIThread::reportStart(bool ok) {
  {
    std::lock_guard lock(startLock);
    running = ok;
    started = true;
  }
  startReported.notify_all();
}

bool UIThread::waitForStart() {
  std::unique_lock lock(startLock);
  // A thread that ended before it could report (it never does on its own) is noticed all the same.
  while (!startReported.wait_for(lock, std::chrono::milliseconds(50), [this] { return started; })) {
    if (::WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0) return false;
  }
  return running.load();
}

int UIThread::Run() {
  int code = CWinThread::Run();
  running = false;
  m_pMainWnd = nullptr;
  if (Window* own = window.load()) own->destroyNativeWindows();
  ::CoUninitialize();
  return code;
}

bool InvisibleWindow::create() {
  if (!CreateEx(0, kWindowClassName, u"", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                nullptr, nullptr))
    return false;
  // A tool window never gets a task-bar button of its own.
  ShowWindow(SW_HIDE);
  ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
  ShowWindow(SW_HIDE);
  UpdateWindow();
  return true;
}

// Life of the window.

Window::Window() {
  window = this;
  thread = new (std::nothrow) UIThread();
  if (!thread) return;
  // The thread learns its window before it starts, so it never has to wait for it.
  if (!AfxBeginThread(thread, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED)) {
    delete thread;
    thread = nullptr;
    return;
  }
  thread->window = this;
  thread->ResumeThread();
  // The thread reports that it runs, or that it failed (no hidden owner) and ends.
  thread->waitForStart();
}

Window::~Window() { teardown(); }

void Window::reset() { teardown(); }

bool Window::createNativeWindows() {
  WindowClass::ensureRegistered();
  if (!owner.create()) {
    WindowClass::showCreationFailed();
    return false;
  }
  if (!CreateEx(WS_EX_CLIENTEDGE, kWindowClassName, u"Window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                240, 120, owner.m_hWnd, nullptr)) {
    WindowClass::showCreationFailed();
    return true;
  }
  ShowWindow(SW_HIDE);
  UpdateWindow();
  // Icons set before the frame existed are the new frame's too.
  if (smallIcon) setIcon(smallIcon, smallIconOwned, false);
  if (largeIcon) setIcon(largeIcon, largeIconOwned, true);
  if (nativeMenu) attachNativeMenu();
  return true;
}

void Window::destroyNativeWindows() {
  releaseSystemHolds();
  if (m_hWnd) DestroyWindow();
  if (owner.m_hWnd) owner.DestroyWindow();
}

void Window::releaseSystemHolds() {
  removeTrayIcon();
  leaveClipboardChain();
  while (!hotKeyNames.empty()) dropHotKey(hotKeyNames.back().c_str());
}

void Window::teardown() {
  if (tornDown) return;
  tornDown = true;
  uint64_t deadline = ::GetTickCount64() + kStopMilliseconds;
  auto remaining = [deadline]() -> UINT {
    uint64_t now = ::GetTickCount64();
    return now >= deadline ? 0 : static_cast<UINT>(deadline - now);
  };
  if (localizer) localizer->removeListener(this);
  if (skinner) skinner->removeListener(this);
  // The icons leave the frame and the owner before they go.
  if (m_hWnd && (smallIcon || largeIcon)) {
    DWORD_PTR answer = 0;
    for (HWND target : {m_hWnd, owner.m_hWnd})
      for (WPARAM kind : {ICON_SMALL, ICON_BIG})
        if (target && !threadLost && !::SendMessageTimeoutW(target, WM_SETICON, kind, 0, SMTO_NORMAL, remaining(), &answer))
          threadLost = true;
  }
  // The frame closes on its own thread; its children's windows go with it.
  if (m_hWnd && !threadLost) {
    DWORD_PTR answer = 0;
    if (!::SendMessageTimeoutW(m_hWnd, UM_CLOSE, 0, 0, SMTO_NORMAL, remaining(), &answer) && ::IsWindow(m_hWnd))
      threadLost = true;
  }
  if (m_hWnd) Detach();
  stopThread(deadline);
  removeAll(true);
  children.freeMemory();
  if (frameDrawerOwned && frameDrawer) frameDrawer->release();
  frameDrawer = nullptr;
  frameDrawerOwned = false;
  closeButtons.freeMemory();
  for (auto& list : listeners) list.freeMemory();
}

void Window::stopThread(uint64_t deadline) {
  if (!thread) return;
  if (thread->running.load()) {
    while (!thread->PostThreadMessage(WM_QUIT, 0, 0)) {
      if (::GetTickCount64() >= deadline) break;
      ::Sleep(10);
    }
  }
  uint64_t now = ::GetTickCount64();
  DWORD left = now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
  if (::WaitForSingleObject(thread->m_hThread, left) != WAIT_OBJECT_0) {
    // A thread that does not end in time is frozen, so it never touches the freed window.
    threadLost = true;
    thread->SuspendThread();
  }
  delete thread;
  thread = nullptr;
}

BOOL Window::PreTranslateMessage(MSG* message) {
  if (!m_hWnd || !message->hwnd) return FALSE;
  if (message->hwnd != m_hWnd && !::IsChild(m_hWnd, message->hwnd)) return FALSE;
  return ::IsDialogMessageW(m_hWnd, message);
}

// The tree.

void Window::layout() {
  if (s::gui::ILayoutManager* manager = getLayoutManager()) manager->layoutContainer(this);
}

s::gui::ILayoutManager* Window::getLayoutManager() {
  return layoutManager ? layoutManager : s::gui::layout::Vertical::shared();
}

void Window::suspendLayout() {
  for (uint32_t i = 0; i < children.size(); ++i) getChild(i)->suspendLayout();
}

void Window::resumeLayout() {
  for (uint32_t i = 0; i < children.size(); ++i) getChild(i)->resumeLayout();
}

void Window::setSizeWithin(int32_t w, int32_t h) {
  setSize(clampSize(w, getMinWidth(), getPreferredWidth()), clampSize(h, getMinHeight(), getPreferredHeight()));
  layout();
}

// Listeners.

void Window::addListener(int32_t code, IListener* listener) {
  if (listener && code >= 0 && code < kEventCount) listeners[code].appendPointer(listener);
}

void Window::raise(int32_t code) {
  s::col::_array::ArrayP& list = listeners[code];
  for (uint32_t i = 0; i < list.size(); ++i)
    static_cast<IListener*>(list.get(i))->onEvent(static_cast<s::base::IObject*>(this), code);
}

}  // namespace s::gui::win
