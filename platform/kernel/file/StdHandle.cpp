// The standard streams as file handles: each is a duplicate of the stream's descriptor, made on first
// use and kept for the life of the process, so that a stray CloseHandle cannot close the stream itself.
#include <fcntl.h>
#include <unistd.h>
#include <win/error.h>
#include <win/file.h>

#include <mutex>

#include "kernel/file/FileObject.h"
#include "kernel/handle/HandleTable.h"

HANDLE WINAPI GetStdHandle(DWORD which) {
  int stream = which == STD_INPUT_HANDLE ? 0 : which == STD_OUTPUT_HANDLE ? 1 : which == STD_ERROR_HANDLE ? 2 : -1;
  if (stream < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  static std::mutex lock;
  static HANDLE handles[3] = {};
  std::lock_guard<std::mutex> guard(lock);
  if (handles[stream]) return handles[stream];
  int fd = ::fcntl(stream, F_DUPFD_CLOEXEC, 3);
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_HANDLE_VALUE;
  }
  auto* file = new (std::nothrow) platform::kernel::file::FileObject(fd);
  if (!file) {
    ::close(fd);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  handles[stream] = platform::kernel::handle::HandleTable::insert(file);
  if (!handles[stream]) {
    file->releaseReference();
    SetLastError(ERROR_NO_SYSTEM_RESOURCES);
    return INVALID_HANDLE_VALUE;
  }
  return handles[stream];
}
