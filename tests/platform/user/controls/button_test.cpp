// The BUTTON class on the headless display: clicks, the space key and double clicks reported to the
// parent, check boxes and their check message, styles, the ideal size following the font, the
// background asked of the parent, and the pressed, disabled, focus and default looks.
#include "platform/support/UiSupport.h"

#include <win/controls.h>
#include <win/text.h>

#include <algorithm>
#include <iterator>

using namespace uisupport;

namespace {

// The id is passed as the HMENU when the button is created, so it becomes the control id that
// notifications() expects in the low word of every WM_COMMAND the parent logs.
constexpr int buttonId = 42;

class Buttons : public ::testing::Test {
 protected:
  // The parent is a visible popup at 100,100, so screen points used by the mouse tests map to its
  // client area by subtracting 100,100; a button at 20,20 then starts at screen 120,120.
  void SetUp() override {
    display = openHeadless();
    parent.create(WS_POPUP | WS_VISIBLE, 100, 100, 300, 200);
    ASSERT_NE(nullptr, parent.handle);
  }
  // Destroying the parent also takes down any button a test failed to destroy, so no case leaks a
  // child into the next test.
  void TearDown() override { DestroyWindow(parent.handle); }

  // Each button is a visible child of the parent, so its notifications reach parent's log; the
  // defaults give a 100x30 button at client 20,20.
  HWND button(DWORD style, const char16_t* text = u"Press", int x = 20, int y = 20, int w = 100, int h = 30) {
    return CreateWindowExW(0, WC_BUTTONW, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent.handle,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(buttonId)), nullptr, nullptr);
  }
  // The notification codes of the button's WM_COMMAND messages to the parent, in order.
  std::vector<WORD> notifications(HWND from) const {
    // Each logged WM_COMMAND must carry buttonId and the button's own handle, otherwise an EXPECT
    // fails while the code is still collected, so a stray sender shows up as an error rather than
    // as a missing entry.
    std::vector<WORD> out;
    for (const auto& e : parent.entries(WM_COMMAND)) {
      EXPECT_EQ(buttonId, LOWORD(e.wParam));
      EXPECT_EQ(reinterpret_cast<LPARAM>(from), e.lParam);
      out.push_back(HIWORD(e.wParam));
    }
    return out;
  }
  void paintNow() {
    // RDW_UPDATENOW paints synchronously, and RDW_ALLCHILDREN reaches the buttons; the pump that
    // follows lets the display present the frame before pixel() reads it.
    RedrawWindow(parent.handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump();
  }
  // Coordinates are in the parent's client area, so pixel(21, 21) is one pixel inside a button
  // placed at 20,20.
  COLORREF pixel(int x, int y) { return presentedPixel(display, parent.handle, x, y); }

  HeadlessDisplay* display = nullptr;
  Recorder parent;
};

// The press lands at screen 170,135, which is 50,15 inside the button. A release at 121,121 is 1,1
// inside and still clicks. A release at 260 is 140 across a 100-wide button, and one at 200 is 80
// down a 30-high button, so neither clicks. In every case the capture taken on the press must be
// released.
TEST_F(Buttons, AClickArrivesAsBnClickedOnlyWhenReleasedInside) {
  struct Case {
    int releaseX, releaseY;
    size_t clicks;
  } cases[] = {{170, 135, 1}, {121, 121, 1}, {260, 135, 0}, {170, 200, 0}};
  for (const Case& c : cases) {
    HWND b = button(BS_PUSHBUTTON);
    // Clearing after creation drops messages the parent got while the button was made, so only the
    // click's notifications are counted.
    parent.clear();
    display->injectMouseMove(170, 135);
    display->injectMouseButton(MouseButton::left, true, 170, 135);
    pump();  // the button takes the capture on the press
    display->injectMouseMove(c.releaseX, c.releaseY);
    display->injectMouseButton(MouseButton::left, false, c.releaseX, c.releaseY);
    pump();
    EXPECT_EQ(c.clicks, notifications(b).size()) << c.releaseX << "," << c.releaseY;
    EXPECT_EQ(nullptr, GetCapture());
    DestroyWindow(b);
  }
}

TEST_F(Buttons, SpaceKeyAndBmClickPressTheFocusedButton) {
  HWND b = button(BS_PUSHBUTTON);
  // Focus has to be on the button before the space key, since the key goes to the focused window;
  // the pump delivers the focus change before the log is cleared.
  SetFocus(b);
  pump();
  parent.clear();
  display->injectKey(VK_SPACE, true);
  pump();
  // While space is held the button shows as pushed and keeps the focus bit, and nothing is
  // reported until the key comes up.
  EXPECT_EQ(BST_PUSHED | BST_FOCUS, SendMessageW(b, BM_GETSTATE, 0, 0) & (BST_PUSHED | BST_FOCUS));
  display->injectKey(VK_SPACE, false);
  pump();
  EXPECT_EQ(std::vector<WORD>{BN_CLICKED}, notifications(b));
  EXPECT_EQ(0, SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED);
  // BM_CLICK adds one BN_CLICKED to the log, which is not cleared, so the count rises to two.
  SendMessageW(b, BM_CLICK, 0, 0);
  EXPECT_EQ((std::vector<WORD>{BN_CLICKED, BN_CLICKED}), notifications(b));
  EnableWindow(b, FALSE);
  SendMessageW(b, BM_CLICK, 0, 0);
  EXPECT_EQ(2u, notifications(b).size()) << "a disabled button is not clicked";
  DestroyWindow(b);
}

// Without BS_NOTIFY the second click of a pair reports BN_CLICKED again; with it the pair reports
// BN_DOUBLECLICKED. The clicks land at 150,130, which is 30,10 inside the button.
TEST_F(Buttons, DoubleClicksNotifyWithBsNotifyAndClickAgainWithout) {
  struct Case {
    DWORD style;
    std::vector<WORD> codes;
  } cases[] = {{BS_PUSHBUTTON, {BN_CLICKED, BN_CLICKED}}, {BS_PUSHBUTTON | BS_NOTIFY, {BN_CLICKED, BN_DOUBLECLICKED}}};
  for (const Case& c : cases) {
    HWND b = button(c.style);
    pump();
    parent.clear();
    display->injectClick(MouseButton::left, 150, 130);
    pump();
    display->injectClick(MouseButton::left, 150, 130);
    pump();
    std::vector<WORD> codes = notifications(b);
    // BN_SETFOCUS is removed before comparing, because a BS_NOTIFY button also reports gaining
    // focus on the first click and the case lists only the click codes.
    codes.erase(std::remove_if(codes.begin(), codes.end(), [](WORD w) { return w == BN_SETFOCUS; }), codes.end());
    EXPECT_EQ(c.codes, codes) << std::hex << c.style;
    DestroyWindow(b);
  }
}

// Records the check messages that reach a subclassed button before its own procedure.
WNDPROC original = nullptr;
// The subclass procedure writes this global, so it is cleared before each use and holds the wParam
// of each BM_SETCHECK in arrival order.
std::vector<WPARAM> checksSeen;
// Every message is passed on to the saved procedure, so the button behaves as before and the hook
// only observes.
LRESULT CALLBACK watchChecks(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == BM_SETCHECK) checksSeen.push_back(wParam);
  return CallWindowProcW(original, window, message, wParam, lParam);
}

TEST_F(Buttons, AutoCheckBoxesSendThemselvesTheCheckMessageBeforeTellingTheParent) {
  HWND box = button(BS_AUTOCHECKBOX, u"Option");
  // SetWindowLongPtrW returns the previous procedure, which watchChecks needs in order to forward
  // messages, so it is stored before any message can arrive.
  original = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&watchChecks)));
  checksSeen.clear();
  parent.clear();
  // The click at screen 130,135 is 10,15 inside the box, over its check mark area.
  display->injectClick(MouseButton::left, 130, 135);
  pump();
  EXPECT_EQ(BST_CHECKED, SendMessageW(box, BM_GETCHECK, 0, 0));
  display->injectClick(MouseButton::left, 130, 135);
  pump();
  EXPECT_EQ(BST_UNCHECKED, SendMessageW(box, BM_GETCHECK, 0, 0));
  // Both toggles arrive as BM_SETCHECK sent to the box itself, which is why the subclass sees
  // them; the parent still gets one BN_CLICKED per click.
  EXPECT_EQ((std::vector<WPARAM>{BST_CHECKED, BST_UNCHECKED}), checksSeen);
  std::vector<WORD> codes = notifications(box);
  EXPECT_EQ(2, std::count(codes.begin(), codes.end(), BN_CLICKED));
  DestroyWindow(box);
}

// Push buttons keep no check state and read back unchecked. A two-state box turns the
// indeterminate value into checked. Only the three-state kind keeps indeterminate. An unknown
// value such as 7 leaves the box unchecked.
TEST_F(Buttons, TheCheckMessageKeepsStatesEachKindCanShow) {
  struct Case {
    DWORD style;
    WPARAM set;
    LRESULT read;
  } cases[] = {
      {BS_PUSHBUTTON, BST_CHECKED, BST_UNCHECKED},      {BS_DEFPUSHBUTTON, BST_CHECKED, BST_UNCHECKED},
      {BS_AUTOCHECKBOX, BST_CHECKED, BST_CHECKED},      {BS_CHECKBOX, BST_CHECKED, BST_CHECKED},
      {BS_AUTOCHECKBOX, BST_INDETERMINATE, BST_CHECKED}, {BS_AUTO3STATE, BST_INDETERMINATE, BST_INDETERMINATE},
      {BS_AUTOCHECKBOX, 7, BST_UNCHECKED},
  };
  for (const Case& c : cases) {
    HWND b = button(c.style);
    SendMessageW(b, BM_SETCHECK, c.set, 0);
    EXPECT_EQ(c.read, SendMessageW(b, BM_GETCHECK, 0, 0)) << std::hex << c.style << " " << c.set;
    DestroyWindow(b);
  }
}

TEST_F(Buttons, SetStyleSwitchesTheDefaultLookAndDialogCode) {
  HWND b = button(BS_PUSHBUTTON);
  // Before the style change the button reports itself as a non-default push button to dialog
  // keyboard handling.
  EXPECT_EQ(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, SendMessageW(b, WM_GETDLGCODE, 0, 0));
  // BM_SETSTYLE with TRUE in lParam redraws the button; the next lines check that only the low
  // word of the style changed and WS_CHILD survived.
  SendMessageW(b, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  EXPECT_EQ(static_cast<DWORD>(BS_DEFPUSHBUTTON), GetWindowLongW(b, GWL_STYLE) & BS_TYPEMASK);
  EXPECT_TRUE(GetWindowLongW(b, GWL_STYLE) & WS_CHILD) << "only the low word changes";
  EXPECT_EQ(DLGC_BUTTON | DLGC_DEFPUSHBUTTON, SendMessageW(b, WM_GETDLGCODE, 0, 0));
  paintNow();
  // 21,21 is one pixel inside the button, where a default button draws its second frame line;
  // after switching back, the same pixel shows the plain face.
  EXPECT_EQ(RGB(0, 120, 215), pixel(21, 21)) << "the second frame line of a default button";
  SendMessageW(b, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  paintNow();
  EXPECT_EQ(RGB(225, 225, 225), pixel(21, 21));
  DestroyWindow(b);
}

HFONT fontOfHeight(int height) {
  LOGFONTW lf{};
  // A negative lfHeight asks GDI for a character height rather than a cell height, so 11 and 22
  // compare glyph sizes directly.
  lf.lfHeight = -height;
  lf.lfWeight = FW_NORMAL;
  const char16_t face[] = u"MS Shell Dlg 2";
  // std::end includes the literal's terminating null, so the face name is copied already
  // terminated; it fits in lfFaceName's 32 characters.
  std::copy(std::begin(face), std::end(face), lf.lfFaceName);
  return CreateFontIndirectW(&lf);
}

TEST_F(Buttons, IdealSizeFollowsTheFontAndTheCaption) {
  // Only small is checked for null; large is used later without a check.
  HFONT small = fontOfHeight(11), large = fontOfHeight(22);
  ASSERT_NE(nullptr, small);
  HWND b = button(BS_PUSHBUTTON, u"Shutdown");
  SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(small), FALSE);
  EXPECT_EQ(reinterpret_cast<LRESULT>(small), SendMessageW(b, WM_GETFONT, 0, 0));
  SIZE withSmall{}, withLarge{}, longer{};
  EXPECT_TRUE(SendMessageW(b, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&withSmall)));
  SendMessageW(b, WM_SETFONT, reinterpret_cast<WPARAM>(large), FALSE);
  SendMessageW(b, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&withLarge));
  SetWindowTextW(b, u"Shutdown the computer");
  SendMessageW(b, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&longer));
  EXPECT_GT(withLarge.cx, withSmall.cx);
  EXPECT_GT(withLarge.cy, withSmall.cy);
  EXPECT_GT(longer.cx, withLarge.cx);
  // A longer caption widens the ideal size but, on a single line with the same font, keeps its
  // height.
  EXPECT_EQ(longer.cy, withLarge.cy);
  // With a null SIZE pointer the message has nowhere to write and returns FALSE.
  EXPECT_FALSE(SendMessageW(b, BCM_GETIDEALSIZE, 0, 0)) << "no size to fill";

  // The ideal size holds the caption as DrawTextW measures it, with room around it.
  HDC dc = CreateCompatibleDC(nullptr);
  // Measuring with the same large font and DT_SINGLELINE gives the bare text extent; the ideal
  // size must be strictly larger on both axes to leave room around the caption.
  SelectObject(dc, large);
  RECT text{0, 0, 0, 0};
  DrawTextW(dc, u"Shutdown the computer", -1, &text, DT_CALCRECT | DT_SINGLELINE);
  DeleteDC(dc);
  EXPECT_GT(longer.cx, text.right);
  EXPECT_GT(longer.cy, text.bottom);
  DestroyWindow(b);
  DeleteObject(small);
  DeleteObject(large);
}

TEST_F(Buttons, TheParentChoosesTheBackgroundThroughCtlColorBtn) {
  HBRUSH red = CreateSolidBrush(RGB(200, 0, 0));
  // The parent's handler answers only WM_CTLCOLORBTN, returning the red brush; every other message
  // falls through to the parent's normal handling.
  parent.answer([red](UINT m, WPARAM, LPARAM, LRESULT* r) {
    if (m != WM_CTLCOLORBTN) return false;
    *r = reinterpret_cast<LRESULT>(red);
    return true;
  });
  HWND box = button(BS_AUTOCHECKBOX, u"Option", 20, 20, 150, 30);
  paintNow();
  auto asked = parent.entries(WM_CTLCOLORBTN);
  ASSERT_FALSE(asked.empty());
  // The last request names the box in lParam, so the brush is asked for on behalf of that control.
  EXPECT_EQ(reinterpret_cast<LPARAM>(box), asked.back().lParam);
  // The box spans client x 20 to 170; x 160 lies past the caption text and y 21 sits above the
  // check square, so both show the parent's brush.
  EXPECT_EQ(RGB(200, 0, 0), pixel(20 + 160 - 20, 21)) << "beside the caption";
  EXPECT_EQ(RGB(200, 0, 0), pixel(20, 20)) << "above the box";
  // The handler is removed before the brush is deleted, so no later paint can return a deleted
  // brush.
  parent.answer(nullptr);
  DestroyWindow(box);
  DeleteObject(red);
}

// 20+10, 20+15 is a point on the button face away from the caption; 20+3, 20+3 is where the focus
// rectangle is drawn, so only the focused case shows a dark pixel there.
TEST_F(Buttons, PressedDisabledAndFocusedLooksDiffer) {
  struct Case {
    const char* name;
    std::function<void(HWND)> setUp;
    COLORREF face;
    COLORREF focusDot;
  } cases[] = {
      {"normal", [](HWND) {}, RGB(225, 225, 225), RGB(225, 225, 225)},
      {"pressed", [](HWND b) { SendMessageW(b, BM_SETSTATE, TRUE, 0); }, RGB(204, 228, 247), RGB(204, 228, 247)},
      {"disabled", [](HWND b) { EnableWindow(b, FALSE); }, RGB(236, 236, 236), RGB(236, 236, 236)},
      {"focused", [](HWND b) { SetFocus(b); }, RGB(225, 225, 225), RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    HWND b = button(BS_PUSHBUTTON, u"OK");
    c.setUp(b);
    paintNow();
    EXPECT_EQ(c.face, pixel(20 + 10, 20 + 15)) << c.name;
    EXPECT_EQ(c.focusDot, pixel(20 + 3, 20 + 3)) << c.name;
    DestroyWindow(b);
  }
}

TEST_F(Buttons, ACheckedBoxShowsItsMark) {
  // The box is only 13 high at 20,20, so its check square sits near the top left, inside the
  // sampled region.
  HWND box = button(BS_AUTOCHECKBOX, u"Option", 20, 20, 150, 13);
  paintNow();
  auto inkInBox = [&] {
    int dark = 0;
    // The sample covers the 9 by 9 pixels from 22 to 30 on each axis, 81 in all, and counts those
    // whose red part is below 100 as ink.
    for (int y = 22; y < 31; ++y)
      for (int x = 22; x < 31; ++x)
        if (GetRValue(pixel(x, y)) < 100) ++dark;
    return dark;
  };
  EXPECT_EQ(0, inkInBox());
  SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
  paintNow();
  // More than 6 dark pixels means a mark was drawn; before the check the count was 0.
  EXPECT_GT(inkInBox(), 6);
  DestroyWindow(box);
}

}  // namespace

#include <framework/Button.h>

namespace {

TEST_F(Buttons, TheFrameworkButtonWrapsTheClass) {
  // The wrapper gives the framework button an owner object for the raw parent window.
  CWnd* parentWrapper = CWnd::FromHandle(parent.handle);
  CButton box;
  // The control id 7 passed here is read back below through GetDlgCtrlID.
  ASSERT_TRUE(box.Create(u"Option", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{10, 10, 110, 30}, parentWrapper, 7));
  // The framework button must create a window of the same class as the raw tests.
  EXPECT_EQ(std::u16string(WC_BUTTONW), classOf(box.GetSafeHwnd()));
  EXPECT_EQ(7, box.GetDlgCtrlID());
  box.SetCheck(BST_CHECKED);
  EXPECT_EQ(BST_CHECKED, box.GetCheck());
  EXPECT_EQ(static_cast<UINT>(BS_AUTOCHECKBOX), box.GetButtonStyle() & BS_TYPEMASK);
  box.SetState(TRUE);
  EXPECT_TRUE(box.GetState() & BST_PUSHED);
  SIZE ideal{};
  EXPECT_TRUE(box.GetIdealSize(&ideal));
  EXPECT_GT(ideal.cx, 13);
  box.DestroyWindow();
}

}  // namespace
