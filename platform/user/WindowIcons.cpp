#include "user/WindowIcons.h"

#include "user/WindowManager.h"

#include <atomic>

namespace platform::user {

namespace {

std::atomic<WindowIcons::Reader> reader{nullptr};

}  // namespace

void WindowIcons::setReader(Reader r) { reader = r; }

void WindowIcons::update(HWND window) {
  auto& wm = WindowManager::instance();
  HICON icons[2];
  {
    auto guard = wm.lock();
    Window* w = wm.find(window);
    if (!w || w->isChild() || !w->onDisplay) return;
    icons[0] = w->bigIcon;
    icons[1] = w->smallIcon;
  }
  Reader read = reader;
  std::vector<display::IconImage> images;
  for (HICON icon : icons) {
    display::IconImage image;
    if (icon && read && read(icon, &image)) images.push_back(std::move(image));
  }
  wm.display().setIcons(displayId(window), images);
}

}  // namespace platform::user
