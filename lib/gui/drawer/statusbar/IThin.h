// The skins' status-bar drawer: a thin bar that leaves its face to the bar's background.
#pragma once

#include "gui/drawer/IStatusBar.h"

namespace s::gui::drawer::statusbar {

class IThin : public s::gui::drawer::IStatusBar {
 public:
  virtual void setColour(int32_t red, int32_t green, int32_t blue) = 0;
};

}  // namespace s::gui::drawer::statusbar
