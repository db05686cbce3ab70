// The sixteen colour themes of the "ThinWindow" family and how one theme colours the fifteen drawers
// of a skin.
#include "base/str/strbuffer/StrBuffer.h"
#include "gui/IFontSetting.h"
#include "gui/drawer/IText.h"
#include "gui/drawer/Skinner.h"
#include "gui/drawer/button/win/Thin.h"
#include "gui/drawer/checkbox/win/Thin.h"
#include "gui/drawer/combo/win/Thin.h"
#include "gui/drawer/counter/win/Basic.h"
#include "gui/drawer/groupbox/win/Thin.h"
#include "gui/drawer/listbox/win/Thin.h"
#include "gui/drawer/listheader/win/Thin.h"
#include "gui/drawer/menu/win/Basic.h"
#include "gui/drawer/radiobutton/win/Thin.h"
#include "gui/drawer/scrollbar/win/Thin.h"
#include "gui/drawer/skin/ThinWindow.h"
#include "gui/drawer/slider/win/Thin.h"
#include "gui/drawer/statusbar/win/Thin.h"
#include "gui/drawer/tabbox/win/Thin.h"
#include "gui/drawer/text/win/Basic.h"
#include "gui/drawer/window/win/Thin.h"

namespace s::gui::drawer {

namespace {

// One row of the theme table: the number makeTheme looks up, the name the skin takes, and its
// fifteen colours.
struct Theme {
  // Numbers are unique but not contiguous: 5, 14 and 15 are absent, so makeTheme(5) returns null.
  int32_t number;
  const char16_t* name;
  Skinner::Colour colours[Skinner::kThemeColours];
};

// C1 to C15 of each theme as red, green, blue.
constexpr Theme kThemes[] = {
    {1, u"Black", {{51, 51, 51}, {85, 85, 85}, {85, 85, 85}, {176, 176, 176}, {176, 176, 176}, {255, 255, 255},
                   {51, 51, 51}, {153, 153, 153}, {204, 204, 204}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0},
                   {238, 238, 238}, {213, 235, 107}, {255, 165, 0}}},
    {2, u"Ivory", {{242, 240, 230}, {0, 0, 0}, {170, 170, 170}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {238, 238, 238},
                   {176, 176, 176}, {176, 176, 176}, {240, 238, 228}, {255, 255, 255}, {0, 0, 0}, {238, 238, 238},
                   {176, 176, 176}, {255, 165, 0}}},
    {3, u"White", {{255, 255, 255}, {68, 68, 68}, {204, 204, 204}, {68, 68, 68}, {68, 68, 68}, {0, 0, 0},
                   {238, 238, 238}, {119, 119, 119}, {119, 119, 119}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                   {238, 238, 238}, {119, 119, 119}, {255, 165, 0}}},
    {4, u"Beige", {{236, 233, 216}, {0, 0, 0}, {170, 170, 170}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {238, 238, 238},
                   {168, 162, 128}, {168, 162, 128}, {236, 233, 216}, {255, 255, 255}, {0, 0, 0}, {238, 238, 238},
                   {168, 162, 128}, {255, 165, 0}}},
    {6, u"Sky Blue", {{194, 223, 255}, {87, 133, 255}, {87, 133, 255}, {87, 133, 255}, {87, 133, 255}, {0, 0, 0},
                      {238, 238, 238}, {87, 133, 255}, {87, 133, 255}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                      {238, 238, 238}, {87, 133, 255}, {255, 165, 0}}},
    {7, u"Yellow", {{252, 255, 91}, {224, 206, 0}, {224, 206, 0}, {224, 206, 0}, {224, 206, 0}, {0, 0, 0},
                    {238, 238, 238}, {224, 206, 0}, {224, 206, 0}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                    {238, 238, 238}, {168, 255, 83}, {255, 165, 0}}},
    {8, u"Pink", {{255, 194, 230}, {255, 93, 162}, {255, 93, 162}, {255, 93, 162}, {255, 93, 162}, {0, 0, 0},
                  {238, 238, 238}, {255, 93, 162}, {255, 93, 162}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                  {238, 238, 238}, {255, 48, 92}, {255, 165, 0}}},
    {9, u"Salmon Red", {{255, 48, 92}, {255, 189, 203}, {255, 189, 203}, {255, 189, 203}, {255, 189, 203},
                        {255, 255, 255}, {51, 51, 51}, {255, 189, 203}, {255, 189, 203}, {255, 48, 92},
                        {255, 255, 255}, {0, 0, 0}, {238, 238, 238}, {255, 194, 230}, {255, 165, 0}}},
    {10, u"Green", {{184, 255, 61}, {129, 160, 7}, {129, 160, 7}, {129, 160, 7}, {129, 160, 7}, {0, 0, 0},
                    {238, 238, 238}, {143, 175, 17}, {143, 175, 17}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                    {238, 238, 238}, {143, 175, 17}, {255, 165, 0}}},
    {11, u"Khaki", {{62, 92, 0}, {146, 185, 65}, {146, 185, 65}, {146, 185, 65}, {146, 185, 65}, {255, 255, 255},
                    {51, 51, 51}, {221, 135, 2}, {221, 135, 2}, {62, 92, 0}, {255, 255, 255}, {0, 0, 0},
                    {238, 238, 238}, {213, 235, 107}, {255, 165, 0}}},
    {12, u"Indigo", {{49, 0, 130}, {192, 125, 255}, {192, 125, 255}, {192, 125, 255}, {192, 125, 255},
                     {255, 255, 255}, {51, 51, 51}, {195, 158, 255}, {195, 158, 255}, {49, 0, 130}, {255, 255, 255},
                     {0, 0, 0}, {238, 238, 238}, {192, 125, 255}, {255, 165, 0}}},
    {13, u"Orange", {{255, 207, 61}, {221, 135, 2}, {221, 135, 2}, {221, 135, 2}, {221, 135, 2}, {0, 0, 0},
                     {238, 238, 238}, {221, 135, 2}, {221, 135, 2}, {255, 255, 255}, {255, 255, 255}, {0, 0, 0},
                     {238, 238, 238}, {255, 255, 255}, {255, 165, 0}}},
    {16, u"Black II", {{51, 51, 51}, {85, 85, 85}, {85, 85, 85}, {176, 176, 176}, {176, 176, 176}, {221, 221, 221},
                       {51, 51, 51}, {153, 153, 153}, {204, 204, 204}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0},
                       {238, 238, 238}, {213, 235, 107}, {255, 165, 0}}},
    {17, u"Black Black", {{0, 0, 0}, {51, 51, 51}, {51, 51, 51}, {176, 176, 176}, {176, 176, 176}, {255, 255, 255},
                          {51, 51, 51}, {153, 153, 153}, {204, 204, 204}, {0, 0, 0}, {255, 255, 255}, {0, 0, 0},
                          {238, 238, 238}, {213, 235, 107}, {255, 165, 0}}},
    {18, u"Black Black II", {{0, 0, 0}, {51, 51, 51}, {51, 51, 51}, {176, 176, 176}, {176, 176, 176},
                             {221, 221, 221}, {51, 51, 51}, {153, 153, 153}, {204, 204, 204}, {0, 0, 0},
                             {255, 255, 255}, {0, 0, 0}, {238, 238, 238}, {213, 235, 107}, {255, 165, 0}}},
    {19, u"Classic LG", {{116, 116, 116}, {17, 17, 17}, {86, 86, 86}, {17, 17, 17}, {17, 17, 17}, {255, 255, 255},
                         {51, 51, 51}, {116, 116, 116}, {25, 25, 25}, {255, 255, 255}, {49, 49, 49},
                         {191, 191, 191}, {56, 56, 56}, {195, 234, 0}, {25, 25, 25}}},
};

// Colours C1 to C15 by their number in the theme table.
struct Palette {
  // Binds to the caller's array without copying it; the Palette in buildSkin lives only as long as
  // that call.
  const Skinner::Colour (&c)[Skinner::kThemeColours];
  // One-based: C(1) reads c[0] and C(15) reads c[14], so n must be 1 to 15.
  const Skinner::Colour& operator()(int n) const { return c[n - 1]; }
};

// A template, so any style type with setTextColour(red, green, blue) can take a theme colour.
template <class Target>
void textColour(Target* style, const Skinner::Colour& colour) {
  style->setTextColour(colour.red, colour.green, colour.blue);
}

}  // namespace

// Linear search in table order; makeTheme(3) builds "White" from its row.
ISkin* Skinner::makeTheme(int32_t number) {
  for (const Theme& theme : kThemes)
    if (theme.number == number) return buildSkin(theme.name, theme.colours);
  return nullptr;
}

// Each drawer takes fixed theme positions. C1 is the window background, C2 only the window frame,
// C4 most frames and highlights, and C6 most caption text. C5 is used only by the group box, and
// C11 to C13 only by the list box.
ISkin* Skinner::buildSkin(const char16_t* name, const Colour (&colours)[kThemeColours]) {
  // Without a ThinWindow from the pool, no drawer is acquired at all.
  skin::ThinWindow* made = skin::ThinWindow::acquire();
  if (!made) return nullptr;
  made->setName(name);
  const Palette C{colours};
// Expands to three arguments; for "White", RGB_OF(2) is 68, 68, 68.
#define RGB_OF(n) C(n).red, C(n).green, C(n).blue

  // Square top and bottom corners, frame C2, background C1; for "Black" that is a 85, 85, 85 frame
  // on 51, 51, 51.
  auto* window = window::win::Thin::acquire();
  window->setTopCornerStyle(0);
  window->setBottomCornerStyle(0);
  window->setFrameColour(RGB_OF(2));
  window->setBackgroundColour(RGB_OF(1));
  made->setWindowDrawer(window);

  auto* button = button::win::Thin::acquire();
  // With the offset on, the button drawer moves the caption box one pixel up-left under the mouse
  // and one pixel down-right while pressed.
  button->setCaptionOffset(true);
  button->setNormalLineColour(RGB_OF(4));
  button->setDisabledLineColour(RGB_OF(3));
  button->setCheckedLineColour(RGB_OF(4));
  // The face colour fills a checked button's face, so C9 is the checked fill.
  button->setFaceColour(RGB_OF(9));
  textColour(button->getCaptionNormalStyle(), C(6));
  textColour(button->getCaptionDisabledStyle(), C(3));
  textColour(button->getCheckedStyle(), C(10));
  made->setButtonDrawer(button);

  // Style 1 takes C6 text plus colours 2 and 3 from C1 and C7; C7 is used nowhere else. Styles 2
  // to 4 get text colours C3, C6 and C4.
  auto* text = text::win::Basic::acquire();
  textColour(text->getStyle1(), C(6));
  text->getStyle1()->setColour2(RGB_OF(1));
  text->getStyle1()->setColour3(RGB_OF(7));
  textColour(text->getStyle2(), C(3));
  textColour(text->getStyle3(), C(6));
  textColour(text->getStyle4(), C(4));
  made->setTextDrawer(text);

  auto* scrollBar = scrollbar::win::Thin::acquire();
  // A fixed width of 15 in every theme.
  scrollBar->setWidth(15);
  scrollBar->setFirstColour(RGB_OF(4));
  scrollBar->setSecondColour(RGB_OF(8));
  made->setScrollBarDrawer(scrollBar);

  auto* checkBox = checkbox::win::Thin::acquire();
  // By the toggle drawers' rule, first is frame and mark when enabled, second the fill under the
  // mouse, third frame and mark when disabled.
  checkBox->setFirstColour(RGB_OF(4));
  checkBox->setSecondColour(RGB_OF(6));
  checkBox->setThirdColour(RGB_OF(3));
  made->setCheckBoxDrawer(checkBox);

  // Radio buttons take exactly the check-box colours.
  auto* radioButton = radiobutton::win::Thin::acquire();
  radioButton->setFirstColour(RGB_OF(4));
  radioButton->setSecondColour(RGB_OF(6));
  radioButton->setThirdColour(RGB_OF(3));
  made->setRadioButtonDrawer(radioButton);

  auto* slider = slider::win::Thin::acquire();
  // Same C4, C8 and C3 scheme as the scroll bar plus a disabled colour; C8 is shared only by these
  // two.
  slider->setFirstColour(RGB_OF(4));
  slider->setSecondColour(RGB_OF(8));
  slider->setThirdColour(RGB_OF(3));
  made->setSliderDrawer(slider);

  auto* counter = counter::win::Basic::acquire();
  // C14 and C15; C15 is 255, 165, 0 in every theme except "Classic LG".
  counter->setFirstColour(RGB_OF(14));
  counter->setSecondColour(RGB_OF(15));
  made->setCounterDrawer(counter);

  auto* listHeader = listheader::win::Thin::acquire();
  // The separator is on, and the header text in text style 1 takes C10, the checked button text
  // colour.
  listHeader->setSeparator(true);
  listHeader->setFirstColour(RGB_OF(4));
  listHeader->setSecondColour(RGB_OF(9));
  textColour(listHeader->getTextDrawer()->getStyle1(), C(10));
  made->setListHeaderDrawer(listHeader);

  auto* listBox = listbox::win::Thin::acquire();
  // Background C11, text C12, selection C9 (the checked button face), selected text C10, lines
  // C13.
  listBox->setBackgroundColour(RGB_OF(11));
  listBox->setTextColour(RGB_OF(12));
  listBox->setSelectionColour(RGB_OF(9));
  listBox->setSelectedTextColour(RGB_OF(10));
  listBox->setLineColour(RGB_OF(13));
  made->setListBoxDrawer(listBox);

  auto* statusBar = statusbar::win::Thin::acquire();
  // The status bar is drawn in the common frame colour C4.
  statusBar->setColour(RGB_OF(4));
  made->setStatusBarDrawer(statusBar);

  auto* menu = menu::win::Basic::acquire();
  menu->setItemTextColour(RGB_OF(6));
  menu->setHighlightColour(RGB_OF(4));
  menu->setHighlightTextColour(RGB_OF(1));
  // The highlight is not filled, so C4 and C1 do not appear as a filled bar.
  menu->setFillHighlight(false);
  menu->setPressOffset(true);
  // The menu's single-entry drawer has its own text drawer, so styles 1 and 2 are coloured
  // separately, along with its second colour C4.
  ICombo* singleEntry = menu->getSingleEntryDrawer();
  textColour(singleEntry->getTextDrawer()->getStyle1(), C(6));
  textColour(singleEntry->getTextDrawer()->getStyle2(), C(6));
  singleEntry->setSecondColour(RGB_OF(4));
  made->setMenuDrawer(menu);

  auto* combo = combo::win::Thin::acquire();
  // First colour C6, second C4, and text style 2 in C6; styles 1, 3 and 4 keep the combo drawer's
  // own colours.
  combo->setFirstColour(RGB_OF(6));
  combo->setSecondColour(RGB_OF(4));
  textColour(combo->getTextDrawer()->getStyle2(), C(6));
  made->setComboDrawer(combo);

  auto* groupBox = groupbox::win::Thin::acquire();
  // The group box frame takes C5, the only place this theme colour is used.
  groupBox->setColour(RGB_OF(5));
  textColour(groupBox->getTextDrawer()->getStyle1(), C(6));
  textColour(groupBox->getTextDrawer()->getStyle2(), C(6));
  made->setGroupBoxDrawer(groupBox);

  auto* tabBox = tabbox::win::Thin::acquire();
  // Tab frames in C4, and all three tab text styles in C6.
  tabBox->setColour(RGB_OF(4));
  textColour(tabBox->getTextDrawer()->getStyle1(), C(6));
  textColour(tabBox->getTextDrawer()->getStyle2(), C(6));
  textColour(tabBox->getTextDrawer()->getStyle3(), C(6));
  made->setTabBoxDrawer(tabBox);
#undef RGB_OF
  // The skin now holds all fifteen drawers set above.
  return made;
}

}  // namespace s::gui::drawer
