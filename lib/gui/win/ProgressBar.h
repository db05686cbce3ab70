// A progress bar on the system's progress control (identifier 1007). Its range and position are kept,
// so they reach the control when it is made and a bar can be set up before it is attached.
#pragma once

#include "gui/ClassIds.h"
#include "gui/IProgressBar.h"
#include "gui/win/Component.h"

namespace s::gui::win {

class ProgressBar final : public Component<s::gui::IProgressBar> {
  S_CLASS_ID(s::gui::classid::ProgressBar)
  S_POOLED(ProgressBar)

 public:
  static constexpr int kControlId = 1007;

  ProgressBar() = default;
  ~ProgressBar() override;
  void reset() override;

  void setRange(int32_t minimum, int32_t maximum) override;
  void setPosition(int32_t position) override;
  void setPercentWidth(int32_t percent) override;
  void setPercentHeight(int32_t percent) override;
  void setFixedWidth(int32_t pixels) override;
  void setFixedHeight(int32_t pixels) override;

  int32_t getMinimum() const { return minimum; }
  int32_t getMaximum() const { return maximum; }
  int32_t getPosition() const { return position; }

  bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  HideStyle hideStyle() const override { return HideStyle::NativeOnly; }
  bool createNative(HWND parentHandle) override;
  void afterCreate() override;

 private:
  int32_t minimum = 0;
  int32_t maximum = 100;
  int32_t position = 0;
};

// A bar from the pool, 100 x 16 pixels.
ProgressBar* makeProgressBar();

}  // namespace s::gui::win
