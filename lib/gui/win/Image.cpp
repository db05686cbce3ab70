/*
 * Shows a picture or a set of frames in a component and steps an animated set on a window timer.
 * The size can come from fixed pixels, a percentage of the parent, or the picture itself.
 * setImageSet swaps the set and frame index under the lock. naturalSizes turns the picture size
 * into minimum, preferred and ratio values, and the size getters combine these with the fixed and
 * percent settings per axis. WM_PAINT paints into a kept off-screen image under the same lock:
 * background, drawer with the current frame, then one block transfer. Pausing and stopping set
 * paused and wait on busy, so a tick in progress ends first.
 */
#include "gui/win/Image.h"

#include <win/time.h>
#include <win/user.h>

#include <cmath>
#include <chrono>
#include <cstring>
#include <thread>

#include "base/thread/EasyPooler.h"
#include "gui/drawer/image/win/Basic.h"
#include "gui/win/MemDC.h"
#include "image/win/BufferedImage.h"
#include "image/win/BufferedImageSet.h"
#include "image/win/Images.h"

namespace s::gui::win {

S_POOLED_IMPL(Image, ::s::thread::EasyPooler::kDefaultLimit)

namespace {

// To the nearest integer, halves away from zero.
int32_t rounded(double value) { return static_cast<int32_t>(std::lround(value)); }

// The component's timer that shows the frames of an animated picture in turn, and its period.
constexpr UINT_PTR kAnimationTimer = 1;
// Each tick only checks the clock, so a frame advances at most once every 25 milliseconds, however
// short its own delay.
constexpr UINT kAnimationPeriod = 25;

}  // namespace

// The component's own Basic drawer paints whenever no other image drawer is set.
Image::Image() : ownDrawer(s::gui::drawer::image::win::Basic::acquire()) {}

// Detaching comes first so no message reaches the component while its image, kept buffer and
// drawers are released.
Image::~Image() {
  detach();
  giveBackImage();
  if (keptImage) keptImage->release();
  if (imageDrawer && imageDrawerOwned) imageDrawer->release();
  if (ownDrawer) static_cast<s::base::IObject*>(ownDrawer)->destroy(1);
}

// Brings a pooled component back to a new one's state. Animation is stopped with a rewind before
// the component base is reset, so no timer tick runs against released state.
void Image::reset() {
  stopAnimation(true);
  resetComponent();
  giveBackImage();
  if (keptImage) keptImage->release();
  keptImage = nullptr;
  if (imageDrawer && imageDrawerOwned) imageDrawer->release();
  imageDrawer = nullptr;
  imageDrawerOwned = false;
  imageOwned = true;
  scalable = false;
  keepAspect = true;
  heightPerWidth = widthPerHeight = 1.0;
  framed = false;
  colour = 0;
  updating = false;
  interactive = false;
  dragging = false;
  dragLastX = dragLastY = 0;
  useAlpha = false;
  checkerboard = false;
  frameIndex = frameDelay = frameBlends = 0;
  lastTick = 0;
}

// A set that was handed over without ownership is only forgotten, never released.
void Image::giveBackImage() {
  if (imageSet && imageOwned) imageSet->release();
  imageSet = nullptr;
}

// Pictures.

void Image::setImage(BufferedImage* image, bool, bool scalableNow, bool keepAspectNow, bool useAlphaNow,
                     int32_t fixedW, int32_t fixedH) {
  // A single picture is wrapped in a one-frame set that the component always owns. The second
  // argument is not used.
  setImageSet(image ? BufferedImageSet::ofPicture(image) : nullptr, true, scalableNow, keepAspectNow, useAlphaNow,
              fixedW, fixedH);
}

void Image::setImageSet(BufferedImageSet* set, bool owned, bool scalableNow, bool keepAspectNow, bool useAlphaNow,
                        int32_t fixedW, int32_t fixedH) {
  // While updating, layout is suspended and WM_PAINT paints nothing, so the swap never shows a
  // half-set picture.
  setUpdating(true);
  stopAnimation(false);
  // A set of several frames is made ready for showing: an animated one as the whole pictures it
  // composes (the component's own), a still one at its default frame.
  int32_t firstFrame = 0;
  if (set && set->getFrameCount() > 1) {
    if (set->isAnimated()) {
      // The composed set replaces the one given. The given set is released if it was owned, and
      // the composed one is always owned. If composing gives nothing, the animated set is kept as
      // it is.
      if (BufferedImageSet* whole = set->composed()) {
        if (owned) set->release();
        set = whole;
        owned = true;
      }
    } else {
      firstFrame = set->getDefaultFrame();
    }
  }
  // Painting and the timer tick read imageSet and frameIndex under this lock. Swapping them inside
  // it keeps a paint from mixing one set with another set's frame index.
  lock.enter();
  BufferedImageSet* old = imageSet;
  imageSet = set;
  frameIndex = firstFrame;
  frameBlends = 0;
  lock.leave();
  // The old set is released only after the lock is left and only when it is not the one just
  // stored. Releasing the set now shown would leave it dangling.
  if (old && old != set && imageOwned) old->release();
  imageOwned = owned;
  useAlpha = useAlphaNow;
  scalable = scalableNow;
  keepAspect = keepAspectNow;
  // A frame takes one pixel on each side, so fixedW 100 becomes a width of 102 when framed. A
  // negative fixed size leaves that axis as it was.
  if (fixedW >= 0) setFixedWidth(framed ? fixedW + 2 : fixedW);
  if (fixedH >= 0) setFixedHeight(framed ? fixedH + 2 : fixedH);
  naturalSizes();
  setUpdating(false);
  repaint();
}

int32_t Image::getImageWidth() { return imageSet ? imageSet->getWidth() : 0; }

int32_t Image::getImageHeight() { return imageSet ? imageSet->getHeight() : 0; }

// Shrinks one side so the box keeps the picture's shape. For a 200x100 box and a 400x400 picture,
// 2.0 is not below 1.0, so w = 400*100/400 = 100. For a 100x200 box and a 400x200 picture, 0.5 <
// 2.0, so h = 200*100/400 = 50.
void Image::fitSize(int32_t* w, int32_t* h) {
  if (!imageSet || !w || !h || *h == 0 || imageSet->getWidth() <= 0 || imageSet->getHeight() <= 0) return;
  float pictureW = static_cast<float>(imageSet->getWidth()), pictureH = static_cast<float>(imageSet->getHeight());
  if (static_cast<float>(*w) / static_cast<float>(*h) < pictureW / pictureH)
    *h = rounded(pictureH * static_cast<float>(*w) / pictureW);
  else
    *w = rounded(pictureW * static_cast<float>(*h) / pictureH);
}

int32_t Image::getFrameCount() { return imageSet ? imageSet->getFrameCount() : 0; }

bool Image::isAnimated() { return imageSet && imageSet->isAnimated(); }

void Image::imageChanged() { naturalSizes(); }

void Image::naturalSizes() {
  // Before the native window exists nothing is worked out. afterCreate-style paths are expected to
  // call this again once it does.
  if (!m_hWnd) return;
  int32_t w = getImageWidth(), h = getImageHeight();
  if (w > 0 && h > 0) {
    // A scalable picture may shrink to nothing. A fixed one needs its full size.
    minWidth = scalable ? 0 : w;
    minHeight = scalable ? 0 : h;
    preferredWidth = w;
    preferredHeight = h;
    heightPerWidth = static_cast<double>(h) / w;
    widthPerHeight = static_cast<double>(w) / h;
  } else {
    minWidth = minHeight = preferredWidth = preferredHeight = 0;
    // With no picture, the ratios fall back to 1.0, so aspect calculations never divide by zero.
    heightPerWidth = widthPerHeight = 1.0;
  }
  if (parent) parent->relayoutChildren();
}

// Animation: the timer's ticks come on the window's thread; pausing and stopping wait for a tick in
// hand to end, so they may be asked from another thread.

uint64_t Image::nowMilliseconds() { return ::GetTickCount64(); }

void Image::startAnimation() {
  stopAnimation(true);
  // Animation needs a window for the timer and at least two frames of a set marked animated.
  // Otherwise it stays stopped after the rewind above.
  if (!imageSet || imageSet->getFrameCount() < 2 || !imageSet->isAnimated() || !m_hWnd) return;
  lock.enter();
  frameDelay = imageSet->getDelay(frameIndex);
  lastTick = nowMilliseconds();
  lock.leave();
  // animating is true only when the timer was really made, so stopAnimation kills only a timer
  // that exists.
  animating = ::SetTimer(m_hWnd, kAnimationTimer, kAnimationPeriod, nullptr) != 0;
}

void Image::stopAnimation(bool rewind) {
  // paused is raised before waiting, so a tick that starts meanwhile returns at once. busy keeps a
  // tick that is already running from overlapping the teardown.
  paused = true;
  while (busy) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (animating && m_hWnd) ::KillTimer(m_hWnd, kAnimationTimer);
  animating = false;
  if (rewind) {
    lock.enter();
    // Only an animated set goes back to frame 0. A still set keeps its default frame.
    if (imageSet && imageSet->isAnimated() && imageSet->getFrameCount() > 1) frameIndex = 0;
    frameBlends = 0;
    lock.leave();
  }
  paused = false;
}

// The timer keeps running while paused, and its ticks simply return. When asked, updating is also
// locked so no repaint shows until resumeAnimation.
void Image::pauseAnimation(bool lockUpdates) {
  if (lockUpdates) setUpdating(true);
  paused = true;
  while (busy) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void Image::resumeAnimation(bool unlock) {
  paused = false;
  if (unlock) setUpdating(false);
}

// One tick of the timer: when the frame shown has stayed its time, the next one follows. The time it
// was late is taken from the next frame's, so the turns keep their pace.
void Image::animationTick() {
  // A paused tick does nothing and never sets busy, so the waiting loops can end.
  if (paused) return;
  busy = true;
  uint64_t now = nowMilliseconds();
  bool changed = false;
  lock.enter();
  int32_t count = imageSet ? imageSet->getFrameCount() : 0;
  // With frameDelay 100, lastTick 1000 and now 1130, the frame advances and lastTick becomes 1100.
  // The next frame is due at 1200, keeping the pace. With now at 1350 instead, 250 is over a whole
  // frame, so lastTick jumps to 1350.
  if (count > 1 && now - lastTick >= static_cast<uint64_t>(frameDelay)) {
    // frameBlends marks a frame that is laid over the previous one, so the paint draws it with
    // alpha.
    frameBlends = imageSet->isLaidOver(frameIndex) ? 1 : 0;
    // After the last frame the animation starts over at frame 0.
    frameIndex = frameIndex + 1 < count ? frameIndex + 1 : 0;
    lastTick += static_cast<uint64_t>(frameDelay);
    frameDelay = imageSet->getDelay(frameIndex);
    // Later than a whole frame (a busy thread): the turns start again from now.
    if (now - lastTick >= static_cast<uint64_t>(frameDelay)) lastTick = now;
    changed = true;
  }
  lock.leave();
  // The repaint is asked for after the lock is left, because painting takes the same lock.
  if (changed) repaint();
  busy = false;
}

// Sizes.

void Image::setPercentWidth(int32_t percent) {
  // A percent and a fixed size on the same axis exclude each other; -1 marks the unused one.
  percentWidth = percent;
  fixedWidth = -1;
}

void Image::setPercentHeight(int32_t percent) {
  percentHeight = percent;
  fixedHeight = -1;
}

void Image::setFixedWidth(int32_t pixels) {
  fixedWidth = pixels;
  percentWidth = -1;
}

void Image::setFixedHeight(int32_t pixels) {
  fixedHeight = pixels;
  percentHeight = -1;
}

// Takes off the frame's two pixels and never goes below zero: 1 becomes 0 and 10 becomes 8.
int32_t Image::lessFrame(int32_t size) const {
  if (!framed) return size;
  return size > 2 ? size - 2 : 0;
}

// Bundles one axis's settings with the other axis's fixed and percent values, the parents' client
// sizes and the ratio that turns the other axis into this one. heightAxis mirrors this with the
// axes swapped.
Image::Axis Image::widthAxis() {
  int32_t parentW = parent ? parent->getClientWidth() : 0, parentH = parent ? parent->getClientHeight() : 0;
  return {fixedWidth, percentWidth, minWidth, preferredWidth, parentW, fixedHeight, percentHeight, parentH,
          widthPerHeight};
}

Image::Axis Image::heightAxis() {
  int32_t parentW = parent ? parent->getClientWidth() : 0, parentH = parent ? parent->getClientHeight() : 0;
  return {fixedHeight, percentHeight, minHeight, preferredHeight, parentH, fixedWidth, percentWidth, parentW,
          heightPerWidth};
}

// A fixed size wins and a percent size has no minimum. When the aspect rules and the other axis is
// fixed or percent, the minimum follows that axis. For a 200x100 picture with fixedWidth 80,
// unframed, the minimum client height is 80*0.5 = 40. The call to the other axis ends at once,
// since a fixed or percent axis answers without calling back.
int32_t Image::minClientOf(const Axis& a, int32_t (Image::*otherPreferredClient)()) {
  if (a.fixed >= 0) return lessFrame(a.fixed);
  if (a.percent >= 0) return 0;
  if (aspectRules() && (a.otherFixed >= 0 || a.otherPercent >= 0)) return rounded((this->*otherPreferredClient)() * a.ratio);
  return a.natMin;
}

int32_t Image::preferredClientOf(const Axis& a, int32_t (Image::*otherPreferredClient)()) {
  if (a.fixed >= 0) return lessFrame(a.fixed);
  if (a.percent < 0) {
    if (aspectRules() && (a.otherFixed >= 0 || a.otherPercent >= 0))
      return rounded((this->*otherPreferredClient)() * a.ratio);
    return a.natPreferred > a.natMin ? a.natPreferred : a.natMin;
  }
  // With a 400x300 parent, both percents at 50, the aspect ruling and a 200x100 picture, unframed:
  // width takes min(200, 150*2.0) = 200, and height takes min(150, 200*0.5) = 100. The result
  // keeps the picture's shape inside both limits.
  int32_t own = a.parentSize * a.percent / 100;
  if (a.otherPercent < 0 || !aspectRules()) return framed ? own - 2 : own;
  int32_t other = lessFrame(a.otherParentSize * a.otherPercent / 100);
  int32_t fromOther = rounded(other * a.ratio);
  own = lessFrame(own);
  return own < fromOther ? own : fromOther;
}

int32_t Image::getMinWidth() {
  // A fixed size already includes the frame. Otherwise the frame's two pixels are added to the
  // client minimum.
  if (fixedWidth >= 0) return fixedWidth;
  if (percentWidth >= 0) return 0;
  return getMinClientWidth() + (framed ? 2 : 0);
}

int32_t Image::getMinHeight() {
  if (fixedHeight >= 0) return fixedHeight;
  if (percentHeight >= 0) return 0;
  return getMinClientHeight() + (framed ? 2 : 0);
}

int32_t Image::getMinClientWidth() { return minClientOf(widthAxis(), &Image::getPreferredClientHeight); }

int32_t Image::getMinClientHeight() { return minClientOf(heightAxis(), &Image::getPreferredClientWidth); }

int32_t Image::getPreferredWidth() {
  if (fixedWidth >= 0) return fixedWidth;
  return getPreferredClientWidth() + (framed ? 2 : 0);
}

int32_t Image::getPreferredHeight() {
  if (fixedHeight >= 0) return fixedHeight;
  return getPreferredClientHeight() + (framed ? 2 : 0);
}

int32_t Image::getPreferredClientWidth() {
  return preferredClientOf(widthAxis(), &Image::getPreferredClientHeight);
}

int32_t Image::getPreferredClientHeight() {
  return preferredClientOf(heightAxis(), &Image::getPreferredClientWidth);
}

// Updating: bounds set meanwhile wait until the update ends.

void Image::setUpdating(bool on) {
  // Equal requests return at once, so nested calls are not counted. The first false ends the
  // update.
  if (updating == on) return;
  if (on) {
    updating = true;
    suspendLayout();
    return;
  }
  updating = false;
  // Painting was skipped during the update, so the whole window repaints once it ends.
  if (window && m_hWnd) window->repaint();
  resumeLayout();
}

void Image::resumeLayout() {
  // Layout stays suspended for as long as an update is open. setUpdating(false) clears the flag
  // before calling this, so the resume then goes through.
  if (updating) return;
  Component::resumeLayout();
}

// Drawers and background.

void Image::setImageDrawer(s::gui::drawer::IImage* drawer, bool owned) {
  if (imageDrawer && imageDrawerOwned && imageDrawer != drawer) imageDrawer->release();
  imageDrawer = drawer;
  imageDrawerOwned = owned;
  repaint();
}

void Image::setCheckerboard(bool redraw) {
  // A checkerboard counts as a transparent background, so the component still reports itself
  // transparent to its children and parent.
  transparentBackground = true;
  checkerboard = true;
  if (redraw && isShowing()) repaint();
}

void Image::setBackgroundTransparent(bool redraw) {
  // Clearing the checkerboard here makes a plain transparent background show what is behind the
  // component instead.
  checkerboard = false;
  Component::setBackgroundTransparent(redraw);
}

// Painting.

void Image::checkerboardFill(HDC dc, int32_t w, int32_t h) {
  RECT all{0, 0, w, h};
  HBRUSH grey = ::CreateSolidBrush(RGB(204, 204, 204));
  HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
  ::FillRect(dc, &all, grey);
  // Cells are 5 pixels and the count rounds up, so a width of 12 gives 3 columns and the last one
  // is cut by the clip. White goes where column plus row is even, over the grey fill.
  int32_t columns = (w + 4) / 5, rows = (h + 4) / 5;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      if ((c + r) % 2 != 0) continue;
      RECT cell{c * 5, r * 5, c * 5 + 5, r * 5 + 5};
      ::FillRect(dc, &cell, white);
    }
  ::DeleteObject(grey);
  ::DeleteObject(white);
}

void Image::paintPicture() {
  PAINTSTRUCT ps;
  // BeginPaint and EndPaint stay paired even while updating, so the update region is validated and
  // WM_PAINT does not repeat.
  HDC target = ::BeginPaint(m_hWnd, &ps);
  if (!target) return;
  if (updating) {
    ::EndPaint(m_hWnd, &ps);
    return;
  }
  RECT client;
  ::GetClientRect(m_hWnd, &client);
  int32_t w = client.right - client.left, h = client.bottom - client.top;
  lock.enter();
  // The kept image only grows and is never shrunk. Its logical size is set to the client each
  // time, and an empty client still gets a 1x1 image.
  if (!keptImage)
    keptImage = s::image::win::makeImage(w > 0 ? w : 1, h > 0 ? h : 1);
  else if (keptImage->getCapacityWidth() < w || keptImage->getCapacityHeight() < h)
    s::image::win::growImage(keptImage, w, h);
  if (keptImage && w > 0 && h > 0) keptImage->setLogicalSize(w, h);
  MemDC* dc = keptImage ? makeMemDC(this, keptImage, false) : nullptr;
  if (dc) {
    HDC memory = *dc;
    if (!transparentBackground) {
      HBRUSH brush = ::CreateSolidBrush(background);
      ::FillRect(memory, &client, brush);
      ::DeleteObject(brush);
    } else if (checkerboard) {
      checkerboardFill(memory, w, h);
    } else {
      fillBackground(this, memory, client);
    }
    // A drawer set with setImageDrawer takes the place of the component's own Basic drawer.
    s::gui::drawer::IImage* drawer = imageDrawer ? imageDrawer : ownDrawer;
    BufferedImage* frame = imageSet ? imageSet->getFrame(frameIndex) : nullptr;
    if (drawer && frame)
      drawer->paint(dc, keptImage, client.left, client.top, client.right, client.bottom, frame, scalable, framed,
                    useAlpha || frameBlends == 1);
    ::BitBlt(target, 0, 0, w, h, memory, 0, 0, SRCCOPY);
    dc->release();
  }
  // The lock is held across the whole paint, so a set swap or a tick waits until the frame is on
  // screen.
  lock.leave();
  ::EndPaint(m_hWnd, &ps);
}

// Messages.

bool Image::handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      paintPicture();
      *result = 0;
      return true;
    case WM_TIMER:
      // Timers other than the animation's go to the component base.
      if (wParam != kAnimationTimer) return Component::handleMessage(result, message, wParam, lParam);
      animationTick();
      *result = 0;
      return true;
    case WM_SETCURSOR:
      ::SetCursor(::LoadCursorW(nullptr, interactive ? IDC_HAND : IDC_ARROW));
      *result = TRUE;
      return true;
    // Dragging works in screen coordinates from GetCursorPos. As the component moves under the
    // mouse, the reference point does not shift with it. Capture keeps the moves coming when the
    // pointer leaves the window.
    case WM_LBUTTONDOWN: {
      if (!interactive) return false;
      ::SetCapture(m_hWnd);
      POINT p;
      ::GetCursorPos(&p);
      dragging = true;
      dragLastX = p.x;
      dragLastY = p.y;
      *result = 0;
      return true;
    }
    case WM_MOUSEMOVE: {
      if (!dragging) return false;
      POINT p;
      ::GetCursorPos(&p);
      // The origin moves by the cursor's travel since the last move, and the new position becomes
      // the reference.
      moveOrigin(p.x - dragLastX, p.y - dragLastY);
      dragLastX = p.x;
      dragLastY = p.y;
      *result = 0;
      return true;
    }
    case WM_LBUTTONUP:
      if (!dragging) return false;
      dragging = false;
      ::ReleaseCapture();
      *result = 0;
      return true;
    default:
      return Component::handleMessage(result, message, wParam, lParam);
  }
}

void Image::afterMessage(LRESULT* result, UINT message, WPARAM, LPARAM) {
  // Only a hit on the client area is changed.
  if (message != WM_NCHITTEST || *result != HTCLIENT) return;
  bool otherButtonHeld = (::GetKeyState(VK_RBUTTON) & 0x8000) || (::GetKeyState(VK_MBUTTON) & 0x8000);
  // HTTRANSPARENT hands the mouse to the window beneath. This happens when the picture is not
  // interactive, or while the right or middle button is held, so those clicks reach the parent.
  if (!interactive || otherButtonHeld) *result = HTTRANSPARENT;
}

// Makers.

Image* makeImageComponent(double percentWidth, s::image::win::BufferedImage* image) {
  Image* component = Image::acquire();
  if (!component) return nullptr;
  if (percentWidth >= 0) component->setPercentWidth(static_cast<int32_t>(percentWidth));
  // The picture is set scalable, keeps its aspect, uses alpha and has no fixed size, so the
  // percent width alone drives the layout.
  if (image) component->setImage(image, true, true, true, true, -1, -1);
  return component;
}

Image* makeIconComponent16(s::image::win::BufferedImage* image) {
  Image* component = Image::acquire();
  if (!component) return nullptr;
  // The fixed size includes any frame, so a framed icon keeps a 14-pixel client.
  component->setFixedWidth(16);
  component->setFixedHeight(16);
  if (image) component->setImage(image, true, true, true, true, -1, -1);
  return component;
}

s::image::win::BufferedImage* imageOfIcon(HICON icon) {
  ICONINFO info{};
  // GetIconInfo makes copies of the icon's bitmaps. Both are deleted at the end whatever happens.
  if (!icon || !::GetIconInfo(icon, &info)) return nullptr;
  s::image::win::BufferedImage* picture = nullptr;
  DIBSECTION section{};
  // Only a 32-bit colour section with reachable bits is copied. A monochrome icon or a device
  // bitmap gives null.
  if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof(section), &section) == sizeof(section) &&
      section.dsBm.bmBits && section.dsBm.bmBitsPixel == 32 && section.dsBm.bmWidth > 0) {
    int32_t w = section.dsBm.bmWidth, h = section.dsBm.bmHeight < 0 ? -section.dsBm.bmHeight : section.dsBm.bmHeight;
    // A positive header height means rows are stored bottom-up. For h = 16, picture row 0 is read
    // from stored row 15.
    bool bottomUp = section.dsBmih.biHeight > 0;
    picture = s::image::win::makeImage(w, h);
    if (picture && picture->getPixels()) {
      const uint8_t* bits = static_cast<const uint8_t*>(section.dsBm.bmBits);
      for (int32_t y = 0; y < h; ++y) {
        const uint8_t* row = bits + static_cast<size_t>(bottomUp ? h - 1 - y : y) * section.dsBm.bmWidthBytes;
        std::memcpy(picture->getRow(y), row, static_cast<size_t>(w) * 4);
      }
      // The copied pixels may carry no real alpha; detectAlpha examines them once they are in
      // place.
      s::image::win::detectAlpha(picture);
    } else if (picture) {
      picture->release();
      picture = nullptr;
    }
  }
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  return picture;
}

}  // namespace s::gui::win
