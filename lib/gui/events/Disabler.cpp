/*
 * Holds the pool definition for Disabler; its behaviour sits in the header.
 */
#include "gui/events/Disabler.h"

#include "base/thread/EasyPooler.h"

namespace s::gui::events {

S_POOLED_IMPL(Disabler, ::s::thread::EasyPooler::kDefaultLimit)

}  // namespace s::gui::events
