// The libraries the platform loads on first use, one instance each for the whole program. Defined
// alone in LazyLibraries.cpp, so that a test program can define them itself with names that do not
// exist and watch every forwarder fail as it would on a system without the library.
#pragma once

#include "loader/LazyLibrary.h"

namespace platform::loader {

// libsystemd.so.0: sd-bus, for logind's power actions and events and the tray icon.
LazyLibrary& libsystemd();
// libxcb-cursor.so.0: the desktop's cursor theme.
LazyLibrary& libxcbCursor();
// libjpeg.so.62: JPEG pictures.
LazyLibrary& libjpeg();

}  // namespace platform::loader
