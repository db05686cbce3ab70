// The bar along the bottom of a window: a container whose one child, its content box, fills it and
// holds the fields (texts, links) and usually a size grip; painted by its status-bar drawer, which
// also gives its height. The operation order below is the slot order after the container's.
#pragma once

#include <cstdint>

#include "gui/IContainer.h"

namespace s::gui::drawer {
class IStatusBar;
}

namespace s::gui {

class IBox;

class IStatusBar : public IContainer {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IStatusBar";

  // The content box becomes the bar's only child; fields added later go into the fields box.
  virtual void setContent(IBox* content, IBox* fields) = 0;
  virtual IBox* getContent() = 0;
  virtual void setLayoutManager(ILayoutManager* manager) = 0;
  virtual void setPercentWidth(int32_t percent) = 0;
  virtual void setPercentHeight(int32_t percent) = 0;
  virtual void setFixedWidth(int32_t pixels) = 0;
  virtual void setFixedHeight(int32_t pixels) = 0;
  virtual void setSizeGrip(bool on) = 0;
  virtual void setDrawer(s::gui::drawer::IStatusBar* drawer, bool owned) = 0;
  virtual s::gui::drawer::IStatusBar* getDrawer() = 0;
};

}  // namespace s::gui
