#include "gui/win/ControlSupport.h"

#include "gui/IWindow.h"
#include "gui/drawer/Skinner.h"
#include "gui/events/IEventListener.h"

namespace s::gui::win {

void raiseEvent(const s::col::_array::ArrayP& listeners, s::base::IObject* source, int32_t code) {
  // A listener may add to the list while it is told; the count is read anew each round.
  for (uint32_t i = 0; i < listeners.size(); ++i)
    static_cast<s::gui::events::IEventListener*>(listeners.get(i))->onEvent(source, code);
}

s::gui::drawer::Skinner* skinnerOf(s::gui::IWindow* window) {
  return window && window->hasSkinner() ? window->getSkinner() : nullptr;
}

s::gui::drawer::ISkin* currentSkinOf(s::gui::IWindow* window) {
  s::gui::drawer::Skinner* skinner = skinnerOf(window);
  return skinner ? skinner->getCurrentSkin() : nullptr;
}

const char16_t* textOf(s::str::strbuffer::StrBuffer& buffer) {
  if (!buffer.length()) return u"";
  buffer.terminate();
  return buffer.getChars();
}

}  // namespace s::gui::win
