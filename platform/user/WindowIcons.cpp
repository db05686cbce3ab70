/*
 * Reads a top-level window's big and small icon handles under the window manager's lock. With the
 * lock released, it turns each live one into pixels and hands the resulting list to the display.
 */
#include "user/WindowIcons.h"

#include "user/WindowManager.h"
#include "user/icons/IconPixels.h"

namespace platform::user {

void WindowIcons::update(HWND window) {
  auto& wm = WindowManager::instance();
  HICON handles[2];
  {
    auto guard = wm.lock();
    Window* w = wm.find(window);
    // Child windows and windows not yet on the display get no desktop icons, so nothing is sent
    // for them.
    if (!w || w->isChild() || !w->onDisplay) return;
    handles[0] = w->bigIcon;
    handles[1] = w->smallIcon;
  }
  std::vector<display::IconImage> images;
  for (HICON handle : handles)
    if (std::optional<icons::IconPixels> p = handle ? icons::iconPixels(handle) : std::nullopt)
      images.push_back(display::IconImage{p->width, p->height, std::move(p->argb)});
  wm.display().setIcons(displayId(window), images);
}

}  // namespace platform::user
