// Message boxes as dialogs on the headless display, answered by injected keys and clicks while a
// window thread waits in MessageBoxW: the answers of each button set, Enter, Escape, Tab and access
// letters, WM_CLOSE, the layout of several lines, centring on the work area and the icons.
#include "platform/support/HeadlessTest.h"

#include <win/controls.h>
#include <win/msgbox.h>

#include <atomic>

using namespace uisupport;

namespace {

// MessageBoxW on a thread of its own; the test answers the box and reads the result.
class BoxThread {
 public:
  // The thread starts at once, so the box can appear before box() is called. The text and caption
  // pointers are captured by value, so they must outlive the thread; the string literals passed
  // here have static storage.
  BoxThread(const char16_t* text, UINT type, const char16_t* caption = u"Vesper") {
    thread_ = std::thread([=, this] {
      // answer_ holds -1 until MessageBoxW returns. done_ is stored after it, and both are
      // sequentially consistent atomics, so a reader that sees done_ true also sees the answer.
      answer_ = MessageBoxW(nullptr, text, caption, type);
      done_ = true;
    });
  }
  // If a test returned early, for example through a failed ASSERT with the box still up, abandon()
  // clicks its buttons. Without that, join would block on a thread still inside MessageBoxW.
  ~BoxThread() {
    if (!done_) abandon();
    thread_.join();
  }
  // Returns the box, or null once waitFor gives up with an expectation failure. A box counts as
  // ready only when it is the first visible dialog-class window, is in the foreground, and has a
  // button holding the focus.
  HWND box() {
    HWND found = nullptr;
    EXPECT_TRUE(waitFor([&] {
      // Only the front of the list is taken, so each test keeps at most one box open at a time.
      auto boxes = visibleWindowsOfClass(u"#32770");
      found = boxes.empty() ? nullptr : boxes.front();
      if (!found || GetForegroundWindow() != found) return false;
      // Ready once a button has the keyboard focus: keys go there from then on.
      for (HWND button : childrenOf(found))
        if (SendMessageW(button, BM_GETSTATE, 0, 0) & BST_FOCUS) return true;
      return false;
    }));
    return found;
  }
  // Blocks until the thread has left MessageBoxW. On a timeout it records a failure and forces the
  // box shut, then returns whatever answer_ holds, which is -1 if the thread still has not
  // returned.
  int answer() {
    EXPECT_TRUE(waitFor([this] { return done_.load(); })) << "the box did not close";
    if (!done_) abandon();
    return answer_;
  }
  // Does not wait; used to check that a box is still open.
  bool done() const { return done_; }

 private:
  // A test that failed half way presses every button so the thread can end.
  void abandon() {
    // Clicks are posted, not sent, so the test thread never blocks on the box's thread while that
    // thread handles them.
    for (HWND b : visibleWindowsOfClass(u"#32770"))
      for (HWND button : childrenOf(b)) PostMessageW(b, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED), 0);
    // The result is ignored: the caller joins or returns either way.
    waitFor([this] { return done_.load(); });
  }
  std::thread thread_;
  // -1 stands for no answer yet, kept apart from the 0 that MessageBoxW returns for an unknown
  // button set.
  std::atomic<int> answer_{-1};
  std::atomic<bool> done_{false};
};

class MessageBoxes : public HeadlessTest {};

// Each case opens a fresh box, injects its keys once a button has focus, and compares the returned
// ID. For example, in the yes/no/cancel Tab case the focus moves Yes, No, Cancel, and Enter then
// answers IDCANCEL.
TEST_F(MessageBoxes, KeysAnswerEachKind) {
  struct Case {
    const char* name;
    UINT type;
    std::vector<unsigned> keys;
    int answer;
  } cases[] = {
      {"information, Enter", MB_OK | MB_ICONINFORMATION, {VK_RETURN}, IDOK},
      {"warning, Escape", MB_OK | MB_ICONWARNING, {VK_ESCAPE}, IDOK},
      {"error, space on OK", MB_OK | MB_ICONERROR, {VK_SPACE}, IDOK},
      {"question, Enter on Yes", MB_YESNO | MB_ICONQUESTION, {VK_RETURN}, IDYES},
      {"question, second default", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
      {"question, Escape does nothing, then N", MB_YESNO | MB_ICONQUESTION, {VK_ESCAPE, 'N'}, IDNO},
      {"yes/no/cancel, Escape", MB_YESNOCANCEL | MB_ICONQUESTION, {VK_ESCAPE}, IDCANCEL},
      {"yes/no/cancel, Tab twice", MB_YESNOCANCEL | MB_ICONQUESTION, {VK_TAB, VK_TAB, VK_RETURN}, IDCANCEL},
      {"yes/no/cancel, right arrow", MB_YESNOCANCEL | MB_ICONQUESTION, {VK_RIGHT, VK_SPACE}, IDNO},
      {"yes/no/cancel, Y", MB_YESNOCANCEL | MB_ICONQUESTION, {'Y'}, IDYES},
      {"OK/Cancel, Tab then Enter", MB_OKCANCEL, {VK_TAB, VK_RETURN}, IDCANCEL},
  };
  for (const auto& c : cases) {
    // The BoxThread lives for one iteration only, so its destructor clears any box a failed case
    // left open before the next case starts.
    BoxThread thread(u"Are you sure?", c.type);
    ASSERT_NE(nullptr, thread.box()) << c.name;
    for (unsigned k : c.keys) key(k);
    EXPECT_EQ(c.answer, thread.answer()) << c.name;
  }
}

// Buttons are sorted by their centres so that the index counts from the left. The control ID at
// that position is checked against the expected answer before the click, so a wrong order fails
// there rather than at the answer.
TEST_F(MessageBoxes, ClicksOnTheButtonsAnswer) {
  struct Case {
    UINT type;
    size_t button;
    int answer;
  } cases[] = {{MB_OK, 0, IDOK},           {MB_YESNO, 0, IDYES},       {MB_YESNO, 1, IDNO},
               {MB_YESNOCANCEL, 2, IDCANCEL}, {MB_YESNOCANCEL, 1, IDNO}, {MB_RETRYCANCEL, 0, IDRETRY}};
  for (const auto& c : cases) {
    BoxThread thread(u"Pick one", c.type | MB_ICONQUESTION);
    HWND box = thread.box();
    ASSERT_NE(nullptr, box);
    std::vector<HWND> buttons = childrenOf(box);
    std::sort(buttons.begin(), buttons.end(), [](HWND a, HWND b) { return centreOf(a).x < centreOf(b).x; });
    ASSERT_GT(buttons.size(), c.button);
    EXPECT_EQ(c.answer, GetDlgCtrlID(buttons[c.button]));
    POINT p = centreOf(buttons[c.button]);
    // The pointer is moved onto the button and given 20 ms before the press and release, both at
    // the same point.
    display->injectMouseMove(p.x, p.y);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    display->injectMouseButton(MouseButton::left, true, p.x, p.y);
    display->injectMouseButton(MouseButton::left, false, p.x, p.y);
    EXPECT_EQ(c.answer, thread.answer()) << c.type << " button " << c.button;
  }
}

// WM_CLOSE is sent from the test thread to the box owned by the other thread. After 30 ms the
// yes/no box must still be open, and only Y ends it; the OK box must answer IDOK to the same
// message.
TEST_F(MessageBoxes, CloseCountsAsEscapeOnlyWhereEscapeAnswers) {
  BoxThread yesNo(u"Stay?", MB_YESNO);
  HWND box = yesNo.box();
  ASSERT_NE(nullptr, box);
  SendMessageW(box, WM_CLOSE, 0, 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_FALSE(yesNo.done()) << "a yes/no box has no close answer";
  key('Y');
  EXPECT_EQ(IDYES, yesNo.answer());

  BoxThread ok(u"Note", MB_OK);
  box = ok.box();
  ASSERT_NE(nullptr, box);
  SendMessageW(box, WM_CLOSE, 0, 0);
  EXPECT_EQ(IDOK, ok.answer());
}

TEST_F(MessageBoxes, LinesAreKeptAndTheBoxIsCentredOnTheWorkArea) {
  // The last two texts both make three lines, one with CR LF and one with a bare LF around an
  // empty line, so their client heights must match.
  const char16_t* texts[] = {u"One line", u"Line one\r\nLine two\r\nLine three", u"A\n\nB"};
  std::vector<int> heights;
  for (const char16_t* text : texts) {
    BoxThread thread(text, MB_OK | MB_ICONINFORMATION, u"Caption text");
    HWND box = thread.box();
    ASSERT_NE(nullptr, box);
    // 32 units hold the 12-character caption and its terminator.
    char16_t caption[32] = {};
    GetWindowTextW(box, caption, 32);
    EXPECT_EQ(std::u16string(u"Caption text"), caption);
    EXPECT_EQ(std::u16string(u"#32770"), classOf(box));
    RECT r;
    GetWindowRect(box, &r);
    // The centre of the window rect, found by integer halving, must be within one pixel of (512,
    // 364) in screen coordinates.
    EXPECT_NEAR(1024 / 2, (r.left + r.right) / 2, 1);
    EXPECT_NEAR(728 / 2, (r.top + r.bottom) / 2, 1);
    RECT client;
    GetClientRect(box, &client);
    // GetClientRect's top is 0, so bottom is the client height.
    heights.push_back(client.bottom);
    key(VK_RETURN);
    EXPECT_EQ(IDOK, thread.answer());
  }
  EXPECT_GT(heights[1], heights[0]) << "three lines need more room than one";
  EXPECT_EQ(heights[1], heights[2]) << "an empty line keeps its height";
}

// Information and question share a colour. With no icon flag, the same sample point is expected to
// be white.
TEST_F(MessageBoxes, EachKindShowsItsIcon) {
  struct Case {
    UINT type;
    COLORREF disc;
  } cases[] = {{MB_ICONINFORMATION, RGB(0, 103, 192)},
               {MB_ICONQUESTION, RGB(0, 103, 192)},
               {MB_ICONERROR, RGB(209, 52, 56)},
               {MB_ICONWARNING, RGB(255, 196, 0)},
               {0, RGB(255, 255, 255)}};
  for (const auto& c : cases) {
    BoxThread thread(u"Something happened", MB_OK | c.type);
    HWND box = thread.box();
    ASSERT_NE(nullptr, box);
    // The icon sits 16 pixels inside the client area; its lower left part is plain disc or triangle.
    POINT client{0, 0};
    ClientToScreen(box, &client);
    RECT frame;
    GetWindowRect(box, &frame);
    // The offsets are relative to the window rect, frame included: the client origin's offset,
    // plus 16 to the icon, plus 9 across and 24 down into it. For example, a client origin 3 by 30
    // inside the frame gives (28, 70).
    int x = client.x - frame.left + 16 + 9, y = client.y - frame.top + 16 + 24;
    // Polled with a limit of 1000, since the icon can reach the display after the button focus
    // that box() waits for.
    EXPECT_TRUE(waitFor([&] { return presentedPixel(display, box, x, y) == c.disc; }, 1000))
        << std::hex << c.type << " got " << presentedPixel(display, box, x, y);
    key(VK_RETURN);
    EXPECT_EQ(IDOK, thread.answer());
  }
}

TEST_F(MessageBoxes, UnknownButtonSetsAnswerZeroWithoutAWindow) {
  // 0x0F names no button set: the call returns 0 on this thread and creates no dialog, so no
  // BoxThread is needed.
  EXPECT_EQ(0, MessageBoxW(nullptr, u"text", u"caption", 0x0F));
  EXPECT_TRUE(visibleWindowsOfClass(u"#32770").empty());
}

}  // namespace
