// The skin manager: the sixteen themes in list order, selection by name, listeners told once per
// change, and the drawers of a skin coloured from its theme; a picture of each theme's frame and
// buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DrawerCanvas.h"
#include "base/thread/EasyPooler.h"
#include "gui/IFontSetting.h"
#include "gui/drawer/ISkin.h"
#include "gui/drawer/IStatusBar.h"
#include "gui/drawer/IScrollBar.h"
#include "gui/drawer/IWindow.h"
#include "gui/drawer/IButton.h"
#include "gui/drawer/IMenu.h"
#include "gui/drawer/IText.h"
#include "gui/drawer/Skinner.h"
#include "gui/drawer/button/win/Thin.h"
#include "gui/drawer/scrollbar/win/Thin.h"
#include "gui/drawer/statusbar/win/Thin.h"
#include "gui/drawer/text/win/Basic.h"
#include "gui/drawer/window/win/Thin.h"
#include "gui/events/IEventListener.h"
#include "gui/win/Font.h"

using drawer_test::DrawerCanvas;
using s::gui::drawer::ISkin;
using s::gui::drawer::Skinner;

namespace {

using SkinnerPtr = guitest::Held<Skinner>;
using SkinPtr = guitest::Held<ISkin>;

// Listener that keeps every (source, type) pair it hears, in arrival order, so a test can count
// notifications and check who sent them; it answers 0 to every event.
class Recorder : public s::gui::events::IEventListener {
 public:
  int32_t onEvent(s::base::IObject* source, int32_t type) override {
    events.push_back({source, type});
    return 0;
  }
  struct Event {
    s::base::IObject* source;
    int32_t type;
  };
  std::vector<Event> events;
};

// A null skin becomes "(none)", so a missing current skin fails an equality check with a readable
// value instead of dereferencing null.
std::u16string nameOf(const ISkin* skin) { return skin ? std::u16string(skin->getName()) : u"(none)"; }

// The sixteen theme names in the order the skinner lists them; the picture test also builds each
// image file name from these strings, so renaming one changes the expected file.
const char16_t* const kListOrder[] = {u"White",       u"Ivory",      u"Black",          u"Black II",
                                      u"Black Black", u"Black Black II", u"Classic LG", u"Beige",
                                      u"Sky Blue",    u"Pink",       u"Salmon Red",     u"Yellow",
                                      u"Green",       u"Orange",     u"Khaki",          u"Indigo"};

}  // namespace

// A fresh skinner already holds all sixteen themes, each of the same skin class, yet has no
// current skin until one is selected.
TEST(Skinner, HoldsTheSixteenThemesInListOrder) {
  SkinnerPtr skinner(Skinner::createSkinner());
  ASSERT_TRUE(skinner);
  EXPECT_EQ(std::u16string(skinner->getClassName()), u"s_gui_drawer_Skinner");
  EXPECT_EQ(std::u16string(skinner->getFamilyName()), u"ThinWindow");
  ASSERT_EQ(skinner->getSkinCount(), 16u);
  for (uint32_t i = 0; i < 16; ++i) {
    EXPECT_EQ(nameOf(skinner->getSkin(i)), kListOrder[i]);
    EXPECT_EQ(std::u16string(skinner->getSkin(i)->getClassName()), u"s_gui_drawer_skin_ThinWindow");
  }
  EXPECT_EQ(skinner->getCurrentSkin(), nullptr);
}

// Lookup ignores letter case but not length, so the prefix "Classic" and a trailing space both
// fail, and a null name is not found either. The 99 placed beforehand shows that the miss
// overwrote the index with -1.
TEST(Skinner, FindsNamesIgnoringCase) {
  SkinnerPtr skinner(Skinner::createSkinner());
  int32_t index = 99;
  EXPECT_TRUE(skinner->findSkin(u"classic lg", &index));
  EXPECT_EQ(index, 6);
  EXPECT_TRUE(skinner->findSkin(u"SKY BLUE", &index));
  EXPECT_EQ(index, 8);
  EXPECT_FALSE(skinner->findSkin(u"Classic", &index));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(skinner->findSkin(u"Classic LG ", &index));
  EXPECT_FALSE(skinner->findSkin(nullptr, &index));
}

// Listeners hear the skinner itself as source, with event type 0. The listener added and then
// removed between the two others hears nothing while both neighbours still hear, and reselecting
// the current skin, even in another letter case, sends nothing.
TEST(Skinner, SelectionTellsListenersOncePerChange) {
  SkinnerPtr skinner(Skinner::createSkinner());
  Recorder first, second, gone;
  skinner->addListener(&first);
  skinner->addListener(&gone);
  skinner->addListener(&second);
  skinner->removeListener(&gone);
  skinner->selectSkin(u"classic lg");
  EXPECT_EQ(nameOf(skinner->getCurrentSkin()), u"Classic LG");
  ASSERT_EQ(first.events.size(), 1u);
  EXPECT_EQ(first.events[0].source, skinner.get());
  EXPECT_EQ(first.events[0].type, 0);
  EXPECT_EQ(second.events.size(), 1u);
  EXPECT_TRUE(gone.events.empty());
  skinner->selectSkin(u"Classic LG");
  EXPECT_EQ(first.events.size(), 1u) << "the skin that is already current sends nothing";
  skinner->selectSkin(u"Pink");
  EXPECT_EQ(first.events.size(), 2u);
}

// With nothing current, an unknown name selects the first theme, White, and that counts as a
// change. Once a skin is current, an unknown name keeps it and sends nothing: the count is 1, then
// 2 after Indigo, and stays 2.
TEST(Skinner, AnUnknownNameKeepsTheCurrentSkinOrFallsBackToTheFirst) {
  SkinnerPtr skinner(Skinner::createSkinner());
  Recorder listener;
  skinner->addListener(&listener);
  skinner->selectSkin(u"Classic");
  EXPECT_EQ(nameOf(skinner->getCurrentSkin()), u"White") << "nothing current yet: the first of the list";
  EXPECT_EQ(listener.events.size(), 1u);
  skinner->selectSkin(u"Indigo");
  skinner->selectSkin(u"No Such Theme");
  EXPECT_EQ(nameOf(skinner->getCurrentSkin()), u"Indigo");
  EXPECT_EQ(listener.events.size(), 2u);
}

// makeTheme takes a theme number, not a list index: each number in the loop, including 0 and
// negatives, gives null, while 19 gives Classic LG, whose list index is 6.
TEST(Skinner, ThemeNumbersOutsideTheTableMakeNoSkin) {
  for (int32_t number : {5, 14, 15, 0, -1, 20, 100}) EXPECT_EQ(Skinner::makeTheme(number), nullptr) << number;
  SkinPtr classic(Skinner::makeTheme(19));
  EXPECT_EQ(nameOf(classic.get()), u"Classic LG");
}

// Reads back the Classic LG palette as the theme spreads it over the drawers: grey 116 for the
// window background and menu highlight text, 17 for the frame and normal button, 86 for disabled
// parts, and white for most text.
TEST(Skinner, ClassicLgColoursEveryDrawer) {
  SkinPtr skin(Skinner::makeTheme(19));
  // The cast must succeed because the frame colour getters used next belong to the thin window
  // drawer.
  auto* window = dynamic_cast<s::gui::drawer::window::win::Thin*>(skin->getWindowDrawer());
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->getBackgroundColour(), RGB(116, 116, 116));
  EXPECT_EQ(window->getFrameRed(), 17);
  auto* button = skin->getButtonDrawer();
  EXPECT_EQ(button->getNormalRed(), 17);
  EXPECT_EQ(button->getDisabledRed(), 86);
  EXPECT_EQ(button->getFaceRed(), 25);
  EXPECT_EQ(button->getCaptionNormalStyle()->getTextColour(), RGB(255, 255, 255));
  EXPECT_EQ(button->getCaptionDisabledStyle()->getTextColour(), RGB(86, 86, 86));
  EXPECT_EQ(button->getCheckedStyle()->getTextColour(), RGB(255, 255, 255));
  auto* text = skin->getTextDrawer();
  EXPECT_EQ(text->getStyle1()->getTextColour(), RGB(255, 255, 255));
  EXPECT_EQ(text->getStyle1()->getColour2(), RGB(116, 116, 116));
  EXPECT_EQ(text->getStyle1()->getColour3(), RGB(51, 51, 51));
  EXPECT_EQ(text->getStyle2()->getTextColour(), RGB(86, 86, 86));
  EXPECT_EQ(text->getStyle3()->getTextColour(), RGB(255, 255, 255));
  EXPECT_EQ(text->getStyle4()->getTextColour(), RGB(17, 17, 17));
  EXPECT_EQ(skin->getStatusBarDrawer()->getHeight(), 13);
  EXPECT_EQ(skin->getScrollBarDrawer()->getWidth(), 15);
  // Drawers whose colours are not checked here only have to exist; holding them as untyped
  // pointers lets one loop check all ten.
  const void* drawers[] = {skin->getCheckBoxDrawer(),   skin->getRadioButtonDrawer(), skin->getSliderDrawer(),
                           skin->getCounterDrawer(),    skin->getListHeaderDrawer(),  skin->getListBoxDrawer(),
                           skin->getMenuDrawer(),       skin->getComboDrawer(),       skin->getGroupBoxDrawer(),
                           skin->getTabBoxDrawer()};
  for (const void* drawer : drawers) EXPECT_NE(drawer, nullptr);
  EXPECT_EQ(skin->getMenuDrawer()->getItemStyle()->getTextColour(), RGB(255, 255, 255));
  EXPECT_EQ(skin->getMenuDrawer()->getHighlightStyle()->getTextColour(), RGB(116, 116, 116));
}

// Themes 1 and 16, and 17 and 18, are compared in pairs. The second of each pair shows text of 221
// grey where the first shows white, both in the text style and the button caption. Background,
// button face and disabled text stay equal.
TEST(Skinner, TheSecondBlackThemesDifferOnlyInTheSixthColour) {
  struct Pair {
    int32_t plain, second;
  } pairs[] = {{1, 16}, {17, 18}};
  for (const Pair& p : pairs) {
    SkinPtr plain(Skinner::makeTheme(p.plain)), second(Skinner::makeTheme(p.second));
    EXPECT_EQ(plain->getTextDrawer()->getStyle1()->getTextColour(), RGB(255, 255, 255));
    EXPECT_EQ(second->getTextDrawer()->getStyle1()->getTextColour(), RGB(221, 221, 221));
    EXPECT_EQ(plain->getButtonDrawer()->getCaptionNormalStyle()->getTextColour(), RGB(255, 255, 255));
    EXPECT_EQ(second->getButtonDrawer()->getCaptionNormalStyle()->getTextColour(), RGB(221, 221, 221));
    EXPECT_EQ(plain->getWindowDrawer()->getBackgroundColour(), second->getWindowDrawer()->getBackgroundColour());
    EXPECT_EQ(plain->getButtonDrawer()->getFaceRed(), second->getButtonDrawer()->getFaceRed());
    EXPECT_EQ(plain->getTextDrawer()->getStyle2()->getTextColour(),
              second->getTextDrawer()->getStyle2()->getTextColour());
  }
}

// Replacing a drawer hands the old one back to its pool. With before free drawers, acquire takes
// one and the release returns one, so the count is back at before. If the pool was empty, acquire
// makes a new drawer and the release leaves 1 free, that is before + 1.
TEST(Skinner, SkinsGiveTheirDrawersBack) {
  SkinPtr skin(Skinner::makeTheme(3));
  auto* pool = s::gui::drawer::statusbar::win::Thin::pool();
  uint32_t before = pool->freeCount();
  skin->setStatusBarDrawer(s::gui::drawer::statusbar::win::Thin::acquire());
  EXPECT_EQ(pool->freeCount(), before + (before ? 0u : 1u)) << "the replaced drawer went back to its pool";
  // reset empties the skin: its drawers become null and its name the empty string.
  skin->reset();
  EXPECT_EQ(skin->getStatusBarDrawer(), nullptr);
  EXPECT_EQ(skin->getWindowDrawer(), nullptr);
  EXPECT_EQ(nameOf(skin.get()), u"");
}

// The single event comes from selecting Green. The notifySkinChange after reset reaches nobody,
// because reset forgot the listener along with the skins, the current skin and the family name,
// which becomes Basic.
TEST(Skinner, ResetForgetsSkinsAndListeners) {
  SkinnerPtr skinner(Skinner::createSkinner());
  Recorder listener;
  skinner->addListener(&listener);
  skinner->selectSkin(u"Green");
  skinner->reset();
  EXPECT_EQ(skinner->getSkinCount(), 0u);
  EXPECT_EQ(skinner->getCurrentSkin(), nullptr);
  EXPECT_EQ(std::u16string(skinner->getFamilyName()), u"Basic");
  skinner->notifySkinChange();
  EXPECT_EQ(listener.events.size(), 1u);
}

// Each theme is selected in list order, then its window frame and five buttons are painted onto a
// 126 by 62 canvas and compared with a stored picture.
TEST(Skinner, EachThemesFrameAndButtonsLookRight) {
  SkinnerPtr skinner(Skinner::createSkinner());
  for (const char16_t* theme : kListOrder) {
    skinner->selectSkin(theme);
    ISkin* skin = skinner->getCurrentSkin();
    ASSERT_EQ(nameOf(skin), theme);
    s::gui::drawer::IButton* button = skin->getButtonDrawer();
    // Unsmoothed text keeps glyph edges free of blended colours, so the picture holds only the
    // theme's own colours.
    auto sharp = [] {
      s::gui::win::Font* font = s::gui::win::Font::acquire();
      font->setSmooth(false);
      font->setSizeCode(-2);
      return font;
    };
    s::gui::win::Font *normal = sharp(), *disabled = sharp(), *checked = sharp();
    // The button's theme styles are given to the three new fonts before painting, which is why the
    // fonts are made afresh for each theme and released at the end of the loop.
    button->styleFonts(normal, disabled);
    button->styleCheckedFont(checked);
    DrawerCanvas canvas(126, 62);
    skin->getWindowDrawer()->paint(canvas.dc, 0, 0, 126, 62);
    button->paint(canvas.dc, 8, 8, 58, 26, 0, u"OK", true, normal, true, false, 0);
    button->paint(canvas.dc, 64, 8, 114, 26, 0, u"On", true, checked, true, true, 0);
    button->paint(canvas.dc, 8, 34, 58, 52, 1, u"Hot", true, normal, true, false, 0);
    button->paint(canvas.dc, 64, 34, 84, 52, 0, u"Off", true, disabled, false, false, 0);
    button->paint(canvas.dc, 90, 36, 110, 50, 0, u"#X", false, normal, true, false, 0);
    std::string file;
    // Spaces become hyphens and every other character gets bit 0x20 set, which lowers ASCII
    // capitals, so "Classic LG" gives theme-classic-lg.png and "Black II" gives
    // theme-black-ii.png.
    for (const char16_t* c = theme; *c; ++c) file += *c == u' ' ? '-' : static_cast<char>(*c | 0x20);
    canvas.expectLooksLike("theme-" + file + ".png");
    normal->release();
    disabled->release();
    checked->release();
  }
}
