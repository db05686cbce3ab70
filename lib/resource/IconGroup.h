// An icon group of a module: the directory of the icon images that together make one icon at several
// sizes and colour depths, and the icons made from them. The group picks the image for a requested
// size: the image of exactly that size with 32 bits per pixel; otherwise the image whose area is
// nearest to the requested area, ties going to the colour depth nearest to 32, then to the earlier
// image.
#pragma once

#include <cstdint>

#include <win/resource.h>
#include <win/user.h>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"

namespace s::resource {

class IconGroup final : public s::base::IObject, public s::thread::IPoolable {
  S_CLASS_NAME(u"s_resource_IconGroup")
  S_POOLED(IconGroup)

 public:
  using IObject::destroy;

  // What the group says of one image.
  struct Image {
    int32_t width;
    int32_t height;
    int32_t bitCount;
    uint16_t id;  // the icon image resource
  };
  // Images beyond this many are ignored.
  static constexpr int32_t kMaxImages = 32;

  IconGroup() = default;
  IconGroup(const IconGroup&) = delete;
  IconGroup& operator=(const IconGroup&) = delete;

  void reset() override;

  // Reads the group `id` of the module (null: the executable); false, leaving the group empty, when
  // the module has no such group or its directory is damaged.
  bool load(HMODULE module, uint16_t id);
  // Reads a group directory from bytes whose images are in `module`.
  bool loadDirectory(HMODULE module, const uint8_t* bytes, uint32_t size);

  int32_t getImageCount() const { return imageCount; }
  const Image* getImage(int32_t index) const;
  // The index of the image the rule picks for width x height, or -1 for an empty group.
  int32_t selectImage(int32_t width, int32_t height) const;
  // A new icon from the picked image at its own size, which the caller destroys with DestroyIcon;
  // null when the group is empty or the image is missing or damaged.
  HICON makeIcon(int32_t width, int32_t height) const;

 private:
  HMODULE module = nullptr;
  int32_t imageCount = 0;
  Image images[kMaxImages] = {};
};

}  // namespace s::resource
