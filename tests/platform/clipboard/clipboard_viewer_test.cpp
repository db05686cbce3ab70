// The clipboard-viewer chain: the newest viewer hears of changes first and passes them on; a viewer
// leaving from the middle of the chain is announced to the head, and the chain mends itself.
#include "clipboard/ClipboardViewers.h"
#include "platform/support/UiSupport.h"

namespace {

using platform::clipboard::ClipboardViewers;

// A viewer as the chain's protocol asks it to be: it passes WM_DRAWCLIPBOARD on, and on
// WM_CHANGECBCHAIN either mends its link or passes the message on.
struct Viewer {
  uisupport::Recorder recorder;
  HWND window = nullptr;
  HWND next = nullptr;
  void join() {
    window = recorder.create(WS_OVERLAPPEDWINDOW, 0, 0, 50, 50);
    recorder.answer([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
      if (message == WM_DRAWCLIPBOARD) {
        if (next) SendMessageW(next, message, wParam, lParam);
        *result = 0;
        return true;
      }
      if (message == WM_CHANGECBCHAIN) {
        if (reinterpret_cast<HWND>(wParam) == next)
          next = reinterpret_cast<HWND>(lParam);
        else if (next)
          SendMessageW(next, message, wParam, lParam);
        *result = 0;
        return true;
      }
      return false;
    });
    next = SetClipboardViewer(window);
  }
  size_t draws() const { return recorder.entries(WM_DRAWCLIPBOARD).size(); }
};

TEST(ClipboardViewerTest, ChangesTravelTheChainAndALeavingViewerIsMendedAround) {
  uisupport::openHeadless();
  Viewer first, second, third;
  first.join();
  second.join();
  third.join();
  EXPECT_EQ(GetClipboardViewer(), third.window);
  EXPECT_EQ(third.next, second.window);
  EXPECT_EQ(second.next, first.window);
  // Each heard once when it joined.
  EXPECT_EQ(first.draws(), 1u);

  ClipboardViewers::instance().clipboardChanged();
  EXPECT_EQ(first.draws(), 2u);
  EXPECT_EQ(second.draws(), 2u);
  EXPECT_EQ(third.draws(), 2u);

  // The middle one leaves: the head passes the news on until the one before it mends its link.
  ASSERT_TRUE(ChangeClipboardChain(second.window, second.next));
  EXPECT_EQ(third.next, first.window);
  ClipboardViewers::instance().clipboardChanged();
  EXPECT_EQ(first.draws(), 3u);
  EXPECT_EQ(second.draws(), 2u);
  EXPECT_EQ(third.draws(), 3u);

  // The head leaves: its next becomes the head.
  ASSERT_TRUE(ChangeClipboardChain(third.window, third.next));
  EXPECT_EQ(GetClipboardViewer(), first.window);
  ASSERT_TRUE(ChangeClipboardChain(first.window, nullptr));
  EXPECT_EQ(GetClipboardViewer(), nullptr);
  ClipboardViewers::instance().clipboardChanged();
  EXPECT_EQ(first.draws(), 3u);
  EXPECT_FALSE(ChangeClipboardChain(nullptr, nullptr));
  for (Viewer* v : {&first, &second, &third}) DestroyWindow(v->window);
}

}  // namespace
