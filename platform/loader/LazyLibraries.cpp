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

}  // namespace platform::loader
