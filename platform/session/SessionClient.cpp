/*
 * Asks one peer process a question over its socket in the session directory. connectTo makes the
 * connection and checks who is listening, ask writes the Request, awaitReply waits for the answer
 * to start, and ask then reads the ReplyHeader and any records that follow. Each call uses a new
 * connection, closed before it returns.
 */
#include "session/SessionClient.h"

#include "session/SessionDirectory.h"
#include "user/MessageQueue.h"
#include "user/QueueRegistry.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace platform::session {

namespace {

// A connected socket to the process's listener, or -1. A listener that has gone leaves a stale
// socket that is removed here.
int connectTo(pid_t process) {
  // Without a session directory there is nowhere to connect.
  if (SessionDirectory::path().empty()) return -1;
  std::string path = SessionDirectory::socketOf(process);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path must also hold the terminating null, so a path that fills it exactly is refused.
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    int error = errno;
    ::close(fd);
    // The file is removed only when the connection is refused and kill with signal 0 reports that
    // no such process exists; a refusal from a live process leaves the file in place.
    if (error == ECONNREFUSED && ::kill(process, 0) != 0 && errno == ESRCH) ::unlink(path.c_str());
    return -1;
  }
  struct ucred peer {};
  socklen_t size = sizeof peer;
  // The listener must run as this user and be the very process the socket is named after.
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.uid != ::getuid() ||
      peer.pid != process) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Waits until the socket has something to read, handling sends to this thread meanwhile.
bool awaitReply(int fd, bool block, uint32_t limitMs) {
  auto start = std::chrono::steady_clock::now();
  // A blocking caller gets no queue, so the loop below only polls.
  auto queue = block ? nullptr : user::QueueRegistry::current();
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    // Short polls when not blocking mean sends to this thread wait at most about 10 ms to be
    // handled.
    int ready = ::poll(&p, 1, block ? 250 : 10);
    if (ready > 0) return true;
    if (ready < 0 && errno != EINTR) return false;
    if (queue) queue->handleSends();
    // A limit of 0 never gives up; with 7000 the call returns false on the first check more than 7
    // s after start, so it can overshoot by up to one poll interval.
    if (limitMs &&
        std::chrono::steady_clock::now() - start > std::chrono::milliseconds(limitMs))
      return false;
  }
}

}  // namespace

SessionClient::Outcome SessionClient::ask(pid_t process, const Request& request, ReplyHeader& reply,
                                          std::vector<WindowRecord>* records, bool block, uint32_t limitMs) {
  int fd = connectTo(process);
  if (fd < 0) return Outcome::unreachable;
  // Every failure after the connection is made counts as lost; only a failed connection is
  // unreachable.
  Outcome outcome = Outcome::lost;
  if (writeAll(fd, &request, sizeof request) && awaitReply(fd, block, limitMs) && readAll(fd, &reply, sizeof reply) &&
      reply.count <= maxRecords) {
    outcome = Outcome::answered;
    for (uint32_t i = 0; i < reply.count && records; ++i) {
      WindowRecord r;
      // A short record makes the whole answer lost, although records already read stay in the
      // vector.
      if (!readRecord(fd, r)) {
        outcome = Outcome::lost;
        break;
      }
      records->push_back(std::move(r));
    }
  }
  ::close(fd);
  return outcome;
}

}  // namespace platform::session
