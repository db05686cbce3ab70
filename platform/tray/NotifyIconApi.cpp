// Shell_NotifyIconW: keeps each window's icons as the program last described them, so that NIM_MODIFY
// changes only the parts its flags name, and hands them to the process's tray.
#include <win/error.h>
#include <win/notifyicon.h>
#include <win/user.h>

#include "tray/TrayBackend.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <utility>

using platform::tray::TrayBackend;
using platform::tray::TrayIcon;

namespace {

struct Icons {
  std::mutex mutex;
  std::map<std::pair<HWND, UINT>, TrayIcon> shown;
};

Icons& icons() {
  static Icons* i = new Icons();
  return *i;
}

// The tip: at most 127 units, up to the first terminator.
std::u16string tipOf(const NOTIFYICONDATAW& data) {
  std::u16string tip;
  for (size_t i = 0; i < 127 && data.szTip[i]; ++i) tip += data.szTip[i];
  return tip;
}

void apply(const NOTIFYICONDATAW& data, TrayIcon& icon) {
  if (data.uFlags & NIF_MESSAGE) icon.callbackMessage = data.uCallbackMessage;
  if (data.uFlags & NIF_ICON) icon.icon = data.hIcon;
  if (data.uFlags & NIF_TIP) icon.tip = tipOf(data);
}

BOOL fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}

}  // namespace

BOOL WINAPI Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data) {
  // Records of the older, shorter layout end before dwState; they are read as far as they go.
  if (!data || data->cbSize < offsetof(NOTIFYICONDATAW, dwState) || data->cbSize > sizeof(NOTIFYICONDATAW))
    return fail(ERROR_INVALID_PARAMETER);
  Icons& all = icons();
  std::lock_guard lock(all.mutex);
  auto key = std::make_pair(data->hWnd, data->uID);
  auto it = all.shown.find(key);
  switch (message) {
    case NIM_ADD: {
      if (!IsWindow(data->hWnd)) return fail(ERROR_INVALID_WINDOW_HANDLE);
      if (it != all.shown.end()) return fail(ERROR_ALREADY_EXISTS);
      TrayIcon icon;
      icon.window = data->hWnd;
      icon.id = data->uID;
      apply(*data, icon);
      if (!TrayBackend::current().add(icon)) return fail(ERROR_NOT_SUPPORTED);
      all.shown.emplace(key, icon);
      return TRUE;
    }
    case NIM_MODIFY: {
      if (it == all.shown.end()) return fail(ERROR_NOT_FOUND);
      apply(*data, it->second);
      return TrayBackend::current().modify(it->second) ? TRUE : fail(ERROR_NOT_SUPPORTED);
    }
    case NIM_DELETE: {
      if (it == all.shown.end()) return fail(ERROR_NOT_FOUND);
      TrayBackend::current().remove(data->hWnd, data->uID);
      all.shown.erase(it);
      return TRUE;
    }
    default:
      return fail(ERROR_INVALID_PARAMETER);
  }
}
