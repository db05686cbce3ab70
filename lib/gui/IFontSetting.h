// A font description: a logical font, the text colour and two outline colours, the layout flags, the
// text effect and the size code, with marks for every attribute the program set itself.
#pragma once

#include <cstdint>

#include <win/text.h>

#include "base/IObject.h"
#include "base/thread/IPoolable.h"

namespace s::gui {

class IFont;

class IFontSetting : public s::base::IObject, public s::thread::IPoolable {
 public:
  // Size codes: below 100 normal weight at code + 10 points; 100 to 999 bold at (code remainder 100)
  // + 14 points; 100001 normal at 8 points; weight and size only where the program did not set them.
  virtual void setSizeCode(int32_t code) = 0;
  virtual int32_t getSizeCode() const = 0;
  virtual bool isAnySet() const = 0;
  virtual const char16_t* getFaceName() const = 0;
  virtual void setFaceName(const char16_t* name) = 0;
  virtual uint32_t getTextColour() const = 0;
  virtual int32_t getTextRed() const = 0;
  virtual int32_t getTextGreen() const = 0;
  virtual int32_t getTextBlue() const = 0;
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
  // Takes every attribute that was not set here from other.
  virtual void mergeFrom(const IFontSetting* other) = 0;
  virtual const LOGFONTW* getLogFont() const = 0;
  // A realized font of this description, owned by the caller.
  virtual IFont* createFont() const = 0;
};

}  // namespace s::gui
