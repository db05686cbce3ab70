// Check boxes on the headless display: the program's checks raise nothing, the user's clicks raise
// check and uncheck events (unless events are off), the linked components follow, and ampersands in
// the caption stay literal.
#include <gtest/gtest.h>

#include <string>

#include "gui/win/Button.h"
#include "gui/win/CheckBox.h"
#include "lib/gui/win/ControlsFixture.h"

namespace {

using s::gui::win::CheckBox;

// Helper for the check box tests on the fixture's window.
class CheckBoxTest : public guitest::ControlsTest {
 protected:
  // Takes a check box from the pool, captions it and attaches it so its native handle exists.
  CheckBox* addBox(const char16_t* caption) {
    CheckBox* box = CheckBox::acquire();
    box->setText(caption);
    window->add(box);
    return box;
  }
};

TEST_F(CheckBoxTest, TheProgramsChecksAreQuietAndTheUsersClicksAreTold) {
  CheckBox* box = addBox(u"Keep on Top");
  guitest::Recorder r;
  box->addCheckListener(&r);
  box->addUncheckListener(&r);
  // Both ways of checking from code must stay silent, and the native check state must follow the
  // last call.
  box->setChecked(true);
  box->setCheckedQuietly(false);
  EXPECT_TRUE(r.heard.empty());
  EXPECT_EQ(SendMessageW(box->m_hWnd, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  show();
  click(at(box, 4, 4));
  // The first user click checks the box and is heard with code 1, the second unchecks it with code
  // 2.
  ASSERT_TRUE(uisupport::waitFor([&] { return r.heard.size() == 1; }));
  EXPECT_EQ(r.heard[0].second, 1);
  EXPECT_TRUE(box->isChecked());
  click(at(box, 4, 4));
  ASSERT_TRUE(uisupport::waitFor([&] { return r.heard.size() == 2; }));
  EXPECT_EQ(r.heard[1].second, 2);
  // With events off the click still changes the state, but the count must stay at two.
  box->setEventsEnabled(false);
  click(at(box, 4, 4));
  ASSERT_TRUE(uisupport::waitFor([&] { return box->isChecked(); }));
  settle();
  EXPECT_EQ(r.heard.size(), 2u);
}

// One button is enabled while the box is checked, the other while it is unchecked, and both follow
// each user click.
TEST_F(CheckBoxTest, LinkedComponentsFollowTheUsersChecks) {
  CheckBox* box = addBox(u"Easy Drag");
  s::gui::win::Button* following = s::gui::win::Button::acquire();
  following->setText(u"Follows");
  s::gui::win::Button* opposite = s::gui::win::Button::acquire();
  opposite->setText(u"Opposes");
  window->add(following);
  window->add(opposite);
  box->followChecked(following);
  box->followUnchecked(opposite);
  show();
  struct Step {
    bool checked;
  };
  // The box starts unchecked, so the steps alternate starting from checked.
  for (const Step& s : {Step{true}, Step{false}, Step{true}}) {
    click(at(box, 4, 4));
    ASSERT_TRUE(uisupport::waitFor([&] { return box->isChecked() == s.checked; }));
    EXPECT_EQ(following->isEnabled(), s.checked);
    EXPECT_EQ(opposite->isEnabled(), !s.checked);
  }
}

TEST_F(CheckBoxTest, AmpersandsInTheCaptionStayLiteral) {
  CheckBox* box = addBox(u"Drag & Drop");
  char16_t shown[32] = {};
  GetWindowTextW(box->m_hWnd, shown, 32);
  // The native text doubles the ampersand so the control shows it literally, while getText keeps
  // the single one.
  EXPECT_EQ(std::u16string(shown), u"Drag && Drop");
  EXPECT_EQ(std::u16string(box->getText()), u"Drag & Drop");
}

// Number 4 reads "Easy Drag" in the fixture's first language and is replaced after switching to
// the second.
TEST_F(CheckBoxTest, CaptionsByNumberFollowTheLanguage) {
  s::lang::Localizer* l = useLocalizer();
  CheckBox* box = CheckBox::acquire();
  box->setTextId(4);
  window->add(box);
  EXPECT_EQ(std::u16string(box->getText()), u"Easy Drag");
  l->selectByIndex(1);
  EXPECT_EQ(std::u16string(box->getText()), u"\u05d2\u05e8\u05d9\u05e8\u05d4 \u05e7\u05dc\u05d4");
}

}  // namespace
