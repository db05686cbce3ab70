/*
 * Holds the pool definition for UnEditabler; its behaviour sits in the header.
 */
#include "gui/events/UnEditabler.h"

#include "base/thread/EasyPooler.h"

namespace s::gui::events {

S_POOLED_IMPL(UnEditabler, ::s::thread::EasyPooler::kDefaultLimit)

}  // namespace s::gui::events
