// The notification-area icon on the headless tray: added, changed in the parts the flags name,
// clicked (the window gets its callback message with the mouse message) and removed; refused without
// a tray and for malformed requests.
#include "platform/support/UiSupport.h"
#include "tray/TrayBackend.h"
#include "tray/headless/HeadlessTray.h"

#include <win/error.h>
#include <win/shellapi.h>

#include <cstring>

namespace {

using platform::tray::TrayBackend;
using platform::tray::headless::HeadlessTray;

// The callback message stored on the icon. The tests check that it is kept and that clicks arrive
// as this message.
constexpr UINT kCallback = WM_USER + 2;

class HeadlessTrayTest : public ::testing::Test {
 protected:
  // setAvailable(true) comes first because the tray is a single shared instance, and a test may
  // switch it off. The window is made through the recorder so the callback messages it gets can be
  // inspected.
  void SetUp() override {
    uisupport::openHeadless();
    HeadlessTray::instance().setAvailable(true);
    window = recorder.create(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
    ASSERT_NE(window, nullptr);
  }
  void TearDown() override { DestroyWindow(window); }

  // Builds a request for this window with icon id 0. At most 127 tip units are copied, and the
  // value-initialised struct supplies the zeros after them. For u"Vesper", units 0–5 hold the text
  // and the rest stay 0.
  NOTIFYICONDATAW record(UINT flags, const char16_t* tip) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = 0;
    data.uFlags = flags;
    data.uCallbackMessage = kCallback;
    data.hIcon = reinterpret_cast<HICON>(static_cast<uintptr_t>(0x1234));
    for (size_t i = 0; tip[i] && i < 127; ++i) data.szTip[i] = tip[i];
    return data;
  }

  uisupport::Recorder recorder;
  HWND window = nullptr;
};

TEST_F(HeadlessTrayTest, AnIconIsAddedChangedClickedAndRemoved) {
  // The tip's callback is set to 0 below, so if NIM_MODIFY did not honour the flags, kCallback
  // would be lost.
  NOTIFYICONDATAW data = record(NIF_MESSAGE | NIF_ICON | NIF_TIP, u"Vesper");
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
  auto shown = HeadlessTray::instance().icon(window, 0);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->tip, u"Vesper");
  EXPECT_EQ(shown->callbackMessage, kCallback);

  // Only the tip changes: the callback message stays.
  NOTIFYICONDATAW tip = record(NIF_TIP, u"Vesper - Sleep");
  tip.uCallbackMessage = 0;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &tip));
  EXPECT_EQ(HeadlessTray::instance().icon(window, 0)->tip, u"Vesper - Sleep");
  EXPECT_EQ(HeadlessTray::instance().icon(window, 0)->callbackMessage, kCallback);

  // Each click yields a callback message only after pumping. wParam carries the icon id (0 here)
  // and lParam carries the mouse message, in click order.
  ASSERT_TRUE(HeadlessTray::instance().click(window, 0, WM_LBUTTONDOWN));
  ASSERT_TRUE(HeadlessTray::instance().click(window, 0, WM_RBUTTONDOWN));
  uisupport::pump();
  auto calls = recorder.entries(kCallback);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].wParam, 0u);
  EXPECT_EQ(calls[0].lParam, WM_LBUTTONDOWN);
  EXPECT_EQ(calls[1].lParam, WM_RBUTTONDOWN);

  // After deletion the icon is gone, and a click on it reports false.
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  EXPECT_FALSE(HeadlessTray::instance().icon(window, 0).has_value());
  EXPECT_FALSE(HeadlessTray::instance().click(window, 0, WM_LBUTTONDOWN));
}

// All 128 units of szTip are filled with no terminator. The stored tip stops at 127 units rather
// than reading past the array.
TEST_F(HeadlessTrayTest, AVeryLongTipIsCutTo127Units) {
  NOTIFYICONDATAW data = record(NIF_TIP, u"");
  for (size_t i = 0; i < 128; ++i) data.szTip[i] = u'x';  // no terminator at all
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
  EXPECT_EQ(HeadlessTray::instance().icon(window, 0)->tip, std::u16string(127, u'x'));
  Shell_NotifyIconW(NIM_DELETE, &data);
}

// Each case copies a valid request and changes only its size, its window or the message.
// SetLastError(0) first keeps a stale code from passing the check. Modify and delete of an icon
// never added give ERROR_NOT_FOUND. A cbSize of 8, or 4 more than the struct, is invalid, as is
// the unknown message 7. A null window gives ERROR_INVALID_WINDOW_HANDLE.
TEST_F(HeadlessTrayTest, WrongRequestsFailWithTheirErrors) {
  NOTIFYICONDATAW data = record(NIF_MESSAGE | NIF_TIP, u"Vesper");
  struct Case {
    DWORD message;
    DWORD cbSize;
    HWND window;
    DWORD error;
  };
  const Case cases[] = {
      {NIM_MODIFY, sizeof data, window, ERROR_NOT_FOUND},
      {NIM_DELETE, sizeof data, window, ERROR_NOT_FOUND},
      {NIM_ADD, 8, window, ERROR_INVALID_PARAMETER},
      {NIM_ADD, sizeof data + 4, window, ERROR_INVALID_PARAMETER},
      {NIM_ADD, sizeof data, nullptr, ERROR_INVALID_WINDOW_HANDLE},
      {7, sizeof data, window, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    NOTIFYICONDATAW d = data;
    d.cbSize = c.cbSize;
    d.hWnd = c.window;
    SetLastError(0);
    EXPECT_FALSE(Shell_NotifyIconW(c.message, &d)) << c.message;
    EXPECT_EQ(GetLastError(), c.error) << c.message;
  }
  // A null request fails; its error code is not checked.
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, nullptr));
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
  SetLastError(0);
  // A second add with the same window and id fails with ERROR_ALREADY_EXISTS.
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
}

// With the tray switched off, adding reports ERROR_NOT_SUPPORTED and keeps no icon. Switching it
// back on lets the same request succeed.
TEST_F(HeadlessTrayTest, WithoutATrayAddingFails) {
  HeadlessTray::instance().setAvailable(false);
  NOTIFYICONDATAW data = record(NIF_MESSAGE | NIF_TIP, u"Vesper");
  SetLastError(0);
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_TRUE(HeadlessTray::instance().icons().empty());
  HeadlessTray::instance().setAvailable(true);
  EXPECT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
  EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
}

// kindFor takes the variable's value first and the display second. An unset or empty value follows
// the display: headless gives headless, x11 gives desktop, none gives none. A set value overrides
// the display. An unknown name such as "xembedded" gives none, not xembed.
TEST(TrayChoiceTest, TheEnvironmentAndTheDisplayChooseTheTray) {
  struct Case {
    const char* value;
    const char* display;
    const char* kind;
  };
  const Case cases[] = {
      {nullptr, "headless", "headless"},     {"", "x11", "desktop"},
      {nullptr, "x11", "desktop"},           {nullptr, "none", "none"},
      {"headless", "x11", "headless"},       {"none", "headless", "none"},
      {"statusnotifier", "headless", "statusnotifier"}, {"xembed", "x11", "xembed"},
      {"xembedded", "x11", "none"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(TrayBackend::kindFor(c.value, c.display), c.kind) << (c.value ? c.value : "<unset>");
}

}  // namespace
