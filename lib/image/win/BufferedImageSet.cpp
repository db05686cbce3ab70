/*
 * Builds and owns frame sets. addFrame takes frames of one size and keeps three parallel lists of
 * frames, delays and laid-over flags in step. composed turns laid-over frames into whole pictures
 * by drawing each over a copy of the previous whole picture, and ofPicture wraps a copy of a
 * single image. Copies come from makeImage and are given back with release, also on every failure.
 */
#include "image/win/BufferedImageSet.h"

#include <cstring>

#include "base/thread/EasyPooler.h"
#include "image/win/BufferedImage.h"
#include "image/win/Images.h"

namespace s::image::win {

S_POOLED_IMPL(BufferedImageSet, s::thread::EasyPooler::kDefaultLimit)

namespace {

// A copy of the picture's pixels and alpha flag in a new image; null when it cannot be made.
BufferedImage* copyOf(const BufferedImage* picture) {
  int32_t w = picture->getWidth(), h = picture->getHeight();
  if (w <= 0 || h <= 0) return nullptr;
  BufferedImage* copy = makeImage(w, h);
  // An empty picture gives no copy, and a copy whose buffer could not be had is given back.
  if (copy && !copy->getPixels()) {
    copy->release();
    copy = nullptr;
  }
  if (!copy) return nullptr;
  for (int32_t y = 0; y < h; ++y) std::memcpy(copy->getRow(y), picture->getRow(y), static_cast<size_t>(w) * 4);
  copy->setHasAlpha(picture->hasAlpha());
  return copy;
}

// Straight (not premultiplied) alpha: the frame over the picture below it, pixel by pixel.
void layOver(BufferedImage* below, const BufferedImage* frame) {
  for (int32_t y = 0; y < below->getHeight(); ++y)
    for (int32_t x = 0; x < below->getWidth(); ++x) {
      uint32_t over = frame->pixelAt(x, y), under = below->pixelAt(x, y);
      // For example, a = 128 over an opaque pixel gives outA = 128 + 255 x 127 / 255 = 255, and
      // each channel becomes (128 x over + 127 x under) / 255.
      uint32_t a = over >> 24;
      if (a == 255) {
        below->setPixelAt(x, y, over);
        continue;
      }
      if (a == 0) continue;
      uint32_t ua = under >> 24;
      uint32_t outA = a + ua * (255 - a) / 255;
      uint32_t out = outA << 24;
      // Shifts 0, 8 and 16 take blue, green and red; alpha is already set above.
      for (int shift = 0; shift <= 16; shift += 8) {
        uint32_t oc = (over >> shift) & 0xFF, uc = (under >> shift) & 0xFF;
        uint32_t c = outA ? (oc * a + uc * ua * (255 - a) / 255) / outA : 0;
        out |= (c > 255 ? 255 : c) << shift;
      }
      below->setPixelAt(x, y, out);
    }
}

}  // namespace

BufferedImageSet::~BufferedImageSet() { reset(); }

void BufferedImageSet::reset() {
  for (BufferedImage* frame : frames)
    if (frame) frame->release();
  frames.clear();
  delays.clear();
  laidOver.clear();
  width = height = 0;
  animated = false;
  defaultFrame = 0;
}

// The set takes the frame even when it refuses it, and releases it then.
bool BufferedImageSet::addFrame(BufferedImage* frame, int32_t delayMilliseconds, bool over) {
  if (!frame) return false;
  if (frame->getWidth() <= 0 || frame->getHeight() <= 0 ||
      (!frames.empty() && (frame->getWidth() != width || frame->getHeight() != height))) {
    frame->release();
    return false;
  }
  if (frames.empty()) {
    width = frame->getWidth();
    height = frame->getHeight();
  }
  frames.push_back(frame);
  // For example, a delay of 0 or 19 is stored as 100, while one of 20 stays 20.
  delays.push_back(delayMilliseconds < kShortestDelay ? kDelayOfNoDelay : delayMilliseconds);
  laidOver.push_back(over);
  return true;
}

BufferedImage* BufferedImageSet::getFrame(int32_t index) const {
  return index >= 0 && index < getFrameCount() ? frames[static_cast<size_t>(index)] : nullptr;
}

void BufferedImageSet::setDefaultFrame(int32_t index) {
  if (index >= 0 && index < getFrameCount()) defaultFrame = index;
}

int32_t BufferedImageSet::getDelay(int32_t index) const {
  return index >= 0 && index < getFrameCount() ? delays[static_cast<size_t>(index)] : 0;
}

bool BufferedImageSet::isLaidOver(int32_t index) const {
  return index >= 0 && index < getFrameCount() && laidOver[static_cast<size_t>(index)];
}

BufferedImageSet* BufferedImageSet::composed() const {
  BufferedImageSet* set = acquire();
  if (!set) return nullptr;
  for (int32_t i = 0; i < getFrameCount(); ++i) {
    BufferedImage* whole = copyOf(frames[static_cast<size_t>(i)]);
    // A laid-over first frame has no picture below it and is kept as it is.
    if (whole && i > 0 && laidOver[static_cast<size_t>(i)]) {
      // The picture before it, with this frame drawn over.
      BufferedImage* below = copyOf(set->frames.back());
      if (below) {
        layOver(below, frames[static_cast<size_t>(i)]);
        // The result keeps the alpha flag only when both the picture below and the frame had it.
        below->setHasAlpha(below->hasAlpha() && whole->hasAlpha());
      }
      // The plain copy served only for its flag and null check; the laid-over picture replaces it.
      whole->release();
      whole = below;
    }
    // Frames of the new set are all marked as replacing, since each is now whole.
    if (!whole || !set->addFrame(whole, delays[static_cast<size_t>(i)], false)) {
      set->release();
      return nullptr;
    }
  }
  set->animated = true;
  set->defaultFrame = defaultFrame;
  return set;
}

BufferedImageSet* BufferedImageSet::ofPicture(const BufferedImage* picture) {
  BufferedImage* copy = picture ? copyOf(picture) : nullptr;
  if (!copy) return nullptr;
  BufferedImageSet* set = acquire();
  if (!set) {
    copy->release();
    return nullptr;
  }
  // A delay of 0 is stored by addFrame as the no-delay value.
  set->addFrame(copy, 0, false);
  return set;
}

}  // namespace s::image::win
