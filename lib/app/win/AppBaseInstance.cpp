// Finding another running copy of the executable and waking its main window: a second start of the
// program brings the first one to the front instead of opening another window.
#include <win/crt.h>
#include <win/error.h>
#include <win/file.h>
#include <win/process.h>
#include <win/thread.h>
#include <win/user.h>

#include <new>

#include "app/win/AppBase.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "file/win/PathWin.h"
#include "lang/Localizer.h"

namespace s::app::win {

namespace {

// The running window restores itself and comes to the front; the extra message follows on request.
constexpr UINT kActivateMessage = WM_USER + 3;
constexpr UINT kExtraMessage = WM_USER + 7;
constexpr UINT kSendTimeoutMs = 3000;
// The longest path the platform's file names allow, in units.
constexpr DWORD kLongestPath = 32768;

using s::str::strbuffer::StrBuffer;

// The executable of `processId`: its first module, else its image file name, else the empty text.
// A module path that fills the snapshot's record may have been cut: the image file name is read whole.
void processPath(DWORD processId, StrBuffer* path) {
  path->clear();
  HANDLE modules = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, processId);
  if (modules != INVALID_HANDLE_VALUE) {
    MODULEENTRY32W module = {};
    module.dwSize = sizeof module;
    if (Module32FirstW(modules, &module)) path->setText(module.szExePath);
    CloseHandle(modules);
    if (path->length() + 1 < MAX_PATH) return;
    path->clear();
  }
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId);
  if (!process) return;
  for (DWORD size = MAX_PATH; size <= kLongestPath; size *= 2) {
    if (!path->reserve(size + 1)) break;
    DWORD units = GetProcessImageFileNameW(process, path->charPointer(0), size);
    path->setLength(units);
    if (units != 0 || GetLastError() != ERROR_INSUFFICIENT_BUFFER) break;
  }
  CloseHandle(process);
}

// The file-name part of a path, after its last separator.
const char16_t* fileNameOf(const char16_t* path) {
  const char16_t* name = path;
  for (const char16_t* c = path; *c; ++c)
    if (*c == u'/' || *c == u'\\') name = c + 1;
  return name;
}

// Whether a process listed under `listedName` can run the executable called `ownName`. Reading a
// process's modules is by far the dearest step of the search, and the snapshot already names each
// process's executable file. Where the executable cannot be read the listing falls back on the
// process's command name, which the kernel keeps to its first 15 characters: such a name is only
// compared as a prefix.
bool mayRunExecutable(const char16_t* listedName, const char16_t* ownName) {
  constexpr int kShortCommandName = 15;
  int listed = lstrlenW(listedName);
  int own = lstrlenW(ownName);
  if (listed == own) return _wcsicmp(listedName, ownName) == 0;
  return listed == kShortCommandName && own > listed &&
         _wcsnicmp(listedName, ownName, static_cast<size_t>(listed)) == 0;
}

// What a window search looks for, and what it found.
struct WindowSearch {
  DWORD processId;
  // Null: any non-empty title; otherwise the window's title must be a prefix of it (case ignored).
  const char16_t* productTitle;
  HWND found;
};

bool titleFits(const char16_t* title, const char16_t* productTitle) {
  if (!productTitle) return title[0] != 0;
  int length = lstrlenW(title);
  return length <= lstrlenW(productTitle) && _wcsnicmp(title, productTitle, static_cast<size_t>(length)) == 0;
}

BOOL CALLBACK checkWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<WindowSearch*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId) return TRUE;
  char16_t title[512];
  if (GetWindowTextW(window, title, 512) <= 0) title[0] = 0;
  if (!titleFits(title, search->productTitle)) return TRUE;
  search->found = window;
  return FALSE;
}

// Waits until the other process is idle for input, when it can be opened for that.
void waitUntilIdle(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, processId);
  if (!process) return;
  WaitForInputIdle(process, INFINITE);
  CloseHandle(process);
}

void sendWakeUp(HWND window, UINT message) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, message, 0, 0, SMTO_BLOCK | SMTO_ABORTIFHUNG | SMTO_NOTIMEOUTIFNOTHUNG,
                      kSendTimeoutMs, &result);
}

// One search for the process's main window and, when found, the wake-up send(s).
void wakeWindow(DWORD processId, const char16_t* productTitle, bool sendExtra) {
  waitUntilIdle(processId);
  WindowSearch search{processId, productTitle, nullptr};
  EnumWindows(checkWindow, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return;
  sendWakeUp(search.found, kActivateMessage);
  if (sendExtra) sendWakeUp(search.found, kExtraMessage);
}

}  // namespace

uint32_t AppBase::findRunningInstance() {
  s::file::win::PathWin* own = s::file::win::PathWin::acquireExecutable();
  if (!own) return 0;
  HANDLE processes = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (processes == INVALID_HANDLE_VALUE) {
    own->release();
    return 0;
  }
  StrBuffer* path = StrBuffer::acquire();
  DWORD self = GetCurrentProcessId();
  const char16_t* ownName = fileNameOf(own->getText());
  uint32_t found = 0;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(processes, &entry); path && more && !found;
       more = Process32NextW(processes, &entry)) {
    if (entry.th32ProcessID == 0 || entry.th32ProcessID == self) continue;
    if (!mayRunExecutable(entry.szExeFile, ownName)) continue;
    processPath(entry.th32ProcessID, path);
    if (path->length() > 0 && _wcsicmp(path->getText(), own->getText()) == 0) found = entry.th32ProcessID;
  }
  if (path) path->release();
  CloseHandle(processes);
  own->release();
  return found;
}

void AppBase::wakeRunningInstance(uint32_t processId, bool sendExtra, bool useLocalizer) {
  if (!useLocalizer || !localizer) {
    wakeWindow(processId, nullptr, sendExtra);
    return;
  }
  // The other copy may run in any language: try the product title of every pack.
  for (uint32_t i = 0; i < localizer->packCount(); ++i) {
    s::str::strbuffer::StrBuffer* title = localizer->packAt(i)->textOf(textBase);
    wakeWindow(processId, title ? title->getText() : u"", sendExtra);
  }
}

// A search on a thread of its own, waited for by its handle: the library's pooled workers report
// their end by polling, which would cost the start more than the search saves.
class AppBase::RunningInstanceSearch {
 public:
  explicit RunningInstanceSearch(AppBase* owner) : owner_(owner) {}
  bool start() {
    thread = CreateThread(nullptr, 0, &RunningInstanceSearch::entry, this, 0, nullptr);
    return thread != nullptr;
  }
  // The answer, once the thread has ended.
  uint32_t answer() {
    WaitForSingleObject(thread, INFINITE);
    return found_;
  }
  ~RunningInstanceSearch() {
    if (!thread) return;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }

  HANDLE thread = nullptr;

 private:
  static DWORD WINAPI entry(LPVOID self) {
    auto* search = static_cast<RunningInstanceSearch*>(self);
    search->found_ = search->owner_->findRunningInstance();
    return 0;
  }
  AppBase* owner_;
  uint32_t found_ = 0;
};

void AppBase::beginRunningInstanceSearch() {
  endRunningInstanceSearch();
  search = new (std::nothrow) RunningInstanceSearch(this);
  // Without a thread the search is simply made when it is asked for.
  if (search && !search->start()) endRunningInstanceSearch();
}

void AppBase::endRunningInstanceSearch() {
  delete search;
  search = nullptr;
}

uint32_t AppBase::takeRunningInstanceSearch() {
  if (!search) return findRunningInstance();
  uint32_t found = search->answer();
  endRunningInstanceSearch();
  return found;
}

bool AppBase::notifyRunningInstance(bool activate, bool sendExtra, bool useLocalizer) {
  uint32_t processId = takeRunningInstanceSearch();
  if (processId == 0) return false;
  if (activate) wakeRunningInstance(processId, sendExtra, useLocalizer);
  return true;
}

}  // namespace s::app::win
