/*
 * Caches the process id so handle checks skip getpid; the first lookup registers a fork handler
 * that zeroes the cache in the child, which then asks the kernel again.
 */
#include "session/WindowHandle.h"

#include <pthread.h>
#include <unistd.h>

#include <atomic>

namespace platform::session {

namespace {

std::atomic<pid_t> known{0};

void forgetInChild() { known.store(0, std::memory_order_relaxed); }

}  // namespace

pid_t ownProcessId() {
  pid_t pid = known.load(std::memory_order_relaxed);
  if (pid != 0) return pid;
  static const int registered = pthread_atfork(nullptr, nullptr, &forgetInChild);
  (void)registered;
  pid = ::getpid();
  known.store(pid, std::memory_order_relaxed);
  return pid;
}

}  // namespace platform::session
