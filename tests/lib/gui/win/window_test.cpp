// Top-level windows on the headless display: a window from its pool, its thread and native windows,
// giving it back (also with a stuck thread), its bounds and sizes, showing and hiding.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "base/thread/EasyPooler.h"
#include "lib/gui/GuiTestSupport.h"
#include "platform/support/UiSupport.h"
#include "gui/win/Box.h"
#include "gui/win/Spacer.h"
#include "gui/win/UIThread.h"
#include "gui/win/Window.h"

namespace {

using s::gui::win::Box;
using s::gui::win::Spacer;
using s::gui::win::Window;

// Each test opens the headless display before it takes any window.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override { display = uisupport::openHeadless(); }
  uisupport::HeadlessDisplay* display = nullptr;
};

std::u16string titleOf(HWND window) {
  // The zeroed buffer gives an empty string if GetWindowTextW copies nothing. Titles are cut at 63
  // characters.
  char16_t text[64] = {};
  GetWindowTextW(window, text, 64);
  return text;
}

TEST_F(WindowTest, AWindowFromItsPoolIsHiddenAt240By120TitledWindow) {
  Window* window = Window::acquire();
  ASSERT_NE(window, nullptr);
  HWND frame = window->m_hWnd;
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(IsWindowVisible(frame));
  EXPECT_FALSE(window->isShowing());
  EXPECT_EQ(window->getWidth(), 240);
  EXPECT_EQ(window->getHeight(), 120);
  EXPECT_EQ(titleOf(frame), u"Window");
  EXPECT_EQ(std::u16string(window->getTitle()), u"Window");
  EXPECT_EQ(window->getClassName(), s::gui::classid::Window);
  HWND owner = window->getOwnerHandle();
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(GetWindow(frame, GW_OWNER), owner);
  // The owner of the frame is a hidden window with the tool-window style, and it lives as long as
  // the frame.
  EXPECT_TRUE(GetWindowLongW(owner, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(IsWindowVisible(owner));
  EXPECT_EQ(uisupport::classOf(frame), u"KestrelWindowClass");
  window->release();
}

TEST_F(WindowTest, GivingAWindowBackStopsItsThreadAndFreesItsNativeWindows) {
  // This first window is taken and given back only so the platform's helper threads exist before
  // the baseline is counted.
  Window::acquire()->release();  // the platform's own helper threads start with the first window
  // An ended thread leaves the process's list a moment after it is reported ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  int before = guitest::threadCount();
  Window* window = Window::acquire();
  HWND frame = window->m_hWnd;
  HWND owner = window->getOwnerHandle();
  Box* box = Box::acquire();
  window->add(box);
  HWND boxHandle = box->m_hWnd;
  ASSERT_NE(boxHandle, nullptr);
  // Each window adds exactly one thread.
  EXPECT_EQ(guitest::threadCount(), before + 1);
  window->release();
  EXPECT_FALSE(IsWindow(frame));
  EXPECT_FALSE(IsWindow(owner));
  // release destroys the frame, its owner and child windows before it returns. The thread itself
  // is only awaited.
  EXPECT_FALSE(IsWindow(boxHandle));
  EXPECT_TRUE(uisupport::waitFor([&] { return guitest::threadCount() == before; }, 1000));
}

TEST_F(WindowTest, AStuckWindowThreadIsStillGivenBackWithinTheStopTime) {
  struct Sleeper : s::gui::events::IEventListener {
    int32_t onEvent(s::base::IObject*, int32_t) override {
      std::this_thread::sleep_for(std::chrono::seconds(30));
      return 0;
    }
  };
  // Static storage keeps the listener alive while the blocked thread is still inside onEvent after
  // the test ends.
  static Sleeper sleeper;
  Window* window = Window::acquire();
  window->addUserMessageListener(&sleeper);
  ASSERT_TRUE(window->postUserMessage(1, 2, 3, 4));
  // The short pause lets the window thread enter the 30-second handler before release is called.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  auto start = std::chrono::steady_clock::now();
  window->release();
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // release gives up on the blocked thread after about five seconds, instead of waiting out the 30
  // it sleeps.
  EXPECT_LE(took, 5300);
  EXPECT_GE(took, 4900);
}

TEST_F(WindowTest, TakingAndGivingBackWindowsWithChildrenLeavesNoThreadsOrPooledObjects) {
  auto once = [] {
    Window* window = Window::acquire();
    Box* row = Box::acquire();
    row->setRowLayout();
    for (int i = 0; i < 3; ++i) row->add(Spacer::acquire());
    window->add(row);
    Box* column = Box::acquire();
    column->add(Spacer::acquire());
    window->add(column);
    window->release();
  };
  once();
  // Baselines are taken after one round, so threads and pooled objects made only on first use are
  // not counted.
  int threads = guitest::threadCount();
  uint32_t boxes = Box::pool()->freeCount(), spacers = Spacer::pool()->freeCount();
  for (int i = 0; i < 300; ++i) once();
  EXPECT_TRUE(uisupport::waitFor([&] { return guitest::threadCount() <= threads; }, 1000));
  // After 300 more rounds, equal free counts mean every box and spacer taken was returned to its
  // pool.
  EXPECT_EQ(Box::pool()->freeCount(), boxes);
  EXPECT_EQ(Spacer::pool()->freeCount(), spacers);
}

}  // namespace
