// A component that shows a picture, painted by the image drawer: stretched to its area or at its own
// size, optionally in a one-pixel black frame and blended by the picture's alpha. One dimension may be
// given while the other follows from the picture's aspect ratio. The operation order below is the
// slot order after the component's.
#pragma once

#include <cstdint>

#include "gui/IComponent.h"

namespace s::gui::drawer {
class IImage;
}

namespace s::image::win {
class BufferedImageSet;
}

namespace s::gui {

class IImage : public IComponent {
 public:
  static constexpr char16_t kInterfaceName[] = u"s_gui_IImage";

  // Shows a copy of the picture (null: none); the copy is the component's.
  virtual void setImage(s::image::win::BufferedImage* image, bool asIs, bool scalable, bool keepAspect, bool useAlpha,
                        int32_t fixedWidth, int32_t fixedHeight) = 0;
  // Shows the frames themselves (an animated set as the whole pictures it composes); with owned the
  // component gives the set back when replaced or reset.
  virtual void setImageSet(s::image::win::BufferedImageSet* set, bool owned, bool scalable, bool keepAspect,
                           bool useAlpha, int32_t fixedWidth, int32_t fixedHeight) = 0;
  virtual s::image::win::BufferedImageSet* getImageSet() = 0;
  virtual bool hasImage() = 0;
  virtual int32_t getImageWidth() = 0;
  virtual int32_t getImageHeight() = 0;
  // Shrinks width or height so that the box has the picture's proportions.
  virtual void fitSize(int32_t* width, int32_t* height) = 0;
  virtual int32_t getFrameCount() = 0;
  virtual bool isAnimated() = 0;
  // Shows the frames of an animated set in turn, each for its delay, from the first again after the last.
  virtual void startAnimation() = 0;
  // Stops the turns; with rewind the first frame is shown again.
  virtual void stopAnimation(bool rewind) = 0;
  // Holds the turns (and with lockUpdates the painting) until resumed.
  virtual void pauseAnimation(bool lockUpdates) = 0;
  virtual void resumeAnimation(bool unlock) = 0;
  // The picture changed in place: the natural sizes are taken from it again.
  virtual void imageChanged() = 0;
  virtual void setPercentWidth(int32_t percent) = 0;
  virtual void setPercentHeight(int32_t percent) = 0;
  virtual void setFixedWidth(int32_t pixels) = 0;
  virtual void setFixedHeight(int32_t pixels) = 0;
  virtual void setFramed(bool on) = 0;
  // Stored as 0x00RRGGBB; painting does not use it.
  virtual void setColour(uint8_t red, uint8_t green, uint8_t blue) = 0;
  virtual void setUpdating(bool on) = 0;
  virtual void setInteractive(bool on) = 0;
  virtual bool isFramed() = 0;
  virtual void setImageDrawer(s::gui::drawer::IImage* drawer, bool owned) = 0;
  virtual void setCheckerboard(bool redraw) = 0;
};

}  // namespace s::gui
