// The status bar's built-in drawer: 23 pixels high; on the classic system look (before visual styles)
// it can paint the bar's gradient face, and it can draw a size grip.
#pragma once

#include "gui/drawer/statusbar/IBasic.h"
#include "gui/drawer/statusbar/win/BasicResizer.h"

namespace s::gui::drawer::statusbar::win {

class Basic : public s::gui::drawer::statusbar::IBasic {
  S_CLASS_NAME(u"s_gui_drawer_statusbar_win_Basic")
  S_POOLED(Basic)

 public:
  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom) override;
  int32_t getHeight() const override { return 23; }
  void setShowGrip(bool on) override { showGrip = on; }
  void setGradient(bool on) override { gradient = on; }

  // No grip, no gradient.
  void reset() override;

 private:
  void paintGradient(s::gui::win::MemDC* image, int32_t w, int32_t h);

  BasicResizer resizer;
  bool showGrip = false;
  bool gradient = false;
};

}  // namespace s::gui::drawer::statusbar::win
