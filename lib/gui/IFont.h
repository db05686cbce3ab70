// A realized font: a font description together with the native font made from it, made again
// whenever a logical-font attribute changes.
#pragma once

#include <cstdint>

#include <win/text.h>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"

namespace s::gui {

class IFontSetting;

class IFont : public s::base::IObject, public s::thread::IPoolable {
 public:
  // The height in pixels of a line of text in this font.
  virtual int32_t getTextHeight() const = 0;
  virtual void setSizeCode(int32_t code) = 0;
  virtual int32_t getSizeCode() const = 0;
  virtual bool isAnySet() const = 0;
  virtual const char16_t* getFaceName() const = 0;
  virtual void setFaceName(const char16_t* name) = 0;
  virtual uint32_t getTextColour() const = 0;
  virtual void setTextColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual uint32_t getColour2() const = 0;
  virtual void setColour2(int32_t red, int32_t green, int32_t blue) = 0;
  virtual uint32_t getColour3() const = 0;
  virtual void setColour3(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setPointSize(int32_t points) = 0;
  virtual int32_t getHeight() const = 0;
  virtual void setHeight(int32_t h) = 0;
  virtual int32_t getWidth() const = 0;
  virtual void setWidth(int32_t w) = 0;
  virtual bool isBold() const = 0;
  virtual void setBold(bool on) = 0;
  virtual bool isItalic() const = 0;
  virtual void setItalic(bool on) = 0;
  virtual bool isUnderline() const = 0;
  virtual void setUnderline(bool on) = 0;
  virtual bool isStrikeOut() const = 0;
  virtual void setStrikeOut(bool on) = 0;
  virtual int32_t getWeight() const = 0;
  virtual void setWeight(int32_t w) = 0;
  virtual bool isWordWrap() const = 0;
  virtual void setWordWrap(bool on) = 0;
  virtual bool isEllipsis() const = 0;
  virtual void setEllipsis(bool on) = 0;
  virtual int32_t getEffect() const = 0;
  virtual void setEffect(int32_t n) = 0;
  virtual bool isSmooth() const = 0;
  virtual void setSmooth(bool on) = 0;
  virtual void mergeFromSetting(const IFontSetting* setting) = 0;
  virtual void mergeFromFont(const IFont* font) = 0;
  // The native font, for selecting into a device context.
  virtual HFONT getHandle() const = 0;
};

}  // namespace s::gui
