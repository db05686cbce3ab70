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
// libfontconfig.so.1 (with the libexpat.so.1 it needs): font matching, when the file of earlier
// starts' matches no longer holds.
LazyLibrary& libfontconfig();
// libxkbcommon.so.0 and libxkbcommon-x11.so.0: the keymap, fetched with the first key.
LazyLibrary& libxkbcommon();
LazyLibrary& libxkbcommonX11();

}  // namespace platform::loader
