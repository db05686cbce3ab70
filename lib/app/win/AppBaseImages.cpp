// The application object's pictures: the application icon from icon group 128, with the icons of 16,
// 32 and 64 pixels made from it, and the two logos decoded from their JPEG resources when first asked
// for. A resource that is missing or damaged leaves its picture out; nothing else depends on it.
#include <win/icon.h>

#include "app/win/AppBase.h"
#include "image/codec/JpegImage.h"
#include "image/win/BufferedImage.h"
#include "resource/IconGroup.h"
#include "resource/ResourceBytes.h"

namespace s::app::win {

namespace {

s::image::win::BufferedImage* loadLogo(uint16_t id) {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  if (!s::resource::findResourceBytes(nullptr, u"IDR_JPG", MAKEINTRESOURCEW(id), &bytes, &size)) return nullptr;
  return s::image::codec::decodeJpegImage(bytes, size);
}

}  // namespace

void AppBase::loadImages() {
  releaseImages();
  appIcon = getResourceIcon(kIconGroup);
}

s::image::win::BufferedImage* AppBase::logoOf(uint16_t id, s::image::win::BufferedImage** cache, bool* tried) {
  if (!*tried) {
    *tried = true;
    *cache = loadLogo(id);
  }
  return *cache;
}

void AppBase::releaseImages() {
  for (HICON* icon : {&icon16, &icon32, &icon64}) {
    if (*icon) DestroyIcon(*icon);
    *icon = nullptr;
  }
  if (appIcon) appIcon->release();
  if (logo1) logo1->release();
  if (logo2) logo2->release();
  appIcon = nullptr;
  logo1 = nullptr;
  logo2 = nullptr;
  logo1Tried = false;
  logo2Tried = false;
}

s::resource::IconGroup* AppBase::getResourceIcon(uint16_t id) {
  s::resource::IconGroup* group = s::resource::IconGroup::acquire();
  if (group && !group->load(nullptr, id)) {
    group->release();
    group = nullptr;
  }
  return group;
}

HICON AppBase::iconOfSize(int32_t side, HICON* cache) {
  if (!*cache && appIcon) *cache = appIcon->makeIcon(side, side);
  return *cache;
}

HICON AppBase::getIcon16() { return iconOfSize(16, &icon16); }

HICON AppBase::getIcon32() { return iconOfSize(32, &icon32); }

HICON AppBase::getIcon64() { return iconOfSize(64, &icon64); }

}  // namespace s::app::win
