// Fading and collapsing: windows that get out of the way. With fading on, the mouse over the window
// fades it out; it stays invisible until the cursor has been away from it for the chosen delay, then
// fades back in. With collapsing on, the mouse over the window shrinks it to a small size; once the
// cursor has left the area the window had, it grows back. Both may be limited to topmost windows,
// and a held Shift key may keep the window visible. Each phase runs on a timer of the frame, so the
// window's thread stays free between the steps.
#include <algorithm>
#include <cstdint>

#include "gui/win/Window.h"

namespace s::gui::win {

namespace {

// Timers of the frame, one per phase.
constexpr UINT_PTR kHiddenTimer = 1;
constexpr UINT_PTR kFadeInTimer = 2;
constexpr UINT_PTR kFadeOutTimer = 3;
constexpr UINT_PTR kCollapsedTimer = 4;
constexpr UINT_PTR kExpandTimer = 5;
constexpr UINT_PTR kCollapseTimer = 6;

constexpr UINT kHiddenPeriodMs = 500;
constexpr UINT kFadeInPeriodMs = 25;
constexpr UINT kFadeOutPeriodMs = 10;
constexpr UINT kExpandPeriodMs = 25;
constexpr UINT kCollapsePeriodMs = 10;

// The steps per tick, as parts of the opacity level or of the remembered size, never less than one.
constexpr int32_t kFadeOutParts = 5;
constexpr int32_t kFadeInParts = 10;
constexpr int32_t kCollapseParts = 5;
constexpr int32_t kExpandParts = 15;

int32_t stepOf(int32_t whole, int32_t parts) { return std::max(1, whole / parts); }

int32_t towards(int32_t now, int32_t target, int32_t step) {
  return now > target ? std::max(target, now - step) : std::min(target, now + step);
}

// The delay in milliseconds, within what a timer and the countdown can hold.
int32_t delayMs(int32_t seconds) { return static_cast<int32_t>(std::clamp<int64_t>(int64_t{seconds} * 1000, 0, 0x7FFFFFFF)); }

bool shiftHeld() { return ::GetAsyncKeyState(VK_SHIFT) < 0; }

bool cursorIn(const RECT& area) {
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  return cursor.x >= area.left && cursor.x < area.right && cursor.y >= area.top && cursor.y < area.bottom;
}

}  // namespace

void Window::setAutoHide(bool enabled, bool collapse, bool onlyWhenTopmost, int32_t delaySeconds,
                         int32_t newCollapsedWidth, int32_t newCollapsedHeight, bool newShiftKeepsVisible) {
  stopEffects();
  autoCollapse = enabled && collapse;
  autoFade = enabled && !collapse;
  effectsOnlyWhenTopmost = enabled ? onlyWhenTopmost : true;
  autoDelay = enabled ? delaySeconds : 5;
  collapsedWidth = newCollapsedWidth;
  collapsedHeight = newCollapsedHeight;
  shiftKeepsVisible = newShiftKeepsVisible;
}

void Window::startEffects() {
  if (!m_hWnd || closed || !shown || (!autoFade && !autoCollapse)) return;
  if (effectsOnlyWhenTopmost && !keepOnTop) return;
  bool keepVisible = shiftKeepsVisible && shiftHeld();
  if (autoFade) {
    if (keepVisible) {
      KillTimer(kFadeOutTimer);
      KillTimer(kHiddenTimer);
      KillTimer(kFadeInTimer);
      fadePhase = FadePhase::opaque;
      applyOpacity(100);
    } else if (fadePhase == FadePhase::opaque || fadePhase == FadePhase::fadingIn) {
      // A window fading back in fades out again from where it is; a hidden one keeps its countdown.
      KillTimer(kFadeInTimer);
      fadePhase = FadePhase::fadingOut;
      SetTimer(kFadeOutTimer, kFadeOutPeriodMs);
    }
  }
  if (autoCollapse) {
    if (restoreWidth < 0) {
      restoreWidth = getWidth();
      restoreHeight = getHeight();
    }
    if (keepVisible) {
      KillTimer(kCollapseTimer);
      KillTimer(kCollapsedTimer);
      KillTimer(kExpandTimer);
      collapsePhase = CollapsePhase::normal;
      int32_t w = restoreWidth, h = restoreHeight;
      restoreWidth = restoreHeight = -1;
      setSize(w, h);
    } else if (collapsePhase == CollapsePhase::normal || collapsePhase == CollapsePhase::expanding) {
      KillTimer(kExpandTimer);
      collapsePhase = CollapsePhase::collapsing;
      SetTimer(kCollapseTimer, kCollapsePeriodMs);
    }
  }
}

bool Window::effectTick(UINT_PTR id) {
  switch (id) {
    case kHiddenTimer:
    case kFadeInTimer:
    case kFadeOutTimer:
      fadeTick(id);
      return true;
    case kCollapsedTimer:
    case kExpandTimer:
    case kCollapseTimer:
      collapseTick(id);
      return true;
    default:
      return false;
  }
}

void Window::fadeTick(UINT_PTR id) {
  int32_t level = opacityInForce();
  if (id == kFadeOutTimer) {
    int32_t next = std::max(0, currentOpacity - stepOf(level, kFadeOutParts));
    applyOpacity(next);
    if (next > 0) return;
    KillTimer(kFadeOutTimer);
    fadePhase = FadePhase::hidden;
    countdown = delayMs(autoDelay);
    SetTimer(kHiddenTimer, kHiddenPeriodMs);
    return;
  }
  if (id == kHiddenTimer) {
    if (!cursorIn(frameRect())) countdown -= static_cast<int32_t>(kHiddenPeriodMs);
    if (countdown > 0) return;
    KillTimer(kHiddenTimer);
    fadePhase = FadePhase::fadingIn;
    SetTimer(kFadeInTimer, kFadeInPeriodMs);
    return;
  }
  bool atOnce = shiftKeepsVisible && shiftHeld();
  int32_t next = atOnce || currentOpacity >= level ? level : std::min(level, currentOpacity + stepOf(level, kFadeInParts));
  applyOpacity(next);
  if (next < level) return;
  KillTimer(kFadeInTimer);
  fadePhase = FadePhase::opaque;
}

bool Window::resizeTowards(int32_t targetWidth, int32_t targetHeight, int32_t stepWidth, int32_t stepHeight) {
  int32_t w = getWidth(), h = getHeight();
  int32_t nextWidth = towards(w, targetWidth, stepWidth), nextHeight = towards(h, targetHeight, stepHeight);
  if (nextWidth == w && nextHeight == h) return true;
  setSize(nextWidth, nextHeight);
  // A frame that will not take the size (a minimum of the window system) ends the phase where it is
  // instead of ticking on for ever.
  int32_t gotWidth = getWidth(), gotHeight = getHeight();
  if (gotWidth == w && gotHeight == h) return true;
  return gotWidth == targetWidth && gotHeight == targetHeight;
}

void Window::collapseTick(UINT_PTR id) {
  if (restoreWidth < 0) {
    // Nothing remembered to collapse from or return to: the phase has nothing left to do.
    KillTimer(id);
    collapsePhase = CollapsePhase::normal;
    return;
  }
  if (id == kCollapseTimer) {
    int32_t targetWidth = collapsedWidth < 0 ? restoreWidth : collapsedWidth;
    int32_t targetHeight = collapsedHeight < 0 ? restoreHeight : collapsedHeight;
    if (!resizeTowards(targetWidth, targetHeight, stepOf(restoreWidth, kCollapseParts),
                       stepOf(restoreHeight, kCollapseParts)))
      return;
    KillTimer(kCollapseTimer);
    collapsePhase = CollapsePhase::collapsed;
    SetTimer(kCollapsedTimer, static_cast<UINT>(delayMs(autoDelay)));
    return;
  }
  if (id == kCollapsedTimer) {
    // The area the window had, from where its top-left corner is now.
    RECT now = frameRect();
    RECT area{now.left, now.top, now.left + restoreWidth, now.top + restoreHeight};
    if (cursorIn(area)) return;
    KillTimer(kCollapsedTimer);
    collapsePhase = CollapsePhase::expanding;
    SetTimer(kExpandTimer, kExpandPeriodMs);
    return;
  }
  if (!resizeTowards(restoreWidth, restoreHeight, stepOf(restoreWidth, kExpandParts),
                     stepOf(restoreHeight, kExpandParts)))
    return;
  KillTimer(kExpandTimer);
  collapsePhase = CollapsePhase::normal;
  restoreWidth = restoreHeight = -1;
}

void Window::killEffectTimers() {
  if (!m_hWnd) return;
  for (UINT_PTR id : {kHiddenTimer, kFadeInTimer, kFadeOutTimer, kCollapsedTimer, kExpandTimer, kCollapseTimer})
    KillTimer(id);
}

void Window::stopEffects() {
  killEffectTimers();
  fadePhase = FadePhase::opaque;
  collapsePhase = CollapsePhase::normal;
  if (restoreWidth >= 0) {
    int32_t w = restoreWidth, h = restoreHeight;
    restoreWidth = restoreHeight = -1;
    setSize(w, h);
  }
  applyOpacity(opacityInForce());
}

}  // namespace s::gui::win
