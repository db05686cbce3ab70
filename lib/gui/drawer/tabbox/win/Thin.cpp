/*
 * Sets up pooling for the thin tab-box drawer, with the default limit.
 */
#include "gui/drawer/tabbox/win/Thin.h"

#include "base/thread/EasyPooler.h"

namespace s::gui::drawer::tabbox::win {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

}  // namespace s::gui::drawer::tabbox::win
