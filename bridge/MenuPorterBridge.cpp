// The stand-in bridge's self-registration. Registering records the bridge's own full path as "Path"
// in HKEY_CURRENT_USER\Software\MenuPorter110, where applications find it for their icon references,
// and puts a "System..." entry into the file managers' context menus that starts the menu host;
// unregistering removes "Path" and those entries again, but only while "Path" still names this very
// file, so that a stale copy never unregisters the bridge that replaced it. When VESPER_BRIDGE_LOG names a file, each call
// also appends a line "register <path>" or "unregister <path>" to it, so that tests can tell how
// often and on which file the program called the bridge.
#include <dlfcn.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "base/str/strbuffer/StrBuffer.h"
#include "entries/FileManagerEntries.h"
#include "reg/win/RegDir.h"

namespace {

// The bridge carries its own copy of the library, whose process-lifetime state (pools, the hive
// connection) is not torn down when the host unloads the bridge. That memory is left behind by
// design, a few kilobytes per load, so the leak checker is told not to count what the entry points
// allocate.
struct LeakCheckPause {
#if defined(__SANITIZE_ADDRESS__)
  LeakCheckPause() { __lsan_disable(); }
  ~LeakCheckPause() { __lsan_enable(); }
#endif
};

using s::reg::win::RegDir;
using s::str::strbuffer::StrBuffer;

constexpr char16_t kBridgeKey[] = u"Software\\MenuPorter110";
constexpr long kSuccess = 0;
constexpr long kFailure = static_cast<long>(0x80004005L);  // E_FAIL

// This module's own file, as it was loaded; null when the loader does not tell.
StrBuffer* acquireOwnPath() {
  Dl_info info;
  if (!dladdr(reinterpret_cast<void*>(&acquireOwnPath), &info) || !info.dli_fname || !info.dli_fname[0])
    return nullptr;
  StrBuffer* path = StrBuffer::acquire();
  if (path) path->fromUtf8(info.dli_fname);
  return path;
}

// Appends "<what> <this file>" to the call log, when one is asked for.
void logCall(const char* what) {
  const char* log = std::getenv("VESPER_BRIDGE_LOG");
  Dl_info info;
  if (!log || !log[0] || !dladdr(reinterpret_cast<void*>(&logCall), &info) || !info.dli_fname) return;
  FILE* out = std::fopen(log, "a");
  if (!out) return;
  std::fprintf(out, "%s %s\n", what, info.dli_fname);
  std::fclose(out);
}

constexpr char kHostName[] = "menuporter-host";

std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The menu host: beside this module, else beside the program that registers it (the folder the
// bridge was shipped in); empty when neither has one.
std::string findHost() {
  std::vector<std::string> folders;
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&findHost), &info) && info.dli_fname && info.dli_fname[0] == '/')
    folders.push_back(folderOf(info.dli_fname));
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n > 0) folders.push_back(folderOf(std::string(self, static_cast<size_t>(n))));
  for (const std::string& folder : folders) {
    std::string host = folder + "/" + kHostName;
    if (access(host.c_str(), X_OK) == 0) return host;
  }
  return "";
}

}  // namespace

extern "C" long DllRegisterServer() {
  [[maybe_unused]] LeakCheckPause pause;
  logCall("register");
  StrBuffer* path = acquireOwnPath();
  if (!path) return kFailure;
  RegDir* key = RegDir::acquireKey(s::reg::IRegDir::kCurrentUser, kBridgeKey);
  bool written = key && key->setString(u"Path", path->getText()) == 0;
  if (key) key->release();
  path->release();
  const std::string host = findHost();
  written = !host.empty() && menuporter::entries::writeEntries(host) && written;
  return written ? kSuccess : kFailure;
}

extern "C" long DllUnregisterServer() {
  [[maybe_unused]] LeakCheckPause pause;
  logCall("unregister");
  StrBuffer* path = acquireOwnPath();
  if (!path) return kFailure;
  RegDir* key = RegDir::acquireKey(s::reg::IRegDir::kCurrentUser, kBridgeKey);
  bool ok = key != nullptr;
  if (key) {
    const char16_t* registered = key->getString(u"Path", u"", nullptr, true);
    if (std::u16string_view(path->getText()) == std::u16string_view(registered)) {
      ok = key->removeValue(u"Path") == 0;
      ok = menuporter::entries::removeEntries() && ok;
    }
    key->release();
  }
  path->release();
  return ok ? kSuccess : kFailure;
}
