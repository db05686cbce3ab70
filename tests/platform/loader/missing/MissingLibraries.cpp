// This test program's own libraries to load on first use, in place of the platform's
// (platform/loader/LazyLibraries.cpp, which the linker then leaves out): names that no system has, so
// that every forwarder, and every feature behind it, meets a system without the library.
#include "loader/LazyLibraries.h"

namespace platform::loader {

LazyLibrary& libsystemd() {
  static LazyLibrary library("libvesper-missing-systemd.so.0");
  return library;
}

LazyLibrary& libxcbCursor() {
  static LazyLibrary library("libvesper-missing-xcb-cursor.so.0");
  return library;
}

LazyLibrary& libjpeg() {
  static LazyLibrary library("libvesper-missing-jpeg.so.62");
  return library;
}

LazyLibrary& libfontconfig() {
  static LazyLibrary library("libvesper-missing-fontconfig.so.1");
  return library;
}

LazyLibrary& libxkbcommon() {
  static LazyLibrary library("libvesper-missing-xkbcommon.so.0");
  return library;
}

LazyLibrary& libxkbcommonX11() {
  static LazyLibrary library("libvesper-missing-xkbcommon-x11.so.0");
  return library;
}

}  // namespace platform::loader
