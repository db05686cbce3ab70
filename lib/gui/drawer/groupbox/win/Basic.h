// The plain group box: an etched frame, a grey line with a white one inside it, as the system draws.
#pragma once

#include "gui/drawer/groupbox/win/Thin.h"

namespace s::gui::drawer::groupbox::win {

class Basic : public Thin {
  S_CLASS_NAME(u"s_gui_drawer_groupbox_win_Basic")
  S_POOLED(Basic)

 public:
  Basic() { reset(); }

 protected:
  void paintFrame(s::gui::win::MemDC* image, int32_t left, int32_t y, int32_t right, int32_t bottom,
                  int32_t gapFrom, int32_t gapTo) override;
};

}  // namespace s::gui::drawer::groupbox::win
