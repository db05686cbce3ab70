// Menus on the headless display: popups with their items, separators, check and radio marks that
// survive a language change, and the menu bar driven by injected mouse and keys: opening a popup
// below its entry, switching popups while the mouse moves along the bar, the click that closes an
// open popup without opening it again, plain entries that report on release, commands chosen in a
// popup, and the last entry kept at the right edge.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/thread/EasyPooler.h"
#include "gui/menuitem/MenuItem.h"
#include "gui/win/MenuEx.h"
#include "gui/win/PopupMenu.h"
#include "lib/gui/win/ControlsFixture.h"

namespace {

using s::gui::menuitem::makeMenuItem;
using s::gui::menuitem::makeSeparator;
using s::gui::menuitem::makeTextItem;
using s::gui::menuitem::MenuItem;
using s::gui::win::MenuEx;
using s::gui::win::PopupMenu;

std::u16string entryText(HMENU menu, UINT position) {
  // The buffer is zeroed, so a failed read returns an empty string. At most 63 characters are
  // kept.
  char16_t text[64] = {};
  GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
  return text;
}

bool checkedAt(HMENU menu, UINT position) { return GetMenuState(menu, position, MF_BYPOSITION) & MF_CHECKED; }

class MenuTest : public guitest::ControlsTest {
 protected:
  // The bar of the main window: View (two check items), Language (two packs, a separator, one more),
  // About (one item), and a plain entry "Help" with command 77.
  void buildBar() {
    // Bar entries by index: 0 View, 1 Language, 2 About, 3 Help.
    s::lang::Localizer* l = useLocalizer();
    view = s::gui::win::makePopupMenu(2, l);
    // Text number 3 with command 100, starting checked; the next item is text 4 with command 120.
    view->add(makeMenuItem(3, l, 100, true));
    view->add(makeMenuItem(4, l, 120, false));
    language = s::gui::win::makePopupMenu(5, l);
    language->add(makeTextItem(u"English", 0, false));
    language->add(makeTextItem(u"\u05e2\u05d1\u05e8\u05d9\u05ea", 1, false));
    // The separator sits at position 2, so "Translate?" is at position 3 of the native menu.
    language->add(makeSeparator());
    language->add(makeTextItem(u"Translate?", 2, false));
    language->checkRadioItem(0);
    about = s::gui::win::makePopupMenu(6, l);
    about->add(makeTextItem(u"Version Information", 10000, false));
    bar = s::gui::win::makeMenuBar(100);
    bar->addPopup(view);
    bar->addPopup(language);
    bar->addPopup(about);
    bar->addItem(makeTextItem(u"Help", 77, false));
    // Every command test below reads the events recorded here.
    bar->addCommandListener(&commands);
    window->add(bar);
    show();
  }
  // The middle of an entry on the screen.
  POINT entryPoint(int32_t index) {
    // Columns are scanned for the first x inside the entry, then extended right while still inside
    // it, and the midpoint is returned. If nothing is found the test fails and (0, 0) is returned.
    for (int x = 0; x < bar->getWidth(); ++x) {
      POINT p = at(bar, x, bar->getHeight() / 2);
      if (bar->entryAt(p.x, p.y) == index) {
        int right = x;
        while (right < bar->getWidth() && bar->entryAt(at(bar, right, 1).x, p.y) == index) ++right;
        return at(bar, (x + right) / 2, bar->getHeight() / 2);
      }
    }
    ADD_FAILURE() << "no entry " << index;
    return POINT{0, 0};
  }
  // The open popup's window, or null.
  static HWND openPopup() {
    // The first visible window of the popup-menu class counts as the open popup.
    auto found = uisupport::visibleWindowsOfClass(POPUPMENU_CLASSW);
    return found.empty() ? nullptr : found.front();
  }
  static bool waitForPopupAt(LONG left) {
    // Waits until the open popup's left edge is at the given screen x.
    return uisupport::waitFor([&] {
      HWND popup = openPopup();
      RECT r;
      return popup && GetWindowRect(popup, &r) && r.left == left;
    });
  }

  PopupMenu* view = nullptr;
  PopupMenu* language = nullptr;
  PopupMenu* about = nullptr;
  MenuEx* bar = nullptr;
  guitest::Recorder commands;
};

TEST_F(MenuTest, TheBarMeasuresItsCaptionsAndFillsItsParentsWidth) {
  buildBar();
  EXPECT_EQ(bar->getEntryCount(), 4u);
  EXPECT_EQ(std::u16string(bar->getCaption(0)), u"View");
  EXPECT_EQ(bar->getMinWidth(), 0);
  EXPECT_EQ(bar->getWidth(), window->getClientWidth());
  EXPECT_GT(bar->getHeight(), 6);
  for (int32_t i = 0; i < 4; ++i) EXPECT_GE(entryPoint(i).x, 0);
}

TEST_F(MenuTest, MovingAlongTheBarSwitchesTheOpenPopup) {
  buildBar();
  guitest::Recorder opened;
  bar->addOpenListener(&opened);
  POINT v = entryPoint(0), l = entryPoint(1), a = entryPoint(2);
  RECT barRect;
  GetWindowRect(bar->m_hWnd, &barRect);
  click(v);
  ASSERT_TRUE(uisupport::waitFor([&] { return openPopup() != nullptr; }));
  RECT popupRect;
  GetWindowRect(openPopup(), &popupRect);
  // The popup opens just below the bar.
  EXPECT_EQ(popupRect.top, barRect.bottom);
  // Along the bar without a click: Language, then About, each opening below its entry.
  move(l);
  // Each switch to another entry fires one more open event: two after moving to Language, three
  // after About.
  ASSERT_TRUE(uisupport::waitFor([&] { return bar->getHighlighted() == 1 && opened.heard.size() == 2; }));
  move(a);
  ASSERT_TRUE(uisupport::waitFor([&] { return bar->getHighlighted() == 2 && opened.heard.size() == 3; }));
  ASSERT_TRUE(uisupport::waitFor([&] { return openPopup() != nullptr; }));
  GetWindowRect(openPopup(), &popupRect);
  EXPECT_GT(popupRect.left, v.x);
  // Only one popup window is open at a time.
  EXPECT_EQ(uisupport::visibleWindowsOfClass(POPUPMENU_CLASSW).size(), 1u);
  display->injectKey(VK_ESCAPE, true);
  display->injectKey(VK_ESCAPE, false);
  ASSERT_TRUE(uisupport::waitFor([&] { return !bar->isPopupOpen(); }));
  // Closing with Escape chooses nothing.
  EXPECT_TRUE(commands.heard.empty());
}

TEST_F(MenuTest, ArrowKeysInAnOpenPopupMoveToTheNeighbouringEntrysPopup) {
  buildBar();
  // View gets a submenu as its last item: Keep on Top, Easy Drag, More > Deep.
  PopupMenu* more = PopupMenu::acquire();
  more->setTitle(u"More");
  more->add(makeTextItem(u"Deep", 300, false));
  view->addSubmenu(more);
  guitest::Recorder opened;
  bar->addOpenListener(&opened);
  auto press = [&](UINT key) {
    display->injectKey(key, true);
    display->injectKey(key, false);
  };
  // Each step: the keys, then the entry whose popup is open and how many popup windows show.
  struct Step {
    const char* name;
    std::vector<UINT> keys;
    int32_t entry;
    size_t windows;
  } steps[] = {
      {"right with nothing selected", {VK_RIGHT}, 1, 1},
      {"right again", {VK_RIGHT}, 2, 1},
      {"right wraps round past the plain entry", {VK_RIGHT}, 0, 1},
      {"left wraps round past the plain entry", {VK_LEFT}, 2, 1},
      {"left", {VK_LEFT}, 1, 1},
      {"left", {VK_LEFT}, 0, 1},
      {"right on a submenu opens it", {VK_UP, VK_RIGHT}, 0, 2},
      {"left in the submenu closes only the submenu", {VK_LEFT}, 0, 1},
      {"right on an item of the submenu goes on along the bar", {VK_RIGHT, VK_RIGHT}, 1, 1},
  };
  // View's popup is open before the first step.
  click(entryPoint(0));
  ASSERT_TRUE(uisupport::waitFor([&] { return openPopup() != nullptr; }));
  size_t opens = opened.heard.size();
  for (const Step& step : steps) {
    // switched is taken before the keys are pressed. The open count has to grow by exactly one
    // when the entry changes and stay put otherwise.
    bool switched = step.entry != bar->getHighlighted();
    // Wrapping round skips Help at index 3 because it has no popup. VK_UP reaches View's last
    // item, the More submenu.
    for (UINT key : step.keys) press(key);
    EXPECT_TRUE(uisupport::waitFor([&] {
      return bar->getHighlighted() == step.entry && opened.heard.size() == opens + (switched ? 1 : 0) &&
             uisupport::visibleWindowsOfClass(POPUPMENU_CLASSW).size() == step.windows;
    })) << step.name;
    opens = opened.heard.size();
    // The popup shown is the entry's, below it.
    RECT r;
    // The last visible popup is the innermost one. Its left edge must be at or left of the entry's
    // middle, and within 60 pixels of it.
    HWND popup = uisupport::visibleWindowsOfClass(POPUPMENU_CLASSW).back();
    GetWindowRect(popup, &r);
    POINT entry = entryPoint(step.entry);
    EXPECT_LE(r.left, entry.x) << step.name;
    EXPECT_GT(r.left + 60, entry.x) << step.name;
  }
  // The cursor resting on View's entry does not pull the menu back there.
  settle();
  // The cursor still rests where the first click left it, on View, yet Language stays highlighted.
  EXPECT_EQ(bar->getHighlighted(), 1);
  EXPECT_TRUE(bar->isPopupOpen());
  press(VK_ESCAPE);
  ASSERT_TRUE(uisupport::waitFor([&] { return !bar->isPopupOpen(); }));
  EXPECT_TRUE(commands.heard.empty());
}

TEST_F(MenuTest, ClickingTheEntryOfTheOpenPopupClosesItForGood) {
  buildBar();
  POINT v = entryPoint(0);
  click(v);
  ASSERT_TRUE(uisupport::waitFor([&] { return openPopup() != nullptr; }));
  click(v);
  // The second click on the same entry closes the popup, and the check after settle shows it does
  // not open again.
  ASSERT_TRUE(uisupport::waitFor([&] { return !bar->isPopupOpen() && openPopup() == nullptr; }));
  settle();
  EXPECT_EQ(openPopup(), nullptr);
  EXPECT_FALSE(bar->isPopupOpen());
}

TEST_F(MenuTest, APlainEntryReportsOnReleaseOverItOnly) {
  buildBar();
  POINT help = entryPoint(3);
  struct Case {
    POINT release;
    size_t reports;
  };
  // A release 80 pixels below Help reports nothing; a release over it reports once.
  for (const Case& c : {Case{POINT{help.x, help.y + 80}, 0}, Case{help, 1}}) {
    move(help);
    down(help);
    move(c.release);
    up(c.release);
    settle();
    EXPECT_EQ(commands.heard.size(), c.reports);
  }
  EXPECT_EQ(bar->getSelectedCommand(), 77);
  // The event comes from the bar itself.
  EXPECT_EQ(commands.heard[0].first, static_cast<s::base::IObject*>(bar));
}

TEST_F(MenuTest, ACommandChosenInAPopupReachesTheBarsListeners) {
  buildBar();
  click(entryPoint(2));
  ASSERT_TRUE(uisupport::waitFor([&] { return openPopup() != nullptr; }));
  // Down selects About's only item and Return chooses command 10000.
  for (UINT key : {VK_DOWN, VK_RETURN}) {
    display->injectKey(key, true);
    display->injectKey(key, false);
  }
  ASSERT_TRUE(uisupport::waitFor([&] { return commands.heard.size() == 1; }));
  EXPECT_EQ(bar->getSelectedCommand(), 10000);
  EXPECT_FALSE(bar->isPopupOpen());
}

TEST_F(MenuTest, KeysMoveAlongTheBarAndChoosePlainEntries) {
  buildBar();
  // Posted messages are handled in order. Left with nothing highlighted goes to the last entry, 3,
  // and Right from there wraps to 0.
  PostMessageW(bar->m_hWnd, WM_KEYDOWN, VK_LEFT, 0);
  ASSERT_TRUE(uisupport::waitFor([&] { return bar->getHighlighted() == 3; }));
  PostMessageW(bar->m_hWnd, WM_KEYDOWN, VK_RIGHT, 0);
  ASSERT_TRUE(uisupport::waitFor([&] { return bar->getHighlighted() == 0; }));
  PostMessageW(bar->m_hWnd, WM_KEYDOWN, VK_LEFT, 0);
  // Left goes back to Help and Return chooses its command, 77.
  PostMessageW(bar->m_hWnd, WM_KEYDOWN, VK_RETURN, 0);
  ASSERT_TRUE(uisupport::waitFor([&] { return commands.heard.size() == 1; }));
  EXPECT_EQ(bar->getSelectedCommand(), 77);
}

TEST_F(MenuTest, MarksAndTextsAfterALanguageChange) {
  buildBar();
  guitest::Recorder captions;
  bar->addCaptionListener(&captions);
  view->setChecked(120, true);
  language->checkRadioItem(1);
  localizer->selectByIndex(1);
  // A language change reports the captions once.
  EXPECT_EQ(captions.heard.size(), 1u);
  EXPECT_EQ(std::u16string(bar->getCaption(0)), u"\u05ea\u05e6\u05d5\u05d2\u05d4");
  // Help was given as literal text, so it stays the same in every language.
  EXPECT_EQ(std::u16string(bar->getCaption(3)), u"Help");
  HMENU v = view->getMenuHandle(), l = language->getMenuHandle();
  struct Case {
    HMENU menu;
    UINT position;
    const char16_t* text;
    bool checked;
  };
  const Case cases[] = {
      {v, 0, u"\u05ea\u05de\u05d9\u05d3 \u05dc\u05de\u05e2\u05dc\u05d4", true},
      {v, 1, u"\u05d2\u05e8\u05d9\u05e8\u05d4 \u05e7\u05dc\u05d4", true},
      {l, 0, u"English", false},
      {l, 1, u"\u05e2\u05d1\u05e8\u05d9\u05ea", true},
      {l, 3, u"Translate?", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(entryText(c.menu, c.position), c.text) << c.position;
    EXPECT_EQ(checkedAt(c.menu, c.position), c.checked) << c.position;
  }
  EXPECT_TRUE(language->itemAt(1)->isRadioChecked());
  EXPECT_TRUE(view->isChecked(100));
  // The bar finds command 120 through its popups.
  EXPECT_TRUE(bar->isChecked(120));
}

TEST_F(MenuTest, RadioMarksByPositionRangeCommandAndData) {
  PopupMenu* popup = PopupMenu::acquire();
  for (int32_t i = 0; i < 4; ++i) {
    MenuItem* item = makeTextItem(u"Item", 50 + i, false);
    item->setData(i * 10);
    popup->add(item);
  }
  auto marked = [&] {
    std::vector<int> out;
    for (uint32_t i = 0; i < 4; ++i) {
      // Each item's own mark is checked against the native menu state.
      EXPECT_EQ(popup->itemAt(i)->isRadioChecked(), checkedAt(popup->getMenuHandle(), i)) << i;
      if (popup->itemAt(i)->isRadioChecked()) out.push_back(static_cast<int>(i));
    }
    return out;
  };
  popup->checkRadioItem(2);
  EXPECT_EQ(marked(), std::vector<int>{2});
  // Command 51 is the item at index 1, and data 30 is the item at index 3.
  popup->checkRadioByCommand(51);
  EXPECT_EQ(marked(), std::vector<int>{1});
  popup->checkRadioByData(30);
  EXPECT_EQ(marked(), std::vector<int>{3});
  // A range leaves the marks outside it alone.
  popup->checkRadioRange(1, 0, 2);
  EXPECT_EQ(marked(), (std::vector<int>{1, 3}));
  // -1 clears every mark.
  popup->checkRadioItem(-1);
  EXPECT_EQ(marked(), std::vector<int>{});
  popup->release();
}

TEST_F(MenuTest, ItemsSeparatorsLookUpsAndRemoval) {
  PopupMenu* popup = PopupMenu::acquire();
  popup->add(makeTextItem(u"One", 1, false));
  popup->add(makeTextItem(u"Two", 2, true));
  // Inserting at 0 moves One to position 1 and Two to position 2.
  popup->insert(0, makeSeparator());
  HMENU menu = popup->getMenuHandle();
  EXPECT_TRUE(GetMenuState(menu, 0, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(entryText(menu, 1), u"One");
  uint32_t index = 99;
  EXPECT_TRUE(popup->indexOfCommand(2, &index));
  EXPECT_EQ(index, 2u);
  EXPECT_FALSE(popup->indexOfCommand(3, &index));
  EXPECT_EQ(popup->findItem(3), nullptr);
  EXPECT_FALSE(popup->setChecked(3, true));
  EXPECT_FALSE(popup->setItemText(3, u"x"));
  EXPECT_TRUE(popup->setItemText(1, u"Uno"));
  EXPECT_EQ(entryText(menu, 1), u"Uno");
  PopupMenu* sub = PopupMenu::acquire();
  sub->setTitle(u"More");
  sub->add(makeTextItem(u"Deep", 9, false));
  popup->addSubmenu(sub);
  EXPECT_TRUE(popup->containsCommand(9));
  // The submenu makes the fourth entry, at position 3.
  EXPECT_EQ(popup->getItemCount(), 4u);
  EXPECT_TRUE(popup->setItemEnabled(9, false));
  // setItemEnabled reaches command 9 inside the submenu.
  EXPECT_TRUE(GetMenuState(sub->getMenuHandle(), 9, MF_BYCOMMAND) & MF_GRAYED);
  EXPECT_TRUE(popup->setSubmenuEnabled(sub, false));
  EXPECT_TRUE(GetMenuState(menu, 3, MF_BYPOSITION) & MF_GRAYED);
  popup->removeByCommand(1);
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  // The pool count is taken before release and compared after it.
  uint32_t items = MenuItem::pool()->freeCount();
  popup->release();
  EXPECT_EQ(MenuItem::pool()->freeCount(), items + 3);
}

TEST_F(MenuTest, TheLastEntryAtTheRightAnswersAtTheRightEdge) {
  buildBar();
  bar->setLastEntryAtRight(true);
  for (int width : {320, 500}) {
    window->setSize(width, 240);
    int32_t right = bar->getWidth();
    // Entry 3 answers 2 pixels from the right edge, and 80 pixels in nothing does, at both widths.
    EXPECT_EQ(bar->entryAt(at(bar, right - 2, 2).x, at(bar, 0, 2).y), 3) << width;
    EXPECT_EQ(bar->entryAt(at(bar, right - 80, 2).x, at(bar, 0, 2).y), -1) << width;
  }
}

}  // namespace
