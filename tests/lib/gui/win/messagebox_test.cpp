// Message boxes on the headless display: each kind captioned with the application's name (the
// executable's name here, as there is no application object), answered with injected keys; the
// yes/no/cancel box closed with Escape is not answered; the direct "Error!" box of the lowest layers;
// and the answers a window's frame gives to the private box messages.
#include <gtest/gtest.h>

#include <win/controls.h>
#include <win/msgbox.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "gui/Messages.h"
#include "gui/win/MessageBox.h"
#include "lib/gui/win/ControlsFixture.h"

namespace {

// Runs a box on a thread of its own while the test answers it with keys.
class BoxRun {
 public:
  explicit BoxRun(std::function<int()> show) {
    thread = std::thread([this, show] {
      answer = show();
      done = true;
    });
  }
  ~BoxRun() {
    // A test that failed half way presses every button so the thread can end.
    if (!done)
      for (HWND b : uisupport::visibleWindowsOfClass(u"#32770"))
        for (HWND button : uisupport::childrenOf(b))
          PostMessageW(b, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), 0);
    thread.join();
  }
  // The box once a button has the keyboard focus.
  HWND box() {
    HWND found = nullptr;
    EXPECT_TRUE(uisupport::waitFor([&] {
      auto boxes = uisupport::visibleWindowsOfClass(u"#32770");
      found = boxes.empty() ? nullptr : boxes.front();
      if (!found || GetForegroundWindow() != found) return false;
      for (HWND button : uisupport::childrenOf(found))
        if (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_FOCUS) return true;
      return false;
    }));
    return found;
  }
  int wait() {
    EXPECT_TRUE(uisupport::waitFor([this] { return done.load(); })) << "the box did not close";
    return answer;
  }

 private:
  std::thread thread;
  std::atomic<int> answer{-1};
  std::atomic<bool> done{false};
};

std::u16string captionOf(HWND box) {
  char16_t text[128] = {};
  GetWindowTextW(box, text, 128);
  return text;
}

class MessageBoxTest : public guitest::ControlsTest {
 protected:
  void press(UINT key) {
    display->injectKey(key, true);
    display->injectKey(key, false);
  }
};

TEST_F(MessageBoxTest, EachKindIsCaptionedWithTheApplicationsNameAndAnswersItsKeys) {
  using s::gui::win::MessageBoxW;
  struct Case {
    const char* name;
    std::function<int(MessageBoxW*)> show;
    UINT key;
    int answer;
  };
  const Case cases[] = {
      {"information, Enter", [](MessageBoxW* b) { b->showInformation(u"Note"); return 1; }, VK_RETURN, 1},
      {"warning, Escape", [](MessageBoxW* b) { b->showWarning(u"Careful"); return 1; }, VK_ESCAPE, 1},
      {"error, Escape", [](MessageBoxW* b) { b->showError(u"Failed"); return 1; }, VK_ESCAPE, 1},
      {"yes/no, Y", [](MessageBoxW* b) { return b->askYesNo(u"Go?") ? 1 : 0; }, 'Y', 1},
      {"yes/no, N", [](MessageBoxW* b) { return b->askYesNo(u"Go?") ? 1 : 0; }, 'N', 0},
      {"yes/no/cancel, Y",
       [](MessageBoxW* b) {
         bool value = false;
         return (b->askYesNoCancel(u"Save?", &value) ? 10 : 0) + (value ? 1 : 0);
       },
       'Y', 11},
      {"yes/no/cancel, N",
       [](MessageBoxW* b) {
         bool value = true;
         return (b->askYesNoCancel(u"Save?", &value) ? 10 : 0) + (value ? 1 : 0);
       },
       'N', 10},
      // Escape answers Cancel: not answered, and the value stays false.
      {"yes/no/cancel, Escape",
       [](MessageBoxW* b) {
         bool value = true;
         return (b->askYesNoCancel(u"Save?", &value) ? 10 : 0) + (value ? 1 : 0);
       },
       VK_ESCAPE, 0},
  };
  for (const Case& c : cases) {
    BoxRun run([&c] {
      MessageBoxW* box = MessageBoxW::acquire();
      int answer = c.show(box);
      box->release();
      return answer;
    });
    HWND box = run.box();
    ASSERT_NE(box, nullptr) << c.name;
    EXPECT_EQ(captionOf(box), u"test_lib_gui_win") << c.name;
    press(c.key);
    EXPECT_EQ(run.wait(), c.answer) << c.name;
  }
}

TEST_F(MessageBoxTest, TheFreeFunctionsShowOneBoxEach) {
  {
    BoxRun run([] {
      s::gui::win::showErrorBox(u"Window Creation Failed!");
      return 1;
    });
    ASSERT_NE(run.box(), nullptr);
    press(VK_RETURN);
    EXPECT_EQ(run.wait(), 1);
  }
  BoxRun run([] { return s::gui::win::askYesNoBox(u"Really?") ? 1 : 0; });
  ASSERT_NE(run.box(), nullptr);
  press('Y');
  EXPECT_EQ(run.wait(), 1);
}

TEST_F(MessageBoxTest, TheDirectBoxOfTheLowestLayersIsCaptionedError) {
  BoxRun run([] {
    s::gui::win::showDirectError(u"Window Registration Failed!");
    return 1;
  });
  HWND box = run.box();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(captionOf(box), u"Error!");
  press(VK_RETURN);
  EXPECT_EQ(run.wait(), 1);
}

TEST_F(MessageBoxTest, AFramesAnswersToThePrivateBoxMessages) {
  struct Case {
    UINT message;
    UINT key;
    LRESULT result;
  };
  for (const Case& c : {Case{s::gui::UM_ASK_YES_NO, 'Y', 1}, Case{s::gui::UM_ASK_YES_NO, 'N', 0},
                        Case{s::gui::UM_SHOW_INFORMATION, VK_RETURN, 0}, Case{s::gui::UM_SHOW_ERROR, VK_RETURN, 0}}) {
    BoxRun run([&c] {
      LRESULT result = -1;
      bool handled = s::gui::win::answerBoxMessage(c.message, reinterpret_cast<WPARAM>(u"Text"), &result);
      return handled ? static_cast<int>(result) : -2;
    });
    ASSERT_NE(run.box(), nullptr);
    press(c.key);
    EXPECT_EQ(run.wait(), c.result) << c.message;
  }
  LRESULT result = 5;
  EXPECT_FALSE(s::gui::win::answerBoxMessage(WM_NULL, 0, &result));
}

}  // namespace
