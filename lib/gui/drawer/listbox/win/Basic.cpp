/*
 * Uses the row layout of the skins' Thin drawer unchanged, filling its five colour slots from the
 * system colours in the same order. Because the colours are read when reset runs, later system
 * colour changes show only after the next reset.
 */
#include "gui/drawer/listbox/win/Basic.h"

#include <win/user.h>

#include "base/thread/EasyPooler.h"

namespace s::gui::drawer::listbox::win {

S_POOLED_IMPL(Basic, s::thread::EasyPooler::kDefaultLimit)

void Basic::reset() {
  colours[0] = GetSysColor(COLOR_WINDOW);
  colours[1] = GetSysColor(COLOR_WINDOWTEXT);
  colours[2] = GetSysColor(COLOR_HIGHLIGHT);
  colours[3] = GetSysColor(COLOR_HIGHLIGHTTEXT);
  colours[4] = GetSysColor(COLOR_BTNFACE);
}

}  // namespace s::gui::drawer::listbox::win
