// The face every component of the toolkit shares: a control or container that is one native child
// window, with its place in a component tree, its bounds and size limits, its visibility, enabled
// state and background. Components are taken from their class's pool and given back with release;
// every component is also an event listener (it hears its window's localizer and skin manager).
// The operation order below is the slot order.
#pragma once

#include <cstdint>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"
#include "gui/events/IEventListener.h"

namespace s::col::_array {
class ArrayP;
}
namespace s::image::win {
class BufferedImage;
}

namespace s::gui {

class IWindow;

class IComponent : public s::gui::events::IEventListener,
                   public s::base::IObject,
                   public s::thread::IPoolable {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IComponent";
  using IObject::destroy;

  virtual int32_t getX() = 0;
  virtual void setX(int32_t x) = 0;
  virtual int32_t getY() = 0;
  virtual void setY(int32_t y) = 0;
  // The client area's top-left corner on the screen while the native window exists, else the
  // position in the parent including the parent's insets.
  virtual int32_t getScreenX() = 0;
  virtual int32_t getScreenY() = 0;
  // Whether the showing component covers the screen point (edges included).
  virtual bool containsScreenPoint(int32_t x, int32_t y) = 0;
  virtual int32_t getWidth() = 0;
  virtual void setWidth(int32_t width) = 0;
  virtual int32_t getHeight() = 0;
  virtual void setHeight(int32_t height) = 0;
  // The area available to content: the outer size for plain controls, less the insets for boxes,
  // the client area for a window. The setters size the outer bounds to fit the requested content.
  virtual int32_t getClientWidth() = 0;
  virtual void setClientWidth(int32_t width) = 0;
  virtual int32_t getClientHeight() = 0;
  virtual void setClientHeight(int32_t height) = 0;
  virtual void setLocation(int32_t x, int32_t y) = 0;
  virtual void setSize(int32_t width, int32_t height) = 0;
  virtual void setBounds(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  // The offset of the parent's content area inside the parent's window (its left and top insets).
  virtual void setOrigin(int32_t originX, int32_t originY) = 0;
  virtual void moveOrigin(int32_t dx, int32_t dy) = 0;
  virtual int32_t getMinWidth() = 0;
  virtual int32_t getMinHeight() = 0;
  virtual int32_t getMinClientWidth() = 0;
  virtual int32_t getMinClientHeight() = 0;
  virtual int32_t getPreferredWidth() = 0;
  virtual int32_t getPreferredHeight() = 0;
  virtual int32_t getPreferredClientWidth() = 0;
  virtual int32_t getPreferredClientHeight() = 0;
  // Visible and the native window exists.
  virtual bool isShowing() = 0;
  virtual void setVisible(bool visible, bool deep) = 0;
  virtual bool isEnabled() = 0;
  virtual void setEnabled(bool enabled) = 0;
  // Text fields only; every other component answers false and ignores the setter.
  virtual bool isEditable() = 0;
  virtual void setEditable(bool editable) = 0;
  virtual void centerInParent() = 0;
  virtual void centerHorizontally() = 0;
  virtual void centerVertically() = 0;
  // 0x00BBGGRR.
  virtual uint32_t getBackground() = 0;
  virtual bool isBackgroundTransparent() = 0;
  virtual void setBackgroundTransparent(bool redraw) = 0;
  virtual void setBackgroundWhite(bool redraw) = 0;
  virtual void setBackgroundSystem(bool redraw) = 0;
  virtual void setBackgroundBlack(bool redraw) = 0;
  virtual void setBackgroundPale(bool redraw) = 0;
  virtual void setBackground(uint8_t red, uint8_t green, uint8_t blue, bool redraw) = 0;
  virtual IWindow* getWindow() = 0;
  virtual IComponent* getParent() = 0;
  // Attaches to a container (creating the native window on the window's thread), or detaches with
  // null. Answers whether the component ends up as asked (false when its window could not be made).
  virtual bool setParent(IComponent* container) = 0;
  // Containers only: the container owns what it holds.
  virtual void add(IComponent* child) = 0;
  // Containers only: detaches the child and gives it back to its pool; with deep, a child
  // container is emptied first the same way.
  virtual void remove(IComponent* child, bool deep) = 0;
  virtual void removeAll(bool deep) = 0;
  virtual bool isContainer() = 0;
  virtual void repaintArea(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
  virtual void repaint() = 0;
  // Sizes the component to the request clamped to [minimum, preferred] (the minimum wins).
  virtual void setSizeWithin(int32_t width, int32_t height) = 0;
  virtual void relayoutChildren() = 0;
  virtual uint32_t getChildCount() = 0;
  virtual IComponent* getChild(uint32_t index) = 0;
  virtual s::col::_array::ArrayP* getChildren() = 0;
  // The off-screen image holding the background behind this component and the component's offset
  // in it; a component without an image of its own asks its parent.
  virtual s::image::win::BufferedImage* getBackgroundImage(int32_t* dx, int32_t* dy) = 0;
  virtual bool isLayoutSuspended() = 0;
  virtual void suspendLayout() = 0;
  virtual void resumeLayout() = 0;
};

}  // namespace s::gui
