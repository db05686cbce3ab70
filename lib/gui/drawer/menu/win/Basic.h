// The menu bar's built-in drawer, also the menu drawer of every skin: entries side by side, each as
// wide as its caption plus the bar's spacing, measured and painted by its own text drawer.
#pragma once

#include "gui/drawer/combo/win/Thin.h"
#include "gui/drawer/menu/IBasic.h"
#include "gui/drawer/text/win/Basic.h"
#include "gui/win/FontSetting.h"

namespace s::gui::drawer::menu::win {

class Basic : public s::gui::drawer::menu::IBasic {
  S_CLASS_NAME(u"s_gui_drawer_menu_win_Basic")
  S_POOLED(Basic)

 public:
  Basic() { reset(); }

  void paint(s::gui::win::MemDC* image, int32_t left, int32_t top, int32_t right, int32_t bottom,
             const s::str::strarray::StrArray* captions, const s::col::_array::ArrayS32* entryRects,
             s::gui::IFont* font, s::gui::IFont* highlightFont, int32_t spacingX, int32_t spacingY,
             int32_t highlighted, bool pressed, bool singleEntryMode, bool lastEntryAtRight,
             bool linkLast) override;
  void applyStyleSettings(s::gui::IFont* font, s::gui::IFont* highlightFont) override;
  void measure(const s::str::strarray::StrArray* captions, s::col::_array::ArrayS32* entryRects,
               s::gui::IFont* font, int32_t* minWidth, int32_t* minHeight, int32_t* preferredWidth,
               int32_t* preferredHeight, int32_t spacingX, int32_t spacingY, bool singleEntryMode) override;
  s::gui::IFontSetting* getItemStyle() override;
  s::gui::IFontSetting* getHighlightStyle() override;
  s::gui::drawer::ICombo* getSingleEntryDrawer() override;
  void setHighlightColour(int32_t red, int32_t green, int32_t blue) override;
  void setItemTextColour(int32_t red, int32_t green, int32_t blue) override;
  void setHighlightTextColour(int32_t red, int32_t green, int32_t blue) override;
  void setFillHighlight(bool on) override { fillHighlight = on; }
  void setPressOffset(bool on) override { pressOffset = on; }

  // 8-point styles, the system's highlight colours, filled highlight, no press offset.
  void reset() override;

  // The colour of a link entry.
  static constexpr COLORREF kLinkColour = RGB(0, 0, 204);

 private:
  void paintEntry(s::gui::win::MemDC* image, const RECT& box, const char16_t* caption, s::gui::IFont* font,
                  bool asLink, bool highlightedLink);

  s::gui::win::FontSetting itemStyle;
  s::gui::win::FontSetting highlightStyle;
  COLORREF highlightColour = 0;
  bool fillHighlight = true;
  bool pressOffset = false;
  s::gui::drawer::text::win::Basic entryText;
  s::gui::drawer::combo::win::Thin singleEntryDrawer;
};

}  // namespace s::gui::drawer::menu::win
