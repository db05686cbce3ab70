// A shared library that is loaded by the first call into it rather than by the dynamic loader at exec:
// the libraries only a few features need (the system bus, cursor themes, JPEG pictures, font matching,
// the keymap) cost start-up time for every window otherwise. The forwarding definitions of their
// functions (platform/dbus, platform/display/x11, platform/gdi/text, platform/image) find the real
// functions here. A library that cannot be loaded is said once on stderr; its forwarders then fail the
// way the library fails for a missing service.
#pragma once

#include <mutex>
#include <string>

namespace platform::loader {

class LazyLibrary {
 public:
  explicit constexpr LazyLibrary(const char* soname) : soname_(soname) {}
  LazyLibrary(const LazyLibrary&) = delete;
  LazyLibrary& operator=(const LazyLibrary&) = delete;

  const char* soname() const { return soname_; }
  // The library's handle, loaded by the first call from whichever thread comes first; null when it
  // cannot be loaded. The library is never unloaded: threads may still be inside it at exit.
  void* handle();
  // The library's function of that name, or null when the library or the function is missing.
  void* symbol(const char* name);
  template <typename Function>
  Function* function(const char* name) {
    return reinterpret_cast<Function*>(symbol(name));
  }
  // The file the library was loaded from, with every symbolic link resolved (the versioned file an
  // upgrade replaces); empty when it cannot be loaded.
  std::string file();

 private:
  const char* soname_;
  std::once_flag loaded_;
  void* handle_ = nullptr;
};

}  // namespace platform::loader
