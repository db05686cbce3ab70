/*
 * Tests the window record that ties a window name to the application's settings. Binding writes
 * identification keys under the name, and setBounds and setSize store values under "<name>\View".
 * The middle-click action is read from a stored string, and a record given its own skin manager
 * keeps its skin under its own name. The fixture's mainWindow releases any earlier record before
 * acquiring and binding a new one, so each call reads the settings as they are at that moment. The
 * fixture's stored() helper reads raw setting values by path.
 */
#include <win/user.h>

#include "AppFixture.h"
#include "app/win/AppWindow.h"
#include "gui/drawer/ISkin.h"
#include "gui/drawer/Skinner.h"
#include "map/IMappedData.h"

using s::app::win::AppWindow;
using testing_app::text;

namespace {

// Holds at most one bound record at a time in `record`, which TearDown releases.
class AppWindowTest : public testing_app::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    initialised();
  }
  void TearDown() override {
    // Gives back the record from the last mainWindow call, since records come from acquire and go
    // back through release.
    if (record) record->release();
    AppFixture::TearDown();
  }
  AppWindow* mainWindow() {
    // Releasing before rebinding makes each call read the current settings; the middle-click test
    // writes a value first and relies on this to see it.
    if (record) record->release();
    record = AppWindow::acquire();
    // The 230, 230 become the size getters' defaults, false the initial keep-on-top and kClose the
    // initial middle-click action; no skin name is passed because this record uses the
    // application's skin manager.
    record->bind(application, u"MainWindow", application->getSoftwareType(), 230, 230, false, AppWindow::kClose,
                 application->getSkinner(), nullptr);
    return record;
  }
  s::map::IMappedData* settings() { return application->getSettings(); }
  AppWindow* record = nullptr;
};

TEST_F(AppWindowTest, BindingWritesTheIdentificationBelowTheWindowName) {
  mainWindow();
  EXPECT_EQ(stored("MainWindow\\SoftwareType"), "Freeware");
  EXPECT_EQ(stored("MainWindow\\SoftwareID"), "Tarn Vesper");
  EXPECT_EQ(stored("MainWindow\\Version"), "1.0.0");
  EXPECT_TRUE(settings()->getAutoSave());
}

// With nothing stored, the has* checks are false and the getters fall back to 0 for the position
// and to the bound 230 for the size.
TEST_F(AppWindowTest, AFirstStartHasNoSavedValuesAndTheChosenDefaults) {
  AppWindow* w = mainWindow();
  EXPECT_FALSE(w->hasPosition());
  EXPECT_FALSE(w->hasWidth());
  EXPECT_EQ(w->getX(), 0);
  EXPECT_EQ(w->getY(), 0);
  EXPECT_EQ(w->getWidth(), 230);
  EXPECT_EQ(w->getHeight(), 230);
  EXPECT_TRUE(w->getEasyDrag());
  EXPECT_FALSE(w->getKeepOnTop());
  EXPECT_FALSE(w->getMaximized());
  EXPECT_EQ(w->getOnMClick(), AppWindow::kClose);
  EXPECT_EQ(w->getLocalizer(), application->getLocalizer());
  EXPECT_EQ(text(w->composeKey(u"View")), u"MainWindow\\View");
}

// setBounds stores all four values, for example Width 300 under "MainWindow\View". forgetBounds
// clears all four together but leaves keep-on-top set, so the width falls back to 230. A later
// setSize sets only the size and no position.
TEST_F(AppWindowTest, BoundsAreStoredBelowViewAndForgottenTogether) {
  AppWindow* w = mainWindow();
  w->setBounds(-40, 70, 300, 310);
  EXPECT_TRUE(w->hasPosition());
  EXPECT_EQ(w->getX(), -40);
  EXPECT_EQ(w->getHeight(), 310);
  EXPECT_EQ(settings()->getI32(u"MainWindow\\View", u"Width", 0), 300);
  w->setKeepOnTop(true);
  w->forgetBounds();
  EXPECT_FALSE(w->hasX());
  EXPECT_FALSE(w->hasY());
  EXPECT_FALSE(w->hasWidth());
  EXPECT_FALSE(w->hasHeight());
  EXPECT_EQ(w->getWidth(), 230);
  EXPECT_TRUE(w->getKeepOnTop());
  w->setSize(100, 120);
  EXPECT_FALSE(w->hasPosition());
  EXPECT_EQ(w->getWidth(), 100);
}

// Each axis is judged on its own: 10 up to the virtual screen size is plausible, while 9, one past
// the screen and a negative width are not.
TEST_F(AppWindowTest, SizesArePlausibleFromTenUpToTheVirtualScreen) {
  AppWindow* w = mainWindow();
  const int32_t screenWidth = GetSystemMetrics(SM_CXVIRTUALSCREEN);
  const int32_t screenHeight = GetSystemMetrics(SM_CYVIRTUALSCREEN);
  const struct {
    int32_t width, height;
    bool widthOk, heightOk;
  } cases[] = {
      {9, 9, false, false},   {10, 10, true, true}, {screenWidth, screenHeight, true, true},
      {screenWidth + 1, screenHeight + 1, false, false}, {-230, 0, false, false},
  };
  for (const auto& c : cases) {
    w->setSize(c.width, c.height);
    EXPECT_EQ(w->isWidthPlausible(), c.widthOk) << c.width;
    EXPECT_EQ(w->isHeightPlausible(), c.heightOk) << c.height;
  }
}

// Matching ignores case ("iconize", "CLOSE"), and unknown or empty text such as "Minimize" reads
// as kDoNothing. Each case writes the raw string first, then binds a fresh record to read it.
TEST_F(AppWindowTest, TheStoredMouseWheelClickActionIsReadAsOneOfTheThreeConstants) {
  const struct {
    const char16_t* stored;
    const char16_t* action;
  } cases[] = {
      {u"iconize", AppWindow::kIconize}, {u"Iconize", AppWindow::kIconize}, {u"CLOSE", AppWindow::kClose},
      {u"DoNothing", AppWindow::kDoNothing}, {u"Minimize", AppWindow::kDoNothing}, {u"", AppWindow::kDoNothing},
  };
  for (const auto& c : cases) {
    settings()->setString(u"MainWindow\\View", u"OnMClick", c.stored);
    AppWindow* w = mainWindow();
    // The failure text copies each char16_t unit into a char, which keeps these ASCII cases
    // readable.
    EXPECT_EQ(w->getMouseWheelClickAction(), c.action) << std::string(c.stored, c.stored + std::char_traits<char16_t>::length(c.stored));
    EXPECT_EQ(w->getOnMClick(), c.action) << std::string(c.stored, c.stored + std::char_traits<char16_t>::length(c.stored));
    EXPECT_EQ(w->isOnMClickIconize(), c.action == AppWindow::kIconize) << std::string(c.stored, c.stored + std::char_traits<char16_t>::length(c.stored));
    EXPECT_EQ(w->isOnMClickClose(), c.action == AppWindow::kClose) << std::string(c.stored, c.stored + std::char_traits<char16_t>::length(c.stored));
  }
}

// Setting the default kClose leaves no value stored; a different action is written as "Iconize"
// and read back by a new binding.
TEST_F(AppWindowTest, SettingTheActionWritesOnlyAChange) {
  AppWindow* w = mainWindow();
  w->setOnMClick(AppWindow::kClose);
  EXPECT_FALSE(settings()->hasValue(u"MainWindow\\View", u"OnMClick"));
  w->setOnMClick(AppWindow::kIconize);
  EXPECT_EQ(text(settings()->getString(u"MainWindow\\View", u"OnMClick", u"", nullptr, false)), u"Iconize");
  EXPECT_EQ(mainWindow()->getMouseWheelClickAction(), AppWindow::kIconize);
}

// A record bound with its own skin manager and a skin name owns that manager. It stores its skin
// at "AboutWindow\Skin" and never at the top-level "Skin".
TEST_F(AppWindowTest, ARecordWithItsOwnSkinManagerKeepsItsSkinUnderItsName) {
  s::gui::drawer::Skinner* skinner = s::gui::drawer::Skinner::createSkinner();
  AppWindow* about = AppWindow::acquire();
  about->bind(application, u"AboutWindow", application->getSoftwareType(), 340, 285, true, AppWindow::kClose, skinner,
              u"Classic LG");
  EXPECT_TRUE(about->ownsItsSkinner());
  EXPECT_TRUE(about->getKeepOnTop());
  EXPECT_EQ(text(about->getSkin()), u"Classic LG");
  EXPECT_EQ(text(skinner->getCurrentSkin()->getName()), u"Classic LG");
  about->setSkin(u"Pink");
  EXPECT_EQ(stored("AboutWindow\\Skin"), "Pink");
  EXPECT_EQ(text(about->getSkin()), u"Pink");
  EXPECT_EQ(stored("Skin"), "<missing>");
  // A stored name the manager does not know reads as the default.
  about->setSkin(u"No Such Theme");
  EXPECT_EQ(text(about->getSkin()), u"Classic LG");
  // The record gives its own manager back with itself.
  about->release();
  // A record without a skin manager of its own uses the application's skin setting.
  AppWindow* w = mainWindow();
  // Without its own manager, setSkin writes the application-wide "Skin" value.
  EXPECT_FALSE(w->ownsItsSkinner());
  w->setSkin(u"Shared");
  EXPECT_EQ(stored("Skin"), "Shared");
}

// A reacquired record starts reset: no application, an empty name, 500 by 500 and kClose. The
// kDoNothing set before release does not carry over.
TEST_F(AppWindowTest, AReleasedRecordComesBackUnbound) {
  AppWindow* w = mainWindow();
  w->setOnMClick(AppWindow::kDoNothing);
  w->release();
  record = AppWindow::acquire();
  EXPECT_EQ(record->getApplication(), nullptr);
  EXPECT_EQ(text(record->getName()), u"");
  EXPECT_EQ(record->getWidth(), 500);
  EXPECT_EQ(record->getHeight(), 500);
  EXPECT_TRUE(record->getEasyDrag());
  EXPECT_EQ(record->getMouseWheelClickAction(), AppWindow::kClose);
  EXPECT_EQ(record->getLocalizer(), nullptr);
  EXPECT_FALSE(record->hasPosition());
}

}  // namespace
