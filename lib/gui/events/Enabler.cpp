/*
 * Holds the pool definition for Enabler; its behaviour sits in the header.
 */
#include "gui/events/Enabler.h"

#include "base/thread/EasyPooler.h"

namespace s::gui::events {

S_POOLED_IMPL(Enabler, ::s::thread::EasyPooler::kDefaultLimit)

}  // namespace s::gui::events
