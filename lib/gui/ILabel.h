// A text on a window: plain, self-sizing, wrapped or ended with an ellipsis, or a link that opens an
// address and tells its click listeners (event 1); painted by a text drawer. The operation order below
// is the slot order after the component's.
#pragma once

#include <cstdint>

#include "gui/IComponent.h"

namespace s::gui::drawer {
class IText;
}

namespace s::gui {

class IFont;

class ILabel : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_ILabel";
  static constexpr int32_t kClick = 1;

  virtual void setText(const char16_t* text, bool redraw) = 0;
  virtual const char16_t* getText() = 0;
  // Shows the text for a while, then the text from before the first of such calls.
  virtual void flashText(const char16_t* text, uint32_t milliseconds) = 0;
  virtual void setTextId(int32_t id) = 0;
  virtual int32_t getTextId() = 0;
  virtual void setWordWrap(bool on) = 0;
  virtual void setEllipsis(bool on) = 0;
  virtual void setSizeCode(int32_t code) = 0;
  virtual void setBold(bool on) = 0;
  virtual void setTextColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setTextDrawer(s::gui::drawer::IText* drawer, bool owned) = 0;
  virtual bool isLink() = 0;
  virtual void setLink(bool on) = 0;
  virtual void setUrl(const char16_t* url) = 0;
  virtual void addClickListener(s::gui::events::IEventListener* listener) = 0;
  virtual void setPercentWidth(int32_t percent) = 0;
  virtual void setPercentHeight(int32_t percent) = 0;
  virtual void setFixedWidth(int32_t pixels) = 0;
  virtual void setFixedHeight(int32_t pixels) = 0;
  virtual IFont* getFont() = 0;
  virtual IFont* getDisabledFont() = 0;
  virtual IFont* getLinkFont() = 0;
  virtual IFont* getLinkHoverFont() = 0;
  virtual IFont* getLinkPressedFont() = 0;
};

}  // namespace s::gui
