// The default face name comes from the visual style's caption font where the system has visual styles
// (version 6 and later) and the theme library answers; everywhere else it is "MS Shell Dlg 2".
#include <win/user.h>

#include "gui/win/FontDescription.h"
#include "gui/win/VisualStyles.h"
#include "system/win/DllLocater.h"

namespace s::gui::win {

namespace {

using HTHEME = void*;
using OpenThemeDataFunction = HTHEME (*)(HWND, LPCWSTR);
using CloseThemeDataFunction = LONG (*)(HTHEME);
using GetThemeSysFontFunction = LONG (*)(HTHEME, int, LOGFONTW*);

// Caption, small caption, menu, status, message box and icon title: the six system fonts of a theme.
constexpr int kFirstThemeFont = 801;
constexpr int kThemeFontCount = 6;

struct ThemeFonts {
  LOGFONTW fonts[kThemeFontCount]{};
  bool available = false;
};

// Function pointer types convert through void (*)(), the one conversion that is always allowed.
template <class F>
F exportOf(const s::system::win::DllLocater* module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void (*)()>(module->getProc(name)));
}

ThemeFonts readThemeFonts() {
  ThemeFonts theme;
  // The theme library stays loaded: the theme fonts are kept until the process ends.
  static s::system::win::DllLocater* const library = s::system::win::DllLocater::acquireFile(u"UxTheme.dll");
  if (!library || !library->isLoaded()) return theme;
  auto open = exportOf<OpenThemeDataFunction>(library, "OpenThemeData");
  auto close = exportOf<CloseThemeDataFunction>(library, "CloseThemeData");
  auto sysFont = exportOf<GetThemeSysFontFunction>(library, "GetThemeSysFont");
  if (open && close && sysFont) {
    if (HTHEME data = open(nullptr, u"WINDOW")) {
      for (int i = 0; i < kThemeFontCount; ++i) sysFont(data, kFirstThemeFont + i, &theme.fonts[i]);
      theme.available = true;
      close(data);
    }
  }
  return theme;
}

}  // namespace

const char16_t* defaultFaceName() {
  static const WCHAR* const face = [] {
    static WCHAR name[LF_FACESIZE] = u"MS Shell Dlg 2";
    if (hasVisualStyles()) {
      static const ThemeFonts theme = readThemeFonts();
      if (theme.available && theme.fonts[0].lfFaceName[0]) {
        for (int i = 0; i < LF_FACESIZE; ++i) name[i] = theme.fonts[0].lfFaceName[i];
        name[LF_FACESIZE - 1] = 0;
      }
    }
    return name;
  }();
  return face;
}

}  // namespace s::gui::win
