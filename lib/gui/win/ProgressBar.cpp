/*
 * Keeps a progress bar's range and position in fields and forwards each change to the native
 * control only once the control exists; afterCreate pushes the stored values when it is made.
 * Width and height each hold either a fixed pixel size or a percentage, and setting one clears the
 * other to -1.
 */
#include "gui/win/ProgressBar.h"

#include <win/controls.h>

#include "base/thread/EasyPooler.h"

namespace s::gui::win {

S_POOLED_IMPL(ProgressBar, ::s::thread::EasyPooler::kDefaultLimit)

ProgressBar::~ProgressBar() { reset(); }

// Restores the same defaults as the field initializers, 0 to 100 at position 0, so a pooled bar
// starts fresh.
void ProgressBar::reset() {
  resetComponent();
  minimum = 0;
  maximum = 100;
  position = 0;
}

void ProgressBar::setRange(int32_t low, int32_t high) {
  minimum = low;
  maximum = high;
  if (m_hWnd) ::SendMessageW(m_hWnd, PBM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
}

void ProgressBar::setPosition(int32_t value) {
  position = value;
  if (m_hWnd) ::SendMessageW(m_hWnd, PBM_SETPOS, static_cast<WPARAM>(value), 0);
}

void ProgressBar::setPercentWidth(int32_t percent) {
  percentWidth = percent;
  fixedWidth = -1;
}
void ProgressBar::setPercentHeight(int32_t percent) {
  percentHeight = percent;
  fixedHeight = -1;
}
void ProgressBar::setFixedWidth(int32_t pixels) {
  fixedWidth = pixels;
  percentWidth = -1;
}
void ProgressBar::setFixedHeight(int32_t pixels) {
  fixedHeight = pixels;
  percentHeight = -1;
}

// The control is made without WS_VISIBLE and with a zero rectangle.
bool ProgressBar::createNative(HWND parentHandle) {
  return CreateEx(0, PROGRESS_CLASSW, u"", WS_CHILD, 0, 0, 0, 0, parentHandle,
                  reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kControlId)));
}

void ProgressBar::afterCreate() {
  setRange(minimum, maximum);
  setPosition(position);
}

bool ProgressBar::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
  // The native control paints itself.
  if (message == WM_PAINT || message == WM_ERASEBKGND) return false;
  return Component::handleMessage(result, message, wParam, lParam);
}

ProgressBar* makeProgressBar() {
  ProgressBar* bar = ProgressBar::acquire();
  if (!bar) return nullptr;
  bar->setFixedWidth(100);
  bar->setFixedHeight(16);
  return bar;
}

}  // namespace s::gui::win
