// The frames of one picture, each a 32-bit image of the picture's size, with what showing them in turn
// needs: whether the picture is animated, how long each frame stays and whether a frame is laid over
// the one before it (its transparent parts show that one) rather than replacing it. A still picture is
// a set of one frame. Sets come from their pool, own their frames and go back with release.
#pragma once

#include <vector>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"

namespace s::image::win {

class BufferedImage;

class BufferedImageSet : public s::base::IObject, public s::thread::IPoolable {
  S_CLASS_NAME(u"s_image_win_BufferedImageSet")
  S_POOLED(BufferedImageSet)

 public:
  // Frames shown for less than this many milliseconds are shown this long, as viewers do with the
  // zero delays many animations carry.
  static constexpr int32_t kShortestDelay = 20;
  static constexpr int32_t kDelayOfNoDelay = 100;

  BufferedImageSet() = default;
  ~BufferedImageSet() override;

  // Takes the frame (its size must be the set's; the first frame gives the set its size). False, and
  // the frame given back, when it does not fit.
  bool addFrame(BufferedImage* frame, int32_t delayMilliseconds, bool laidOver);
  int32_t getFrameCount() const { return static_cast<int32_t>(frames.size()); }
  int32_t getWidth() const { return width; }
  int32_t getHeight() const { return height; }
  bool isAnimated() const { return animated; }
  void setAnimated(bool on) { animated = on; }
  // The frame at the index; null outside the set.
  BufferedImage* getFrame(int32_t index) const;
  // The frame a still showing of the set shows.
  int32_t getDefaultFrame() const { return defaultFrame; }
  void setDefaultFrame(int32_t index);
  // How long the frame at the index stays, in milliseconds (0 outside the set).
  int32_t getDelay(int32_t index) const;
  // Whether the frame at the index is laid over the picture before it.
  bool isLaidOver(int32_t index) const;
  // A new animated set of whole pictures: each frame laid over is drawn over the picture before it,
  // so that each frame can be shown alone. Null when a picture cannot be made.
  BufferedImageSet* composed() const;

  // One still frame: a copy of the picture. Null for a null or empty picture.
  static BufferedImageSet* ofPicture(const BufferedImage* picture);

  void reset() override;

 private:
  std::vector<BufferedImage*> frames;
  std::vector<int32_t> delays;
  std::vector<bool> laidOver;
  int32_t width = 0;
  int32_t height = 0;
  bool animated = false;
  int32_t defaultFrame = 0;
};

}  // namespace s::image::win
