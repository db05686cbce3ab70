// Hot keys on the headless display: a registered combination's press reaches its window as WM_HOTKEY
// and not the focused window; modifiers must match exactly; a combination held by this process or by
// another program is refused with ERROR_HOTKEY_ALREADY_REGISTERED, and given back when that program
// ends.
#include "platform/session/WindowProcess.h"
#include "platform/session/WindowProcessRole.h"
#include "platform/support/HeadlessTest.h"

#include <win/error.h>
#include <win/hotkey.h>

#include <algorithm>

namespace {

class HotKeyTest : public uisupport::HeadlessTest {
 protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    window = recorder.create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100);
    SetFocus(window);
    uisupport::pump();
  }
  void TearDown() override {
    UnregisterHotKey(window, 7);
    DestroyWindow(window);
  }
  // Presses the key with the modifier keys held.
  void chord(std::initializer_list<unsigned> modifiers, unsigned vk) {
    for (unsigned m : modifiers) display->injectKey(m, true);
    key(vk);
    for (unsigned m : modifiers) display->injectKey(m, false);
    uisupport::waitFor([] {
      uisupport::pump();
      return false;
    }, 30);
  }
  uisupport::Recorder recorder;
  HWND window = nullptr;
};

TEST_F(HotKeyTest, TheCombinationReachesItsWindowAsWmHotKeyAndNothingElse) {
  ASSERT_TRUE(RegisterHotKey(window, 7, MOD_CONTROL | MOD_ALT | MOD_NOREPEAT, 'K'));
  chord({VK_CONTROL, VK_MENU}, 'K');
  auto hot = recorder.entries(WM_HOTKEY);
  ASSERT_EQ(hot.size(), 1u);
  EXPECT_EQ(hot[0].wParam, 7u);
  EXPECT_EQ(hot[0].lParam, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'K'));
  for (const auto& e : recorder.entries(WM_KEYDOWN)) EXPECT_NE(e.wParam, static_cast<WPARAM>('K'));
  for (const auto& e : recorder.entries(WM_SYSKEYDOWN)) EXPECT_NE(e.wParam, static_cast<WPARAM>('K'));

  // Other modifiers are another combination: the key is typed as usual.
  chord({VK_CONTROL}, 'K');
  auto typed = recorder.entries(WM_KEYDOWN);
  EXPECT_TRUE(std::any_of(typed.begin(), typed.end(), [](const auto& e) { return e.wParam == 'K'; }));
  chord({VK_CONTROL, VK_MENU, VK_SHIFT}, 'K');
  EXPECT_EQ(recorder.entries(WM_HOTKEY).size(), 1u);

  ASSERT_TRUE(UnregisterHotKey(window, 7));
  chord({VK_CONTROL, VK_MENU}, 'K');
  EXPECT_EQ(recorder.entries(WM_HOTKEY).size(), 1u);
  SetLastError(0);
  EXPECT_FALSE(UnregisterHotKey(window, 7));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOTKEY_NOT_REGISTERED));
}

TEST_F(HotKeyTest, WrongRegistrationsFailWithTheirErrors) {
  ASSERT_TRUE(RegisterHotKey(window, 7, MOD_WIN, VK_F1));
  struct Case {
    HWND window;
    int id;
    UINT modifiers;
    UINT key;
    DWORD error;
  };
  const Case cases[] = {
      {window, 8, MOD_WIN, VK_F1, ERROR_HOTKEY_ALREADY_REGISTERED},           // the combination is taken
      {window, 7, MOD_SHIFT, VK_F1, ERROR_HOTKEY_ALREADY_REGISTERED},         // the identifier is taken
      {window, 9, 0x0100, VK_F1, ERROR_INVALID_PARAMETER},                    // unknown modifier
      {window, 9, MOD_ALT, 0, ERROR_INVALID_PARAMETER},                       // no key
      {reinterpret_cast<HWND>(0x77), 9, MOD_ALT, 'Q', ERROR_INVALID_WINDOW_HANDLE},
  };
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(RegisterHotKey(c.window, c.id, c.modifiers, c.key)) << c.id;
    EXPECT_EQ(GetLastError(), c.error) << c.id;
  }
}

TEST_F(HotKeyTest, ACombinationAnotherProgramHoldsIsRefusedUntilItEnds) {
  sessiontest::WindowProcess other("Other", std::to_string(MOD_CONTROL | MOD_SHIFT) + " " + std::to_string('H'));
  ASSERT_EQ(other.waitForLine("hotkey"), "hotkey held");
  SetLastError(0);
  EXPECT_FALSE(RegisterHotKey(window, 7, MOD_CONTROL | MOD_SHIFT, 'H'));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED));
  // MOD_NOREPEAT does not make it another combination.
  EXPECT_FALSE(RegisterHotKey(window, 7, MOD_CONTROL | MOD_SHIFT | MOD_NOREPEAT, 'H'));
  other.kill();
  EXPECT_TRUE(RegisterHotKey(window, 7, MOD_CONTROL | MOD_SHIFT, 'H'));
}

TEST(GlobalAtomTest, NamesAreCountedAndFoundIgnoringCase) {
  ATOM atom = GlobalAddAtomW(u"Vesper.Sleep");
  ASSERT_GE(atom, 0xC000);
  EXPECT_EQ(GlobalAddAtomW(u"VESPER.sleep"), atom);
  EXPECT_EQ(GlobalFindAtomW(u"vesper.SLEEP"), atom);
  char16_t name[32];
  EXPECT_EQ(GlobalGetAtomNameW(atom, name, 32), 12u);
  EXPECT_EQ(std::u16string(name), u"Vesper.Sleep");
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
  EXPECT_EQ(GlobalFindAtomW(u"Vesper.Sleep"), atom);  // added twice, deleted once
  EXPECT_EQ(GlobalDeleteAtom(atom), 0);
  EXPECT_EQ(GlobalFindAtomW(u"Vesper.Sleep"), 0);
  EXPECT_EQ(GlobalDeleteAtom(atom), atom);  // no longer there
}

TEST(GlobalAtomTest, IntegerAtomsAndBadNames) {
  struct Case {
    const char16_t* name;
    ATOM atom;
  };
  const Case cases[] = {
      {u"#123", 123}, {u"#49151", 0xBFFF}, {u"#0", 0}, {u"#49152", 0}, {u"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(GlobalAddAtomW(c.name), c.atom) << std::string(c.name, c.name + 1);
  EXPECT_EQ(GlobalAddAtomW(reinterpret_cast<LPCWSTR>(static_cast<uintptr_t>(42))), 42);
  EXPECT_EQ(GlobalAddAtomW(nullptr), 0);
  EXPECT_EQ(GlobalAddAtomW(std::u16string(256, u'a').c_str()), 0);
  // "#" and a word is an ordinary name.
  ATOM word = GlobalAddAtomW(u"#top");
  EXPECT_GE(word, 0xC000);
  GlobalDeleteAtom(word);
}

}  // namespace
