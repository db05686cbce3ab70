/*
 * Holds the pool definition for Editabler; its behaviour sits in the header.
 */
#include "gui/events/Editabler.h"

#include "base/thread/EasyPooler.h"

namespace s::gui::events {

S_POOLED_IMPL(Editabler, ::s::thread::EasyPooler::kDefaultLimit)

}  // namespace s::gui::events
