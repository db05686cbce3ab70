/*
 * Paints the etched line: a kEtch grey row, and a white row directly below it.
 */
#include "gui/drawer/border/win/UnderWindowMenu.h"

#include "base/thread/EasyPooler.h"
#include "gui/win/MemDC.h"

namespace s::gui::drawer::border::win {

S_POOLED_IMPL(UnderWindowMenu, s::thread::EasyPooler::kDefaultLimit)

void UnderWindowMenu::paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!image || left >= right || top >= bottom) return;
  // Both rows start at the image's origin; left and right only give their width.
  image->FillSolidRect(0, 0, right - left, 1, kEtch);
  image->FillSolidRect(0, 1, right - left, 1, RGB(255, 255, 255));
}

}  // namespace s::gui::drawer::border::win
