#include "gui/win/ControlSupport.h"

#include "gui/events/IEventListener.h"

namespace s::gui::win {

void raiseEvent(const s::col::_array::ArrayP& listeners, s::base::IObject* source, int32_t code) {
  // A listener may add to the list while it is told; the count is read anew each round.
  for (uint32_t i = 0; i < listeners.size(); ++i)
    static_cast<s::gui::events::IEventListener*>(listeners.get(i))->onEvent(source, code);
}

const char16_t* textOf(s::str::strbuffer::StrBuffer& buffer) {
  if (!buffer.length()) return u"";
  buffer.terminate();
  return buffer.getChars();
}

}  // namespace s::gui::win
