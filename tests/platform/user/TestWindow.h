// A window for tests: its procedure records every message it gets and lets a test answer any of
// them, falling back to DefWindowProcW. One class, registered once, serves every test window.
#pragma once

#include <win/sync.h>
#include <win/user.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace testsupport {

struct Received {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class TestWindow {
 public:
  using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

  static constexpr const char16_t* className = u"VesperTestWindow";

  static void registerClass() {
    static bool done = [] {
      WNDCLASSW wc{};
      wc.style = CS_DBLCLKS;
      wc.lpfnWndProc = &TestWindow::procedure;
      wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1));
      wc.lpszClassName = className;
      return RegisterClassW(&wc) != 0;
    }();
    (void)done;
  }

  HWND create(DWORD style, int x, int y, int width, int height, HWND parent = nullptr, DWORD exStyle = 0,
              const char16_t* title = u"test") {
    registerClass();
    creating() = this;
    handle = CreateWindowExW(exStyle, className, title, style, x, y, width, height, parent, nullptr, nullptr, this);
    creating() = nullptr;
    return handle;
  }

  void onMessage(Handler h) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(h);
  }

  std::vector<Received> log() const {
    std::lock_guard lock(mutex_);
    return log_;
  }
  std::vector<UINT> messages() const {
    std::vector<UINT> out;
    for (const Received& r : log()) out.push_back(r.message);
    return out;
  }
  int count(UINT message) const {
    auto all = messages();
    return static_cast<int>(std::count(all.begin(), all.end(), message));
  }
  void clear() {
    std::lock_guard lock(mutex_);
    log_.clear();
  }

  HWND handle = nullptr;

  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) {
      self = creating();
      if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(
                                                     reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    Handler handler;
    {
      std::lock_guard lock(self->mutex_);
      self->log_.push_back(Received{window, message, wParam, lParam});
      handler = self->handler_;
    }
    if (handler)
      if (std::optional<LRESULT> answer = handler(window, message, wParam, lParam)) return *answer;
    return DefWindowProcW(window, message, wParam, lParam);
  }

 private:
  static TestWindow*& creating() {
    static thread_local TestWindow* current = nullptr;
    return current;
  }

  mutable std::mutex mutex_;
  std::vector<Received> log_;
  Handler handler_;
};

// Handles everything waiting in the calling thread's queue.
inline void pumpMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// The messages of interest, in the order they came, without the others.
inline std::vector<UINT> only(const std::vector<UINT>& all, std::initializer_list<UINT> wanted) {
  std::vector<UINT> out;
  for (UINT m : all)
    if (std::find(wanted.begin(), wanted.end(), m) != wanted.end()) out.push_back(m);
  return out;
}

// A thread with a message loop of its own, as each top-level window has. `start` runs on the thread
// before its loop (making the thread's windows), `end` after the loop (destroying them); run() does
// more work on the thread and waits for it, handling meanwhile what that thread sends to this one.
// The thread ends with this object.
class WindowThread {
 public:
  explicit WindowThread(std::function<void()> start = nullptr, std::function<void()> end = nullptr) {
    std::promise<DWORD> started;
    thread_ = std::thread([&started, start = std::move(start), end = std::move(end)] {
      MSG msg;
      PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the queue is there before anyone posts to it
      if (start) start();
      started.set_value(GetCurrentThreadId());
      while (GetMessageW(&msg, nullptr, 0, 0)) {
        if (!msg.hwnd && msg.message == kRun) {
          (*reinterpret_cast<std::function<void()>*>(msg.lParam))();
          continue;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
      if (end) end();
    });
    id = started.get_future().get();
  }
  ~WindowThread() {
    PostThreadMessageW(id, WM_QUIT, 0, 0);
    thread_.join();
  }
  WindowThread(const WindowThread&) = delete;
  WindowThread& operator=(const WindowThread&) = delete;

  void run(std::function<void()> work) {
    std::promise<void> done;
    std::function<void()> job = [&] {
      work();
      done.set_value();
    };
    auto finished = done.get_future();
    PostThreadMessageW(id, kRun, 0, reinterpret_cast<LPARAM>(&job));
    while (finished.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready) pumpMessages();
  }

  DWORD id = 0;

 private:
  static constexpr UINT kRun = WM_APP;
  std::thread thread_;
};

}  // namespace testsupport
