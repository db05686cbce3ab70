/*
 * Loads a library at most once through call_once, then answers its handle, its symbols and its
 * resolved file path. symbol() and file() both go through handle(), so either may trigger the
 * load.
 */
#include "loader/LazyLibrary.h"

#include <dlfcn.h>
#include <link.h>
#include <limits.h>
#include <stdlib.h>

#include <cstdio>

namespace platform::loader {

void* LazyLibrary::handle() {
  std::call_once(loaded_, [this] {
    // A failed load stays null and call_once does not run again, so the message prints once and
    // there is no retry.
    handle_ = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
      const char* reason = ::dlerror();
      std::fprintf(stderr, "vesper: %s cannot be loaded: %s\n", soname_, reason ? reason : "unknown error");
    }
  });
  return handle_;
}

void* LazyLibrary::symbol(const char* name) {
  void* library = handle();
  // The handle's own scope only: the program's forwarder of the same name is never found here.
  return library ? ::dlsym(library, name) : nullptr;
}

std::string LazyLibrary::file() {
  void* library = handle();
  link_map* map = nullptr;
  if (!library || ::dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return std::string();
  char resolved[PATH_MAX];
  return ::realpath(map->l_name, resolved) ? std::string(resolved) : std::string(map->l_name);
}

}  // namespace platform::loader
