// The special folders of the shell on the platform's per-user folders.
#include <win/codepage.h>
#include <win/error.h>
#include <win/file.h>
#include <win/shlobj.h>

#include <string>

#include "shell/SystemFolder.h"
#include "shell/UserFolders.h"

using platform::shell::makeFolders;

BOOL WINAPI SHGetSpecialFolderPathW(HWND, LPWSTR path, int folder, BOOL) {
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  path[0] = 0;
  // CSIDL_FLAG_CREATE is masked off because the folder is made either way; any folder other than
  // CSIDL_SYSTEM fails as an invalid parameter.
  if ((folder & ~CSIDL_FLAG_CREATE) != CSIDL_SYSTEM) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string text = platform::shell::systemFolder();
  // Empty text means VESPER_SYSTEM_DIR is set but unusable; a path running through a plain file
  // also fails here.
  if (text.empty() || !makeFolders(text)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  // The first call only counts UTF-16 units, and the limit leaves room for the terminator: 259
  // units fit a buffer of MAX_PATH, 260 do not.
  if (units <= 0 || units >= MAX_PATH) {
    SetLastError(units <= 0 ? ERROR_INVALID_NAME : ERROR_FILENAME_EXCED_RANGE);
    return FALSE;
  }
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), path, units);
  path[units] = 0;
  return TRUE;
}
