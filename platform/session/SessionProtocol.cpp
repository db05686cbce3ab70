/*
 * Moves whole buffers over a socket and turns WindowRecord into bytes and back: a fixed
 * RecordHead, then the title, then the class name, each as raw UTF-16 code units whose counts the
 * head gives.
 */
#include "session/SessionProtocol.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform::session {

namespace {

// Sent as raw bytes, so both ends must be built with the same layout of this struct.
struct RecordHead {
  uint64_t window;
  uint32_t threadId;
  uint32_t processId;
  uint32_t visible;
  uint32_t style;
  uint32_t exStyle;
  uint32_t titleUnits;
  uint32_t classUnits;
};

}  // namespace

bool writeAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0) {
    // MSG_NOSIGNAL makes a closed peer an error return instead of a SIGPIPE that would end the
    // process.
    ssize_t n = ::send(fd, p, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    // A short send advances the pointer and retries; 0 or an error other than EINTR gives up.
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool readAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::recv(fd, p, size, 0);
    if (n < 0 && errno == EINTR) continue;
    // recv returns 0 when the peer closed before the full size arrived.
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool writeRecord(int fd, const WindowRecord& record) {
  // Longer titles are cut to their first maxTitleUnits code units, the most readRecord accepts.
  uint32_t units = static_cast<uint32_t>(std::min<size_t>(record.title.size(), maxTitleUnits));
  uint32_t classUnits = static_cast<uint32_t>(std::min<size_t>(record.className.size(), maxTitleUnits));
  RecordHead head{record.window, record.threadId, record.processId, record.visible ? 1u : 0u,
                  record.style,  record.exStyle,  units,           classUnits};
  return writeAll(fd, &head, sizeof head) && writeAll(fd, record.title.data(), units * sizeof(char16_t)) &&
         writeAll(fd, record.className.data(), classUnits * sizeof(char16_t));
}

bool readRecord(int fd, WindowRecord& record) {
  RecordHead head{};
  // Lengths are checked before the strings are sized, so a peer can make this allocate at most
  // maxTitleUnits units per string.
  if (!readAll(fd, &head, sizeof head) || head.titleUnits > maxTitleUnits || head.classUnits > maxTitleUnits)
    return false;
  record.window = head.window;
  record.threadId = head.threadId;
  record.processId = head.processId;
  record.visible = head.visible != 0;
  record.style = head.style;
  record.exStyle = head.exStyle;
  record.title.assign(head.titleUnits, u'\0');
  record.className.assign(head.classUnits, u'\0');
  return readAll(fd, record.title.data(), head.titleUnits * sizeof(char16_t)) &&
         readAll(fd, record.className.data(), head.classUnits * sizeof(char16_t));
}

}  // namespace platform::session
