/*
 * Sets up pooling for the plain thin skin, with the default limit.
 */
#include "gui/drawer/skin/Thin.h"

#include "base/thread/EasyPooler.h"

namespace s::gui::drawer::skin {

S_POOLED_IMPL(Thin, s::thread::EasyPooler::kDefaultLimit)

}  // namespace s::gui::drawer::skin
