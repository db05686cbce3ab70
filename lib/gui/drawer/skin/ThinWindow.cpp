/*
 * Sets up pooling for the window-style thin skin, with the default limit.
 */
#include "gui/drawer/skin/ThinWindow.h"

#include "base/thread/EasyPooler.h"

namespace s::gui::drawer::skin {

S_POOLED_IMPL(ThinWindow, s::thread::EasyPooler::kDefaultLimit)

}  // namespace s::gui::drawer::skin
