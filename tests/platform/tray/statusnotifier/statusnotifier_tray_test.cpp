// The StatusNotifierItem tray against a watcher on a private session bus: the icon registers as an
// item, its tip is its title and tool tip, the panel's Activate and ContextMenu calls reach the window
// as its callback message with left and right clicks, and without a watcher or a host the icon is
// refused.
#include "StatusNotifierWatcher.h"
#include "platform/support/UiSupport.h"
#include "platform/support/DibSection.h"

#include <win/icon.h>

#include <win/error.h>
#include <win/shellapi.h>

namespace {

constexpr UINT kCallback = WM_USER + 2;

class StatusNotifierTrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("VESPER_TRAY", "statusnotifier", 1);
    uisupport::openHeadless();
    ASSERT_TRUE(bus.ready());
    window = recorder.create(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
    data.cbSize = sizeof data;
    data.hWnd = window;
    data.uID = 0;
    data.uFlags = NIF_MESSAGE | NIF_TIP;
    data.uCallbackMessage = kCallback;
    std::u16string tip = u"Vesper";
    std::copy(tip.begin(), tip.end(), data.szTip);
  }
  void TearDown() override { DestroyWindow(window); }

  sni::PrivateSessionBus bus;
  uisupport::Recorder recorder;
  HWND window = nullptr;
  NOTIFYICONDATAW data{};
};

TEST_F(StatusNotifierTrayTest, TheItemRegistersAndThePanelsCallsReachTheWindow) {
  sni::Watcher watcher(bus.address(), true);
  ASSERT_TRUE(watcher.ready());
  ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
  ASSERT_EQ(watcher.items().size(), 1u);
  std::string item = watcher.items()[0];
  EXPECT_EQ(item.rfind("org.kde.StatusNotifierItem-" + std::to_string(getpid()) + "-", 0), 0u) << item;
  EXPECT_EQ(watcher.property(item, "Title"), "Vesper");
  EXPECT_EQ(watcher.property(item, "Status"), "Active");

  std::u16string tip = u"Vesper - Sleep";
  std::fill(std::begin(data.szTip), std::end(data.szTip), 0);
  std::copy(tip.begin(), tip.end(), data.szTip);
  data.uFlags = NIF_TIP;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &data));
  EXPECT_EQ(watcher.property(item, "Title"), "Vesper - Sleep");

  ASSERT_TRUE(watcher.call(item, "Activate"));
  ASSERT_TRUE(watcher.call(item, "ContextMenu"));
  ASSERT_TRUE(uisupport::waitFor([&] {
    uisupport::pump();
    return recorder.entries(kCallback).size() >= 4;
  }));
  auto calls = recorder.entries(kCallback);
  std::vector<LPARAM> mouse;
  for (const auto& c : calls) mouse.push_back(c.lParam);
  EXPECT_EQ(mouse, (std::vector<LPARAM>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP}));

  // The icon's picture is published as ARGB in network byte order.
  uint32_t* pixels = nullptr;
  HBITMAP colour = testsupport::makeDibSection(nullptr, 2, 1, &pixels);
  ASSERT_NE(pixels, nullptr);
  pixels[0] = 0xFF102030;
  pixels[1] = 0x80405060;
  ICONINFO info{TRUE, 0, 0, nullptr, colour};
  HICON icon = CreateIconIndirect(&info);
  ASSERT_NE(icon, nullptr);
  data.uFlags = NIF_ICON;
  data.hIcon = icon;
  ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &data));
  int width = 0, height = 0;
  std::vector<uint8_t> bytes = watcher.pixmap(item, &width, &height);
  EXPECT_EQ(width, 2);
  EXPECT_EQ(height, 1);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFF, 0x10, 0x20, 0x30, 0x80, 0x40, 0x50, 0x60}));

  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  DestroyIcon(icon);
  DeleteObject(colour);
  // The item has left the bus with its name.
  EXPECT_FALSE(watcher.call(item, "Activate"));
}

TEST_F(StatusNotifierTrayTest, WithoutAWatcherOrAHostTheIconIsRefused) {
  SetLastError(0);
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  sni::Watcher watcher(bus.address(), false);
  ASSERT_TRUE(watcher.ready());
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data));
  EXPECT_TRUE(watcher.items().empty());
}

}  // namespace
