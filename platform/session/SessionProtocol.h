// What the processes of a session say to one another over their sockets. A connection carries one
// request and its reply; records are fixed-size, followed by UTF-16 titles whose length is bounded,
// so a peer can never make the reader allocate without limit.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::session {

enum class RequestKind : uint32_t { list = 1, describe = 2, send = 3, post = 4, waitIdle = 5 };
enum class ReplyStatus : uint32_t { ok = 0, noWindow = 1, failed = 2, timedOut = 3, refused = 4 };

struct Request {
  uint32_t kind = 0;
  uint32_t message = 0;
  uint64_t window = 0;
  uint64_t wParam = 0;
  int64_t lParam = 0;
  uint32_t flags = 0;
  uint32_t timeoutMs = 0;
};

struct ReplyHeader {
  uint32_t status = 0;
  uint32_t count = 0;  // window records that follow
  int64_t result = 0;
};

// One window as another process sees it.
struct WindowRecord {
  uint64_t window = 0;
  uint32_t threadId = 0;
  uint32_t processId = 0;
  bool visible = false;
  uint32_t style = 0;
  uint32_t exStyle = 0;
  std::u16string title;
  std::u16string className;
};

constexpr uint32_t maxTitleUnits = 32767;
constexpr uint32_t maxRecords = 65535;

// Whole reads and writes on a blocking socket; false when the peer went away.
bool writeAll(int fd, const void* data, size_t size);
bool readAll(int fd, void* data, size_t size);

bool writeRecord(int fd, const WindowRecord& record);
bool readRecord(int fd, WindowRecord& record);

}  // namespace platform::session
