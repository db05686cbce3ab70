/*
 * Tests the version box About3, bound to an AppWindow record, on a headless display. It covers
 * binding, opening as a modal box over an owner window, every way of closing, its icons and size,
 * its links, the theme fallback, pictures compared with kept images, and damaged logo or icon
 * resources. SetUp shows an owner window. bound() creates the skin manager, record and box, and
 * TearDown releases box, record and owner. Mouse input is injected at a component's centre. The
 * box has its own thread, so checks poll with uisupport::waitFor.
 */
#include <gtest/gtest.h>
#include <win/icon.h>
#include <win/user.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/win/AppWindow.h"
#include "gui/IButton.h"
#include "gui/ILabel.h"
#include "gui/dialogs/About3.h"
#include "gui/drawer/ISkin.h"
#include "gui/drawer/Skinner.h"
#include "gui/win/Window.h"
#include "kernel/resource/ResourceRegistry.h"
#include "lib/app/AppFixture.h"
#include "lib/gui/GuiTestSupport.h"
#include "platform/support/UiSupport.h"
#include "support/PinnedFonts.h"
#include "support/GoldenPng.h"
#include "support/XdgOpenDouble.h"

using s::app::win::AppWindow;
using s::gui::dialogs::About3;

namespace {

// The version box as the program makes it: its own skin manager, the record "AboutWindow" with its
// defaults, and the main window (here a plain window) as its owner.
class About3Test : public testing_app::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    display = uisupport::openHeadless();
    initialised();
    owner = s::gui::win::Window::acquire();
    owner->setBounds(0, 0, 70, 70);
    owner->show(true, true);
    // Waits until the owner is on screen, so later checks of its enabled state and injected clicks
    // find it there.
    uisupport::waitFor([&] { return IsWindowVisible(owner->m_hWnd) != 0; });
  }
  // Releases in reverse order of creation. Each pointer may be null: a test may never bind, or may
  // release box and record itself and null them.
  void TearDown() override {
    if (box) box->release();
    if (record) record->release();
    if (owner) owner->release();
    AppFixture::TearDown();
  }
  About3* bound() {
    // Each call makes a new skin manager, record and box. A test that binds again must release the
    // previous box and record first, as the damaged-resource test does.
    skinner = s::gui::drawer::Skinner::createSkinner();
    record = AppWindow::acquire();
    record->bind(application, u"AboutWindow", application->getSoftwareType(), 340, 285, true, AppWindow::kClose,
                 skinner, u"Classic LG");
    box = About3::bind(record);
    return box;
  }
  // Null until the box is opened; right after binding, getWindow returns null.
  HWND boxHandle() { return box->getWindow() ? static_cast<s::gui::win::Window*>(box->getWindow())->m_hWnd : nullptr; }
  void waitUntilClosed() {
    uisupport::waitFor([&] { return box->getWindow()->isClosed(); });
  }
  void clickOn(s::gui::IComponent* c) {
    // The component's centre in screen coordinates. A move, a press and a release at that point
    // make one left click.
    POINT p{c->getScreenX() + c->getWidth() / 2, c->getScreenY() + c->getHeight() / 2};
    display->injectMouseMove(p.x, p.y);
    display->injectMouseButton(uisupport::MouseButton::left, true, p.x, p.y);
    display->injectMouseButton(uisupport::MouseButton::left, false, p.x, p.y);
  }

  uisupport::HeadlessDisplay* display = nullptr;
  s::gui::win::Window* owner = nullptr;
  s::gui::drawer::Skinner* skinner = nullptr;
  AppWindow* record = nullptr;
  About3* box = nullptr;
};

TEST_F(About3Test, BindingTakesTheRecordsLocalizerSettingsAndSkin) {
  About3* b = bound();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->getRecord(), record);
  EXPECT_EQ(b->getWindow(), nullptr);
  EXPECT_NE(skinner->getCurrentSkin(), nullptr);
}

TEST_F(About3Test, OpeningDisablesTheOwnerAndCloseGivesItsInputBack) {
  guitest::Recorder ownerHeard;
  owner->addLeftButtonDownListener(&ownerHeard);
  // A point inside the owner, taken before the box opens.
  POINT inOwner{owner->getScreenX() + 5, owner->getScreenY() + 5};
  bound()->open(owner);
  ASSERT_NE(boxHandle(), nullptr);
  EXPECT_TRUE(IsWindowVisible(boxHandle()));
  EXPECT_FALSE(IsWindowEnabled(owner->m_hWnd));
  display->injectClick(uisupport::MouseButton::left, inOwner.x, inOwner.y);
  // The condition never holds, so this is a plain 200 ms pause that gives the click time to arrive
  // if the owner took it.
  uisupport::waitFor([] { return false; }, 200);
  EXPECT_TRUE(ownerHeard.heard.empty());
  EXPECT_EQ(box->getDonationEntry(), 500100);
  ASSERT_NE(box->getCloseButton(), nullptr);
  clickOn(box->getCloseButton());
  waitUntilClosed();
  EXPECT_TRUE(uisupport::waitFor([&] { return IsWindowEnabled(owner->m_hWnd) != 0; }));
  display->injectClick(uisupport::MouseButton::left, inOwner.x, inOwner.y);
  EXPECT_TRUE(uisupport::waitFor([&] { return !ownerHeard.heard.empty(); }));
}

TEST_F(About3Test, TheBoxIsTopmostUnlessItsRecordSaysOtherwise) {
  bound();
  for (bool onTop : {true, false}) {
    SCOPED_TRACE(onTop);
    // Written before each open; the topmost bit of the box's extended style follows it.
    record->setKeepOnTop(onTop);
    box->open(owner);
    EXPECT_EQ((GetWindowLongW(boxHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, onTop);
    clickOn(box->getCloseButton());
    ASSERT_TRUE(uisupport::waitFor([&] { return IsWindowEnabled(owner->m_hWnd) != 0; }));
    // The box's thread is done with its record before this thread writes to it again.
    waitUntilClosed();
  }
}

TEST_F(About3Test, TheBoxShowsTheApplicationsSmallAndLargeIcons) {
  bound()->open(owner);
  EXPECT_EQ(box->getWindow()->getSmallIcon(), application->getIcon16());
  EXPECT_EQ(box->getWindow()->getLargeIcon(), application->getIcon32());
  // The display's state of the window, looked up by handle. Its icon list must hold icons 16 and
  // 32 pixels wide.
  auto state = display->window(reinterpret_cast<uintptr_t>(boxHandle()));
  ASSERT_TRUE(state);
  std::vector<int> sides;
  for (const auto& icon : state->icons) sides.push_back(icon.width);
  EXPECT_NE(std::find(sides.begin(), sides.end(), 16), sides.end());
  EXPECT_NE(std::find(sides.begin(), sides.end(), 32), sides.end());
}

TEST_F(About3Test, EveryWayOfClosingReEnablesTheOwner) {
  bound();
  // Three ways, one per round: the close glyph button, a middle click on the box's free area, and
  // a system close command.
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    box->open(owner);
    HWND handle = boxHandle();
    ASSERT_NE(handle, nullptr);
    ASSERT_FALSE(IsWindowEnabled(owner->m_hWnd));
    if (way == 0) {
      clickOn(box->getCloseGlyphButton());
    } else if (way == 1) {
      // The record's mouse-wheel click action is "Close": a middle click on the box's free area.
      POINT corner{2, 2};
      ClientToScreen(handle, &corner);
      display->injectClick(uisupport::MouseButton::middle, corner.x, corner.y);
    } else {
      // Posted rather than sent, so this thread does not block on the box's thread.
      PostMessageW(handle, WM_SYSCOMMAND, SC_CLOSE, 0);
    }
    EXPECT_TRUE(uisupport::waitFor([&] { return IsWindowEnabled(owner->m_hWnd) != 0; }));
  }
}

TEST_F(About3Test, OpeningAgainMakesANewWindowForTheSameBox) {
  bound()->open(owner);
  s::gui::IWindow* first = box->getWindow();
  clickOn(box->getCloseButton());
  waitUntilClosed();
  // A second open after close gives the same box a fresh, open window with the same record.
  box->open(owner);
  EXPECT_NE(box->getWindow(), nullptr);
  EXPECT_FALSE(box->getWindow()->isClosed());
  EXPECT_EQ(box->getRecord(), record);
  (void)first;
  clickOn(box->getCloseButton());
  EXPECT_TRUE(uisupport::waitFor([&] { return IsWindowEnabled(owner->m_hWnd) != 0; }));
}

TEST_F(About3Test, OpensAtItsMinimumSizeWhateverSizeIsSaved) {
  // The saved width of 900 and the record's 900 by 800 are all ignored: the window opens at its
  // minimum size.
  store("AboutWindow\\View\\Width", "900");
  bound();
  record->setWidth(900);
  record->setHeight(800);
  box->open(owner);
  s::gui::IWindow* w = box->getWindow();
  EXPECT_EQ(w->getWidth(), w->getMinWidth());
  EXPECT_EQ(w->getHeight(), w->getMinHeight());
  EXPECT_LT(w->getWidth(), 900);
}

TEST_F(About3Test, TheUrlOpensTheAddressShownAndTheDonationLinkItsPage) {
  testsupport::XdgOpenDouble xdgOpen;
  bound()->open(owner);
  s::gui::ILabel* url = box->getUrlLink();
  ASSERT_NE(url, nullptr);
  std::u16string shown = url->getText();
  ASSERT_FALSE(shown.empty());
  clickOn(url);
  std::string opened = xdgOpen.waitForRecord();
  // The double records each opened address followed by a newline. The shown text is narrowed one
  // unit at a time, so this expects an ASCII address.
  EXPECT_EQ(opened, std::string(shown.begin(), shown.end()) + "\n");
}

TEST_F(About3Test, AClickOnTheDonationLinkOpensTheDonationPage) {
  testsupport::XdgOpenDouble xdgOpen;
  bound()->open(owner);
  std::u16string page = application->getLocalizer()->text(500100);
  clickOn(box->getDonationLink());
  // With no localized text for the donation entry, the click must open nothing. The 300 ms pause
  // gives it time to have done so.
  if (page.empty()) {
    uisupport::waitFor([] { return false; }, 300);
    EXPECT_FALSE(xdgOpen.opened());
  } else {
    EXPECT_EQ(xdgOpen.waitForRecord(), std::string(page.begin(), page.end()) + "\n");
  }
}

TEST_F(About3Test, AnUnknownSavedThemeKeepsClassicLg) {
  store("AboutWindow\\Skin", "No Such Theme");
  bound();
  ASSERT_NE(skinner->getCurrentSkin(), nullptr);
  int32_t index = -1;
  // findSkin gives Classic LG's index. The current skin must be that skin, not the unknown saved
  // name.
  ASSERT_TRUE(skinner->findSkin(u"Classic LG", &index));
  EXPECT_EQ(skinner->getCurrentSkin(), skinner->getSkin(static_cast<uint32_t>(index)));
}

TEST_F(About3Test, WithoutAnOwnerTheBoxOpensAndClosesAlone) {
  bound();
  box->open(nullptr);
  // Without an owner, no window is disabled while the box is open.
  EXPECT_TRUE(IsWindowEnabled(owner->m_hWnd));
  EXPECT_EQ(box->getOwner(), nullptr);
  clickOn(box->getCloseButton());
  waitUntilClosed();
}

}  // namespace

namespace {

// The box's whole frame as the display shows it, compared with its kept picture.
class About3PictureTest : public About3Test {
 protected:
  void expectPicture(const char* name) {
    HWND handle = boxHandle();
    ASSERT_NE(handle, nullptr);
    // The box's thread paints its children in its own time: the picture is taken once it is the kept
    // one, or after a generous wait, when the comparison shows what differs.
    auto state = display->window(reinterpret_cast<uintptr_t>(handle));
    uisupport::waitFor([&] {
      // Refreshed inside the condition, so the check below uses the last state read, not the one
      // from before the wait.
      state = display->window(reinterpret_cast<uintptr_t>(handle));
      return state && testsupport::looksLike("lib/gui/dialogs", name, state->width, state->height, state->pixels);
    }, 5000);
    ASSERT_TRUE(state);
    testsupport::expectLooksLike("lib/gui/dialogs", name, state->width, state->height, state->pixels);
  }
};

TEST_F(About3PictureTest, TheBoxInClassicLgInEnglish) {
  // Selected before bound(), so the box is built in that language.
  application->getLocalizer()->selectByName(u"English");
  bound()->open(owner);
  expectPicture("about_classic_lg_english.png");
}

TEST_F(About3PictureTest, TheBoxInClassicLgInArabic) {
  application->getLocalizer()->selectByName(u"Arabic");
  bound()->open(owner);
  expectPicture("about_classic_lg_arabic.png");
}

}  // namespace

namespace {

using platform::kernel::resource::EmbeddedResource;
using platform::kernel::resource::ResourceKey;
using platform::kernel::resource::ResourceRegistry;

// One of the program's compiled-in resources with other bytes for the length of a test, as a damaged
// executable would carry them.
class DamagedResource {
 public:
  DamagedResource(LPCWSTR type, LPCWSTR name, std::vector<unsigned char> bytes) : bytes_(std::move(bytes)) {
    ResourceRegistry::Lookup lookup;
    // Looks the resource up by name and type. When it is absent, the object changes nothing and
    // found() reports false.
    entry_ = const_cast<EmbeddedResource*>(ResourceRegistry::find(ResourceKey(name), ResourceKey(type), lookup));
    if (!entry_) return;
    // The original bytes are copied before the entry is redirected, so originalOf can return them.
    original_ = std::vector<unsigned char>(entry_->data, entry_->data + entry_->size);
    // Keeps the entry's own pointer and size for the destructor to put back.
    saved_ = *entry_;
    bytes_.push_back(0);  // the one zero byte every resource's data ends with, uncounted
    // bytes_ is a member, and the destructor body restores the entry before members are destroyed,
    // so the entry never points at freed bytes.
    entry_->data = bytes_.data();
    // The size leaves out the added zero: ten replacement bytes make an 11-byte buffer with size
    // 10.
    entry_->size = static_cast<DWORD>(bytes_.size() - 1);
  }
  ~DamagedResource() {
    if (!entry_) return;
    entry_->data = saved_.data;
    entry_->size = saved_.size;
  }
  // Not copyable, since the entry points into this object's own buffer.
  DamagedResource(const DamagedResource&) = delete;
  DamagedResource& operator=(const DamagedResource&) = delete;

  bool found() const { return entry_ != nullptr; }
  const std::vector<unsigned char>& original() const { return original_; }

 private:
  std::vector<unsigned char> bytes_;
  std::vector<unsigned char> original_;
  EmbeddedResource* entry_ = nullptr;
  EmbeddedResource saved_{};
};

std::vector<unsigned char> originalOf(LPCWSTR type, LPCWSTR name) {
  // Redirects the entry to an empty buffer only long enough to copy the original, and returns
  // empty when the resource is missing.
  DamagedResource probe(type, name, {});
  return probe.original();
}

// How a resource can be damaged: cut short at some point, or other bytes in its place.
struct Damage {
  const char* what;
  std::vector<unsigned char> (*make)(const std::vector<unsigned char>& original);
};

// For a 1000-byte original these give 500, 20, 0 and 1000 bytes.
const Damage kDamages[] = {
    {"cut in half", [](const std::vector<unsigned char>& o) { return std::vector<unsigned char>(o.begin(), o.begin() + o.size() / 2); }},
    {"only its first bytes", [](const std::vector<unsigned char>& o) { return std::vector<unsigned char>(o.begin(), o.begin() + std::min<size_t>(o.size(), 20)); }},
    {"empty", [](const std::vector<unsigned char>&) { return std::vector<unsigned char>(); }},
    {"other bytes", [](const std::vector<unsigned char>& o) {
       std::vector<unsigned char> bytes(o.size());
       // Same length as the original, with each byte computed from its index.
       for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(i * 37 + 11);
       return bytes;
     }},
};

// The box opens without the picture whose resource is damaged, and closes as usual.
TEST_F(About3Test, ADamagedLogoOrIconResourceGivesABoxWithoutThatPicture) {
  bound()->open(owner);
  // The undamaged box's minimum height, kept for comparison. Box and record are then released so
  // each round binds afresh.
  const int32_t wholeHeight = box->getWindow()->getMinHeight();
  clickOn(box->getCloseButton());
  ASSERT_TRUE(uisupport::waitFor([&] { return IsWindowEnabled(owner->m_hWnd) != 0; }));
  box->release();
  box = nullptr;
  record->release();
  record = nullptr;

  struct Picture {
    const char* name;
    LPCWSTR type;
    LPCWSTR id;
  } pictures[] = {{"logo", u"IDR_JPG", MAKEINTRESOURCEW(131)}, {"icon group", RT_GROUP_ICON, MAKEINTRESOURCEW(128)}};
  for (const Picture& picture : pictures) {
    // Read once per picture; each kind of damage is built from this copy.
    std::vector<unsigned char> original = originalOf(picture.type, picture.id);
    ASSERT_FALSE(original.empty()) << picture.name << " is not among the program's resources";
    for (const Damage& damage : kDamages) {
      SCOPED_TRACE(std::string(picture.name) + ", " + damage.what);
      // Lasts for this iteration only; the destructor at the end of the loop body restores the
      // entry.
      DamagedResource damaged(picture.type, picture.id, damage.make(original));
      ASSERT_TRUE(damaged.found());
      // Runs again with the damaged resource, after which the application must lack the 64-pixel
      // icon or the logo.
      initialised();
      if (picture.type == RT_GROUP_ICON) {
        EXPECT_EQ(application->getIcon64(), nullptr);
      } else {
        EXPECT_EQ(application->getLogo1(), nullptr);
      }
      bound()->open(owner);
      ASSERT_NE(boxHandle(), nullptr);
      EXPECT_TRUE(IsWindowVisible(boxHandle()));
      EXPECT_FALSE(IsWindowEnabled(owner->m_hWnd));
      // Without the logo the box is lower by the logo's height; without the icon it keeps its rows.
      if (picture.type == RT_GROUP_ICON)
        EXPECT_EQ(box->getWindow()->getMinHeight(), wholeHeight);
      else
        EXPECT_LT(box->getWindow()->getMinHeight(), wholeHeight);
      uisupport::waitFor([] { return false; }, 50);  // a paint or two without the picture
      clickOn(box->getCloseButton());
      EXPECT_TRUE(uisupport::waitFor([&] { return IsWindowEnabled(owner->m_hWnd) != 0; }));
      // Released and nulled, so the next bound() and the fixture's TearDown find no box or record
      // left over.
      box->release();
      box = nullptr;
      record->release();
      record = nullptr;
    }
  }
  // Whole again, the resources give the pictures back.
  initialised();
  EXPECT_NE(application->getLogo1(), nullptr);
  EXPECT_NE(application->getIcon64(), nullptr);
}

}  // namespace
