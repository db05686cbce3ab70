// The component that shows a picture. It paints through an image drawer into an off-screen image of its
// own, kept between paints and grown when the component grows, then copies it to the window in one
// block. Either dimension may be given as a percentage of the parent or a fixed size; with a scalable
// picture that keeps its aspect, the other dimension follows from the picture's proportions. Presses on
// a picture that is not interactive fall through to the window beneath, so the window can be dragged by
// it. A picture of several frames shows its default frame, or, when animated, its frames in turn on a
// 25 ms timer of the component's window, each for its delay.
#pragma once

#include <win/icon.h>

#include <atomic>
#include <cstdint>

#include "base/thread/ObjLocker.h"
#include "gui/ClassIds.h"
#include "gui/IImage.h"
#include "gui/win/Component.h"

namespace s::gui::drawer::image::win {
class Basic;
}

namespace s::gui::win {

class Image final : public Component<s::gui::IImage> {
  S_CLASS_ID(s::gui::classid::Image)
  S_POOLED(Image)

 public:
  using BufferedImage = s::image::win::BufferedImage;
  using BufferedImageSet = s::image::win::BufferedImageSet;

  Image();
  ~Image() override;

  void reset() override;

  void setImage(BufferedImage* image, bool asIs, bool scalable, bool keepAspect, bool useAlpha, int32_t fixedWidth,
                int32_t fixedHeight) override;
  void setImageSet(BufferedImageSet* set, bool owned, bool scalable, bool keepAspect, bool useAlpha,
                   int32_t fixedWidth, int32_t fixedHeight) override;
  BufferedImageSet* getImageSet() override { return imageSet; }
  bool hasImage() override { return imageSet != nullptr; }
  int32_t getImageWidth() override;
  int32_t getImageHeight() override;
  void fitSize(int32_t* width, int32_t* height) override;
  int32_t getFrameCount() override;
  bool isAnimated() override;
  void startAnimation() override;
  void stopAnimation(bool rewind) override;
  void pauseAnimation(bool lockUpdates) override;
  void resumeAnimation(bool unlock) override;
  void imageChanged() override;
  void setPercentWidth(int32_t percent) override;
  void setPercentHeight(int32_t percent) override;
  void setFixedWidth(int32_t pixels) override;
  void setFixedHeight(int32_t pixels) override;
  void setFramed(bool on) override { framed = on; }
  void setColour(uint8_t red, uint8_t green, uint8_t blue) override {
    colour = (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) | blue;
  }
  void setUpdating(bool on) override;
  void setInteractive(bool on) override { interactive = on; }
  bool isFramed() override { return framed; }
  void setImageDrawer(s::gui::drawer::IImage* drawer, bool owned) override;
  void setCheckerboard(bool redraw) override;
  void setBackgroundTransparent(bool redraw) override;

  int32_t getClientWidth() override { return framed ? width - 2 : width; }
  int32_t getClientHeight() override { return framed ? height - 2 : height; }
  void setClientWidth(int32_t w) override { setWidth(framed ? w + 2 : w); }
  void setClientHeight(int32_t h) override { setHeight(framed ? h + 2 : h); }
  int32_t getMinWidth() override;
  int32_t getMinHeight() override;
  int32_t getMinClientWidth() override;
  int32_t getMinClientHeight() override;
  int32_t getPreferredWidth() override;
  int32_t getPreferredHeight() override;
  int32_t getPreferredClientWidth() override;
  int32_t getPreferredClientHeight() override;
  void resumeLayout() override;

  uint32_t getColour() const { return colour; }
  bool isUpdating() const { return updating; }
  bool isInteractive() const { return interactive; }
  bool isCheckerboard() const { return checkerboard; }
  double getHeightPerWidth() const { return heightPerWidth; }
  double getWidthPerHeight() const { return widthPerHeight; }
  BufferedImage* getKeptImage() const { return keptImage; }
  int32_t getFrameIndex() const { return frameIndex; }
  bool isAnimationRunning() const { return animating; }

  bool handleMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;
  void afterMessage(LRESULT* result, UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  HideStyle hideStyle() const override { return HideStyle::NativeOnly; }
  void afterCreate() override { naturalSizes(); }

 private:
  // One dimension's rules, written once for width and height: the "across" values are the other
  // dimension's.
  struct Axis {
    int32_t fixed, percent, natMin, natPreferred, parentSize;
    int32_t otherFixed, otherPercent, otherParentSize;
    double ratio;  // this dimension per unit of the other
  };
  Axis widthAxis();
  Axis heightAxis();
  int32_t minClientOf(const Axis& a, int32_t (Image::*otherPreferredClient)());
  int32_t preferredClientOf(const Axis& a, int32_t (Image::*otherPreferredClient)());
  int32_t lessFrame(int32_t size) const;
  bool aspectRules() const { return scalable && keepAspect; }
  void naturalSizes();
  void giveBackImage();
  void paintPicture();
  void animationTick();
  static uint64_t nowMilliseconds();
  void checkerboardFill(HDC dc, int32_t w, int32_t h);

  BufferedImage* keptImage = nullptr;
  BufferedImageSet* imageSet = nullptr;
  bool imageOwned = true;
  bool scalable = false;
  bool keepAspect = true;
  double heightPerWidth = 1.0;
  double widthPerHeight = 1.0;
  bool framed = false;
  uint32_t colour = 0;
  bool updating = false;
  bool interactive = false;
  bool dragging = false;
  int32_t dragLastX = 0;
  int32_t dragLastY = 0;
  s::gui::drawer::IImage* imageDrawer = nullptr;
  bool imageDrawerOwned = false;
  s::gui::drawer::image::win::Basic* ownDrawer = nullptr;
  bool useAlpha = false;
  bool checkerboard = false;
  // The animation: ticks are ignored while paused; busy while a tick is handled.
  std::atomic<bool> paused{false};
  std::atomic<bool> busy{false};
  bool animating = false;  // the timer runs
  int32_t frameIndex = 0;
  int32_t frameDelay = 0;
  int32_t frameBlends = 0;  // 1: the frame shown is blended even without useAlpha
  uint64_t lastTick = 0;
  s::thread::ObjLocker lock;
};

// An image component from the pool, percentWidth wide when 0 or more, showing a copy of the picture
// stretched with its aspect and blended by its alpha.
Image* makeImageComponent(double percentWidth, s::image::win::BufferedImage* image);
// The same at a fixed 16 x 16 pixels, whatever the picture's size.
Image* makeIconComponent16(s::image::win::BufferedImage* image);
// A new 32-bit picture of the icon at its own size with its alpha; null for a null or damaged icon.
s::image::win::BufferedImage* imageOfIcon(HICON icon);

}  // namespace s::gui::win
