// Button drawers: the frame, face, glyph or caption of a drawn push or toggle button in its state.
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

class IButton : public IDrawer {
 public:
  // state: 0 normal, 1 under the mouse, 2 pressed. drawerFlag and drawerStyle come from the button
  // unchanged: with the flag the frame is always drawn; without it the style chooses between no frame
  // and a frame open at the bottom.
  virtual void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     int32_t state, const char16_t* caption, bool drawerFlag, s::gui::IFont* font, bool enabled,
                     bool checked, int32_t drawerStyle) = 0;
  // Values kept for skins that painting does not read.
  virtual void setFocusColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setShowFocus(bool on) = 0;
  virtual void setFlat(bool on) = 0;
  // 0 square, 1 clipped, 2 rounded corners; any other value draws no frame.
  virtual void setFrameStyle(int32_t style) = 0;
  virtual void setCaptionOffset(bool on) = 0;
  virtual int32_t getNormalRed() const = 0;
  virtual int32_t getNormalGreen() const = 0;
  virtual int32_t getNormalBlue() const = 0;
  virtual void setNormalLineColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual int32_t getDisabledRed() const = 0;
  virtual int32_t getDisabledGreen() const = 0;
  virtual int32_t getDisabledBlue() const = 0;
  virtual void setDisabledLineColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setCheckedLineColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual void setFaceColour(int32_t red, int32_t green, int32_t blue) = 0;
  virtual int32_t getFaceRed() const = 0;
  virtual int32_t getFaceGreen() const = 0;
  virtual int32_t getFaceBlue() const = 0;
  // True when the caption named a glyph and it was drawn.
  virtual bool paintGlyph(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
                          const char16_t* caption, int32_t red, int32_t green, int32_t blue) = 0;
  virtual void styleFonts(s::gui::IFont* normal, s::gui::IFont* disabled) = 0;
  virtual void styleFontSettings(s::gui::IFontSetting* normal, s::gui::IFontSetting* disabled) = 0;
  virtual s::gui::IFontSetting* getCaptionNormalStyle() = 0;
  virtual s::gui::IFontSetting* getCaptionDisabledStyle() = 0;
  virtual void styleCheckedFont(s::gui::IFont* font) = 0;
  virtual void styleCheckedFontSetting(s::gui::IFontSetting* setting) = 0;
  virtual s::gui::IFontSetting* getCheckedStyle() = 0;
  virtual void setBorderShading(bool on) = 0;
};

}  // namespace s::gui::drawer
