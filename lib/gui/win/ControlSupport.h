// What the drawn controls share: a view of the off-screen context they paint into as the drawers'
// memory context, telling a list of listeners, and reading a text buffer as a terminated string.
#pragma once

#include "base/col/_array/ArrayP.h"
#include "base/str/strbuffer/StrBuffer.h"
#include "gui/win/MemDC.h"

namespace s::gui {
class IWindow;
}
namespace s::gui::drawer {
class ISkin;
class Skinner;
}  // namespace s::gui::drawer

namespace s::gui::win {

// The off-screen context that a component paints into belongs to its painting pass, so the view
// borrows it for the drawers and hands it back untouched when it goes out of scope.
class ContextView {
 public:
  explicit ContextView(HDC dc) { view.Attach(dc); }
  ~ContextView() { view.Detach(); }
  ContextView(const ContextView&) = delete;
  ContextView& operator=(const ContextView&) = delete;

  MemDC* get() { return &view; }

 private:
  MemDC view;
};

// Tells every listener of the list, with the source and the code.
void raiseEvent(const s::col::_array::ArrayP& listeners, s::base::IObject* source, int32_t code);

// The window's skin manager and its current skin, or null.
s::gui::drawer::Skinner* skinnerOf(s::gui::IWindow* window);
s::gui::drawer::ISkin* currentSkinOf(s::gui::IWindow* window);

// The buffer's text, terminated; the empty string for an empty buffer.
const char16_t* textOf(s::str::strbuffer::StrBuffer& buffer);

}  // namespace s::gui::win
