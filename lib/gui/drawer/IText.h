// Text drawers: paint and measure the captions of every control, in the colours, layout and effect
// that the control's realized font carries, and lend their styles to the control's fonts.
#pragma once

#include <cstdint>

#include "gui/drawer/IDrawer.h"

namespace s::gui {
class IFont;
class IFontSetting;
}  // namespace s::gui
namespace s::gui::win {
class MemDC;
}

namespace s::gui::drawer {

class IText : public IDrawer {
 public:
  // Paints the zero-terminated text into the rectangle of image.
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     const char16_t* text, s::gui::IFont* font) = 0;
  // The size the text needs inside the rectangle; image may be null (the screen's measures are used).
  virtual void measureIn(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                         const char16_t* text, s::gui::IFont* font, int32_t* width, int32_t* height) = 0;
  // Each given font (nulls skipped) takes the size code into the matching style and then every
  // attribute it did not set itself from that style.
  virtual void applyStyles(s::gui::IFont* font1, s::gui::IFont* font2, s::gui::IFont* font3, s::gui::IFont* font4,
                           s::gui::IFont* font5) = 0;
  virtual void applyStyleSettings(s::gui::IFontSetting* setting1, s::gui::IFontSetting* setting2,
                                  s::gui::IFontSetting* setting3, s::gui::IFontSetting* setting4,
                                  s::gui::IFontSetting* setting5) = 0;
  // Minimum and preferred size of the text on its own; image may be null.
  virtual void measure(s::gui::win::MemDC* image, const char16_t* text, s::gui::IFont* font, int32_t* minWidth,
                       int32_t* minHeight, int32_t* preferredWidth, int32_t* preferredHeight) = 0;
  virtual s::gui::IFontSetting* getStyle1() = 0;
  virtual s::gui::IFontSetting* getStyle2() = 0;
  virtual s::gui::IFontSetting* getStyle3() = 0;
  virtual s::gui::IFontSetting* getStyle4() = 0;
  virtual s::gui::IFontSetting* getStyle5() = 0;
  virtual void setCentred(bool on) = 0;
};

}  // namespace s::gui::drawer
