/*
 * Gives one function-local static LazyLibrary per library. Each is built on its first call,
 * thread-safely, and only records its soname, so nothing loads until handle() is asked.
 */
#include "loader/LazyLibraries.h"

namespace platform::loader {

LazyLibrary& libsystemd() {
  static LazyLibrary library("libsystemd.so.0");
  return library;
}

LazyLibrary& libxcbCursor() {
  static LazyLibrary library("libxcb-cursor.so.0");
  return library;
}

LazyLibrary& libjpeg() {
  static LazyLibrary library("libjpeg.so.62");
  return library;
}

LazyLibrary& libfontconfig() {
  static LazyLibrary library("libfontconfig.so.1");
  return library;
}

LazyLibrary& libxkbcommon() {
  static LazyLibrary library("libxkbcommon.so.0");
  return library;
}

LazyLibrary& libxkbcommonX11() {
  static LazyLibrary library("libxkbcommon-x11.so.0");
  return library;
}

}  // namespace platform::loader
