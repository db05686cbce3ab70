/*
 * This process's listener for the session. ensureListening binds a socket named after the process
 * id and starts a detached accept thread; each connection from the same user then gets its own
 * thread, which reads one Request, acts on it through WindowManager and writes one ReplyHeader
 * with any records. localWindows, describeLocal and inputIdle read the window tree under the
 * manager's lock and also serve the local half of the calls. The socket file is removed by an exit
 * handler.
 */
#include "session/SessionServer.h"

#include "session/SessionDirectory.h"
#include "user/MessageQueue.h"
#include "user/WindowManager.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

using platform::user::MessageQueue;
using platform::user::Window;
using platform::user::WindowManager;

namespace platform::session {

namespace {

// Set only after bind and listen have both succeeded.
std::atomic<bool> isListening{false};
// Allocated once by ensureListening and read by removeSocket at exit.
std::string* socketPath = nullptr;  // kept for the removal at exit

void removeSocket() {
  if (socketPath) ::unlink(socketPath->c_str());
}

// Only the uid is compared, so any process of this user is served.
bool peerIsSameUser(int fd) {
  struct ucred peer {};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

WindowRecord recordOf(const Window* w) {
  WindowRecord r;
  r.window = reinterpret_cast<uintptr_t>(w->handle);
  r.threadId = w->threadId;
  r.processId = static_cast<uint32_t>(::getpid());
  // Visible as IsWindowVisible answers it: the window and all its ancestors carry the style.
  for (const Window* v = w; v && v->visibleStyle(); v = WindowManager::instance().parentOf(v))
    if (!v->isChild()) r.visible = true;
  r.style = w->style;
  r.exStyle = w->exStyle;
  r.title = w->text;
  if (w->windowClass) r.className = w->windowClass->name;
  return r;
}

bool answer(int fd, ReplyStatus status, int64_t result, const std::vector<WindowRecord>& records = {}) {
  // The count is the number of records written below, which is how many the reader expects.
  ReplyHeader header{static_cast<uint32_t>(status), static_cast<uint32_t>(records.size()), result};
  if (!writeAll(fd, &header, sizeof header)) return false;
  for (const WindowRecord& r : records)
    if (!writeRecord(fd, r)) return false;
  return true;
}

void serve(int fd) {
  Request request;
  // A peer that closes before a whole Request arrives gets no answer.
  if (!readAll(fd, &request, sizeof request)) return;
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(request.window));
  WindowManager& manager = WindowManager::instance();
  switch (static_cast<RequestKind>(request.kind)) {
    case RequestKind::list:
      answer(fd, ReplyStatus::ok, 0, SessionServer::localWindows());
      return;
    case RequestKind::describe: {
      WindowRecord record;
      if (SessionServer::describeLocal(window, record))
        answer(fd, ReplyStatus::ok, 0, {record});
      else
        answer(fd, ReplyStatus::noWindow, 0);
      return;
    }
    case RequestKind::send: {
      // An unknown window is answered before any send is attempted.
      if (!manager.find(window)) {
        answer(fd, ReplyStatus::noWindow, 0);
        return;
      }
      LRESULT result = 0;
      bool done = manager.send(window, request.message, static_cast<WPARAM>(request.wParam),
                               static_cast<LPARAM>(request.lParam), request.flags, request.timeoutMs, &result);
      // After a failed send the window is looked up again: still there means the send timed out,
      // gone means it was destroyed meanwhile.
      answer(fd, done ? ReplyStatus::ok : (manager.find(window) ? ReplyStatus::timedOut : ReplyStatus::noWindow),
             result);
      return;
    }
    case RequestKind::post: {
      bool done = manager.post(window, request.message, static_cast<WPARAM>(request.wParam),
                               static_cast<LPARAM>(request.lParam), false, manager.cursorPosition());
      // Any failed post is reported as a missing window.
      answer(fd, done ? ReplyStatus::ok : ReplyStatus::noWindow, 0);
      return;
    }
    case RequestKind::waitIdle: {
      auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(request.timeoutMs);
      // The all-ones value, the one a client sends for INFINITE, waits without limit; the deadline
      // is then never consulted.
      bool forever = request.timeoutMs == 0xFFFFFFFFu;
      while (!SessionServer::inputIdle()) {
        if (!forever && std::chrono::steady_clock::now() >= deadline) {
          answer(fd, ReplyStatus::timedOut, 0);
          return;
        }
        // The state is checked every 5 ms, so a 100 ms limit means at most about 20 checks before
        // timedOut.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
      answer(fd, ReplyStatus::ok, 0);
      return;
    }
  }
  // A kind outside the enumeration falls out of the switch and is refused.
  answer(fd, ReplyStatus::refused, 0);
}

void acceptLoop(int listener) {
  for (;;) {
    int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      // Other accept failures, such as running out of descriptors, wait 50 ms instead of spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    // A connection from another user is closed without any answer.
    if (!peerIsSameUser(fd)) {
      ::close(fd);
      continue;
    }
    // A send may wait for a long time on a busy window: every connection has a thread of its own.
    std::thread([fd] {
      serve(fd);
      ::close(fd);
    }).detach();
  }
}

}  // namespace

void SessionServer::ensureListening() {
  static std::once_flag once;
  // An early return below still uses up the once flag, so no later call retries.
  std::call_once(once, [] {
    if (SessionDirectory::path().empty()) return;
    std::string path = SessionDirectory::socketOf(::getpid());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The same bound as the client uses: sun_path must also hold the terminating null.
    if (path.size() >= sizeof address.sun_path) {
      std::fprintf(stderr, "vesper: the session socket path %s is too long; other processes cannot reach this one\n",
                   path.c_str());
      return;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) return;
    // A socket with this process's id can only be a stale one of an ended process.
    ::unlink(path.c_str());
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 16) != 0) {
      std::fprintf(stderr, "vesper: cannot listen on the session socket %s: %s\n", path.c_str(), std::strerror(errno));
      ::close(listener);
      return;
    }
    ::chmod(path.c_str(), 0600);
    socketPath = new std::string(path);
    // atexit handlers run only on a normal exit; a killed process leaves the file for clients to
    // remove.
    std::atexit(removeSocket);
    // Set before the accept thread starts, once the socket can take connections.
    isListening = true;
    std::thread(acceptLoop, listener).detach();
  });
}

bool SessionServer::listening() { return isListening; }

std::vector<WindowRecord> SessionServer::localWindows() {
  WindowManager& manager = WindowManager::instance();
  auto guard = manager.lock();
  std::vector<WindowRecord> out;
  for (HWND h : manager.topLevels())
    if (const Window* w = manager.find(h); w && !w->desktop) out.push_back(recordOf(w));
  return out;
}

bool SessionServer::describeLocal(HWND window, WindowRecord& record) {
  WindowManager& manager = WindowManager::instance();
  auto guard = manager.lock();
  const Window* w = manager.find(window);
  if (!w || w->desktop) return false;
  record = recordOf(w);
  return true;
}

bool SessionServer::inputIdle() {
  // A set, so a queue shared by several windows of one thread is checked once.
  std::set<std::shared_ptr<MessageQueue>> queues;
  {
    WindowManager& manager = WindowManager::instance();
    auto guard = manager.lock();
    for (HWND h : manager.topLevels())
      if (const Window* w = manager.find(h); w && w->queue) queues.insert(w->queue);
  }
  // The manager's lock is released by now; the shared pointers keep the queues alive for these
  // checks.
  for (const auto& q : queues)
    if (!q->waitingForInput()) return false;
  return true;
}

}  // namespace platform::session
