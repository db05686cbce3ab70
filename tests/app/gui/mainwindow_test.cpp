// The main window's composition on the headless display: the Language menu built from the packs, the
// View menu from the saved options, the texts that follow a language change and those that do not,
// and the button column when the window grows.
#include <win/user.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "MainWindowFixture.h"
#include "gui/win/Box.h"
#include "gui/win/Button.h"
#include "gui/win/Label.h"
#include "gui/win/MenuEx.h"
#include "gui/win/PopupMenu.h"
#include "gui/win/StatusBar.h"
#include "lang/LangPack.h"
#include "support/GoldenPng.h"

namespace {

using testing_mainwindow::Dialog;
using testing_mainwindow::MainWindowTest;

// Three packs in the order English, German, French, which become pack indices 0, 1 and 2, each
// with the same two entries.
constexpr const char16_t* kThreePacks =
    u"<lang><languages>"
    u"<entry tagName=\"eng\" engName=\"English\" trueName=\"English\"/>"
    u"<entry tagName=\"ger\" engName=\"German\" trueName=\"Deutsch\"/>"
    u"<entry tagName=\"fre\" engName=\"French\" trueName=\"Fran\u00e7ais\"/>"
    u"</languages><entries>"
    u"<entry id=\"300000\"><eng>Tarn Vesper</eng><ger>Tarn Vesper</ger><fre>Tarn Vesper</fre></entry>"
    u"<entry id=\"500000\"><eng>Vesper</eng><ger>Vesper</ger><fre>Vesper</fre></entry>"
    u"</entries></lang>";

// Reads the check mark of the item at a position rather than by command ID.
bool checkedAt(HMENU menu, UINT position) { return GetMenuState(menu, position, MF_BYPOSITION) & MF_CHECKED; }

TEST_F(MainWindowTest, ThreePacksGiveFourLanguageItemsAndASeparatorWithTheFirstMarked) {
  // Loaded and the first pack selected before building, so the menu is composed from these packs
  // with English current.
  application->getLocalizer()->loadFromText(kThreePacks);
  application->getLocalizer()->selectByIndex(0);
  build();
  HMENU menu = controller->languageMenu->getMenuHandle();
  // With n packs the menu holds n pack items with IDs 0 to n-1 in pack order, a separator and a
  // last item with ID n: here 3 + 1 + 1 = 5 items.
  ASSERT_EQ(GetMenuItemCount(menu), 5);
  EXPECT_EQ(GetMenuItemID(menu, 1), 1u);
  EXPECT_TRUE(GetMenuState(menu, 3, MF_BYPOSITION) & MF_SEPARATOR);
  EXPECT_EQ(GetMenuItemID(menu, 4), 3u);
  char16_t name[32] = {};
  GetMenuStringW(menu, 1, name, 32, MF_BYPOSITION);
  // Items show each pack's trueName, not its engName.
  EXPECT_EQ(std::u16string(name), u"Deutsch");
  EXPECT_TRUE(checkedAt(menu, 0));
  EXPECT_FALSE(checkedAt(menu, 1));
}

TEST_F(MainWindowTest, WithoutPacksThereIsNoCurrentPackAndNothingIsMarked) {
  application->getLocalizer()->loadFromText(u"<lang><languages/><entries/></lang>");
  build();
  HMENU menu = controller->languageMenu->getMenuHandle();
  // Zero packs leave only the separator and the last item, whose ID is then 0.
  ASSERT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_EQ(GetMenuItemID(menu, 1), 0u);
  EXPECT_FALSE(checkedAt(menu, 0));
  EXPECT_FALSE(checkedAt(menu, 1));
}

TEST_F(MainWindowTest, TheWindowCarriesTheProductTitleAndTheFiveButtonsInEnglish) {
  build();
  // The title is the localizer's entry 500000 rather than a literal.
  EXPECT_EQ(text(controller->window->m_hWnd), std::u16string(application->getLocalizer()->text(500000)));
  // The captions are compared as English literals, so English must be current when the window is
  // built.
  EXPECT_EQ(text(controller->standByButton->m_hWnd), u"Stand By");
  EXPECT_EQ(text(controller->hibernateButton->m_hWnd), u"Hibernate");
  EXPECT_EQ(text(controller->logOffButton->m_hWnd), u"Log Off");
  EXPECT_EQ(text(controller->rebootButton->m_hWnd), u"Reboot");
  EXPECT_EQ(text(controller->shutDownButton->m_hWnd), u"Shutdown");
  // First start: the record's 230 x 230, Easy Drag on, Keep on Top off, the wheel click closes.
  EXPECT_EQ(controller->window->getWidth(), 230);
  EXPECT_EQ(controller->window->getHeight(), 230);
  EXPECT_TRUE(controller->menuBar->isChecked(Dialog::kEasyDrag));
  EXPECT_FALSE(controller->menuBar->isChecked(Dialog::kKeepOnTop));
  EXPECT_TRUE(controller->menuBar->isChecked(Dialog::kCloseByWheelClick));
}

TEST_F(MainWindowTest, ASavedKeepOnTopIsCheckedAndTopmostFromTheStart) {
  // Saved before building, so the window must be topmost from its first showing.
  application->getSettings()->setBool(u"MainWindow\\View", u"KeepOnTop", true);
  build();
  EXPECT_TRUE(controller->menuBar->isChecked(Dialog::kKeepOnTop));
  EXPECT_TRUE(controller->window->isKeepOnTop());
  EXPECT_TRUE(GetWindowLongW(controller->window->m_hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST_F(MainWindowTest, ALanguageChangeRenamesMenusItemsAndButtonsButNotTheTwoLiterals) {
  build();
  s::lang::Localizer* localizer = application->getLocalizer();
  uint32_t german = 0;
  while (german < localizer->packCount() && localizer->packAt(german) != localizer->findByEngName(u"German")) ++german;
  ASSERT_LT(german, localizer->packCount());
  // Pack items carry their pack index as command ID, so choosing the index selects that pack.
  choose(static_cast<int32_t>(german));
  const std::u16string standBy(localizer->text(1001000));
  // Guards against a German text equal to the English one, which would let the wait pass without
  // any change.
  EXPECT_NE(standBy, u"Stand By");
  // The new captions may land after the choice returns, hence the wait.
  EXPECT_TRUE(uisupport::waitFor([&] { return text(controller->standByButton->m_hWnd) == standBy; }));
  EXPECT_EQ(text(controller->shutDownButton->m_hWnd), std::u16string(localizer->text(1005000)));
  EXPECT_EQ(std::u16string(controller->languageMenu->getTitle()), std::u16string(localizer->text(700000)));
  char16_t item[64] = {};
  // The status text and the link keep their literal texts after the change.
  EXPECT_EQ(std::u16string(controller->statusText->getText()), u"Ready");
  EXPECT_EQ(std::u16string(controller->siteLink->getText()), u"tarn");
  // Position packCount + 1 is the last item, after the pack items and the separator.
  GetMenuStringW(controller->languageMenu->getMenuHandle(), localizer->packCount() + 1, item, 64, MF_BYPOSITION);
  EXPECT_EQ(std::u16string(item), std::u16string(localizer->text(700001)));
  // The mark follows, and the choice is the one the next start selects.
  EXPECT_TRUE(checkedAt(controller->languageMenu->getMenuHandle(), german));
  EXPECT_FALSE(checkedAt(controller->languageMenu->getMenuHandle(), 0));
  // The saved value is the pack's engName.
  EXPECT_EQ(stored("Language"), "German");
}

TEST_F(MainWindowTest, TheCurrentLanguageChosenAgainChangesNothingButIsSaved) {
  build();
  // Nothing is saved before a language is chosen.
  EXPECT_EQ(stored("Language"), "<missing>");
  // Index 0 is English here, already current, yet choosing it still saves the name.
  choose(0);
  EXPECT_EQ(text(controller->standByButton->m_hWnd), u"Stand By");
  EXPECT_EQ(stored("Language"), "English");
  EXPECT_TRUE(checkedAt(controller->languageMenu->getMenuHandle(), 0));
}

TEST_F(MainWindowTest, EnlargingKeepsTwoButtonsAtTheTopAndThreeAtTheBottomFullWidthLessSixteen) {
  build();
  s::gui::win::Window* window = controller->window;
  s::gui::win::Box* box = controller->buttonBox;
  for (int32_t height : {420, 560}) {
    window->setSize(360, height);
    // Waits until the resize has taken effect; a box wider than 300 shows it grew past the
    // 230-wide start.
    ASSERT_TRUE(uisupport::waitFor([&] { return box->getWidth() > 300 && window->getHeight() == height; }));
    // An explicit layout so the positions read below match the new size.
    window->layout();
    const int32_t boxTop = box->getScreenY();
    const int32_t boxBottom = boxTop + box->getHeight();
    auto bottomOf = [](s::gui::win::Button* b) { return b->getScreenY() + b->getHeight(); };
    // Stand By sits 10 below the box top, and each button follows the one above it with a gap of
    // 2.
    EXPECT_EQ(controller->standByButton->getScreenY() - boxTop, 10);
    EXPECT_EQ(controller->hibernateButton->getScreenY(), bottomOf(controller->standByButton) + 2);
    EXPECT_EQ(controller->rebootButton->getScreenY(), bottomOf(controller->logOffButton) + 2);
    EXPECT_EQ(controller->shutDownButton->getScreenY(), bottomOf(controller->rebootButton) + 2);
    // The gap box starts out empty, so the column counts one gap fewer when it shares out the height:
    // the bottom group ends one gap inside the bottom inset, whatever the height.
    EXPECT_EQ(boxBottom - bottomOf(controller->shutDownButton), 10 - 2);
    // The space between the two groups grows with the height: more than 120 at 420, more than 260
    // at 560.
    EXPECT_GT(controller->logOffButton->getScreenY() - bottomOf(controller->hibernateButton), height - 300);
    for (s::gui::win::Button* b : {controller->standByButton, controller->hibernateButton, controller->logOffButton,
                                   controller->rebootButton, controller->shutDownButton}) {
      // Every button is 16 narrower than the box and starts 8 in, leaving 8 on each side.
      EXPECT_EQ(b->getWidth(), box->getWidth() - 16);
      EXPECT_EQ(b->getScreenX() - box->getScreenX(), 8);
    }
  }
}

TEST_F(MainWindowTest, TheStatusTextStandsLeftAndTheLinkRight) {
  build();
  s::gui::IComponent* bar = controller->statusBar;
  EXPECT_LT(controller->statusText->getScreenX(), controller->siteLink->getScreenX());
  // The link stands in the right half of the bar.
  EXPECT_GT(controller->siteLink->getScreenX(), bar->getScreenX() + bar->getWidth() / 2);
  // The bar lies below the last button.
  EXPECT_GT(controller->statusBar->getScreenY(), controller->shutDownButton->getScreenY());
}

}  // namespace

namespace {

using testing_mainwindow::Dialog;
using testing_mainwindow::MainWindowTest;

// Pictures of the window in English and in a right-to-left language, kept in the build folder for
// anyone to look at.
TEST_F(MainWindowTest, PicturesInEnglishAndArabicAreWrittenBesideTheBuild) {
  build();
  s::lang::Localizer* localizer = application->getLocalizer();
  // The folder comes from the build as VESPER_ARTEFACT_DIR and is created if absent.
  const std::string folder = std::string(VESPER_ARTEFACT_DIR);
  std::filesystem::create_directories(folder);
  struct Picture {
    const char16_t* language;
    const char* name;
  } pictures[] = {{u"English", "main-window-english.png"}, {u"Arabic", "main-window-arabic.png"}};
  for (const Picture& p : pictures) {
    uint32_t index = 0;
    while (index < localizer->packCount() && localizer->packAt(index) != localizer->findByEngName(p.language)) ++index;
    ASSERT_LT(index, localizer->packCount());
    choose(static_cast<int32_t>(index));
    const std::u16string shutdown(localizer->text(1005000));
    // The Shutdown caption changing shows the language change has reached the buttons before the
    // picture is taken.
    ASSERT_TRUE(uisupport::waitFor([&] { return text(controller->shutDownButton->m_hWnd) == shutdown; }));
    // Repaints the window and all its children at once; the pause that follows gives the display
    // time to show the drawing before it is read.
    RedrawWindow(controller->window->m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The display finds the window's state by its handle's value.
    auto state = display->window(reinterpret_cast<uintptr_t>(controller->window->m_hWnd));
    ASSERT_TRUE(state);
    EXPECT_TRUE(testsupport::writePng(folder + "/" + p.name, state->width, state->height, state->pixels));
  }
}

}  // namespace
