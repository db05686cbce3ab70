// A system without libsystemd, libxcb-cursor, libjpeg, fontconfig and xkbcommon (this program names
// libraries that do not exist, see MissingLibraries.cpp): each forwarder fails as its library fails
// for a missing service, each library is said once on stderr, and the features behind them give up
// cleanly while the window still shows: the power actions report the service as not running, the tray
// icon is refused, the cursor stays the server's default, a JPEG picture fails to decode before
// anything is made, a font has no faces (text is measured and drawn without glyphs) and keys, without
// a keymap, are dropped.
#include "platform/power/PowerFixture.h"
#include "platform/support/UiSupport.h"
#include "platform/support/X11Session.h"

#include "gdi/text/FaceMatchCache.h"
#include "gdi/text/FaceMatcher.h"
#include "loader/LazyLibraries.h"
#include "support/ScratchFolder.h"

#include <win/error.h>
#include <win/gdi.h>
#include <win/notifyicon.h>
#include <win/power.h>
#include <win/text.h>
#include <win/user.h>

#include <systemd/sd-bus.h>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <jpeglib.h>

using namespace x11support;

namespace {

const bool session = useX11Session(XvfbServer::NoWindowManager);

bool saidOnce(const std::string& said, const std::string& soname) {
  std::string line = "vesper: " + soname + " cannot be loaded: ";
  size_t at = said.find(line);
  return at != std::string::npos && said.find(line, at + 1) == std::string::npos;
}

TEST(MissingLibraries, TheProgramLoadsTheTestsNamesInsteadOfTheRealOnes) {
  EXPECT_STREQ(platform::loader::libsystemd().soname(), "libvesper-missing-systemd.so.0");
  EXPECT_STREQ(platform::loader::libxcbCursor().soname(), "libvesper-missing-xcb-cursor.so.0");
  EXPECT_STREQ(platform::loader::libjpeg().soname(), "libvesper-missing-jpeg.so.62");
  EXPECT_STREQ(platform::loader::libfontconfig().soname(), "libvesper-missing-fontconfig.so.1");
  EXPECT_STREQ(platform::loader::libxkbcommon().soname(), "libvesper-missing-xkbcommon.so.0");
  EXPECT_STREQ(platform::loader::libxkbcommonX11().soname(), "libvesper-missing-xkbcommon-x11.so.0");
}

TEST(MissingLibraries, SdBusFailsAsWithoutABusAndSaysSoOnce) {
  testing::internal::CaptureStderr();
  sd_bus* bus = nullptr;
  EXPECT_EQ(sd_bus_new(&bus), -ENOMEDIUM);
  EXPECT_EQ(bus, nullptr);
  EXPECT_EQ(sd_bus_open_user(&bus), -ENOMEDIUM);
  EXPECT_EQ(bus, nullptr);
  EXPECT_EQ(sd_bus_start(bus), -ENOMEDIUM);
  EXPECT_EQ(sd_bus_set_address(bus, "unix:path=/nonexistent"), -ENOMEDIUM);

  // A call fills its error and leaves the reply as it was; the error is set and frees cleanly.
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  EXPECT_EQ(sd_bus_call_method(bus, "org.freedesktop.login1", "/org/freedesktop/login1",
                               "org.freedesktop.login1.Manager", "Reboot", &error, &reply, "b", 1),
            -ENOMEDIUM);
  EXPECT_EQ(reply, nullptr);
  EXPECT_TRUE(sd_bus_error_is_set(&error));
  EXPECT_STREQ(error.name, "System.Error.ENOMEDIUM");
  sd_bus_error_free(&error);
  EXPECT_FALSE(sd_bus_error_is_set(&error));
  EXPECT_EQ(error.message, nullptr);
  char* text = nullptr;
  EXPECT_EQ(sd_bus_get_property_string(bus, "a.b", "/a", "a.b", "Id", nullptr, &text), -ENOMEDIUM);
  EXPECT_EQ(text, nullptr);

  EXPECT_EQ(sd_bus_message_append(nullptr, "s", "x"), -ENOMEDIUM);
  EXPECT_EQ(sd_bus_message_read(nullptr, "b", nullptr), -ENOMEDIUM);
  EXPECT_EQ(sd_bus_emit_signal(bus, "/a", "a.b", "C", ""), -ENOMEDIUM);
  EXPECT_EQ(sd_bus_reply_method_return(nullptr, ""), -ENOMEDIUM);
  // What releases things has nothing to release.
  EXPECT_EQ(sd_bus_message_unref(nullptr), nullptr);
  EXPECT_EQ(sd_bus_slot_unref(nullptr), nullptr);
  EXPECT_EQ(sd_bus_flush_close_unref(nullptr), nullptr);
  EXPECT_EQ(sd_bus_unref(nullptr), nullptr);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(saidOnce(said, "libvesper-missing-systemd.so.0")) << said;
}

class MissingSystemdPower : public PowerTest {
 protected:
  void SetUp() override {
    PowerTest::SetUp();
    unsetenv("VESPER_POWER_LOG");
    // Should the library be found after all, no request can reach a real logind either.
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/vesper/system_bus_socket", 1);
  }
};

TEST_F(MissingSystemdPower, PowerActionsReportTheServiceAsNotRunning) {
  struct Case {
    const char* what;
    bool (*request)();
  } cases[] = {{"reboot", [] { return ExitWindowsEx(EWX_REBOOT, 0) != FALSE; }},
               {"log off", [] { return ExitWindowsEx(EWX_LOGOFF, 0) != FALSE; }},
               {"stand by", [] { return SetSystemPowerState(TRUE, FALSE) != FALSE; }}};
  for (const Case& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(c.request()) << c.what;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_NOT_ACTIVE)) << c.what;
  }
  EXPECT_TRUE(logged().empty());
}

TEST(MissingLibraries, TheTrayIconIsRefusedAndTheWindowStays) {
  setenv("VESPER_TRAY", "statusnotifier", 1);
  Shown shown(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = shown.window;
  data.uFlags = NIF_MESSAGE;
  data.uCallbackMessage = WM_USER + 2;
  SetLastError(0);
  EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
  EXPECT_TRUE(IsWindowVisible(shown.window));
  unsetenv("VESPER_TRAY");
}

// The pixels of the cursor the server shows now, with its size first, as another client sees them.
std::vector<uint32_t> shownCursor() {
  xcb_connection_t* c = xcb_connect(X11Session::server().display().c_str(), nullptr);
  std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
  std::vector<uint32_t> image;
  if (xcb_xfixes_get_cursor_image_reply_t* r = xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr)) {
    const uint32_t* pixels = xcb_xfixes_get_cursor_image_cursor_image(r);
    image = {r->width, r->height};
    image.insert(image.end(), pixels, pixels + static_cast<size_t>(r->width) * r->height);
    std::free(r);
  }
  xcb_disconnect(c);
  return image;
}

TEST(MissingLibraries, ACursorShapeLeavesTheServersDefaultCursor) {
  run("xdotool mousemove 5 5");
  std::vector<uint32_t> rootCursor = shownCursor();
  ASSERT_FALSE(rootCursor.empty());
  Shown shown(WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
  run("xdotool mousemove 250 200");
  pump();
  testing::internal::CaptureStderr();
  SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
  SetCursor(LoadCursorW(nullptr, IDC_SIZEALL));
  pump();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(saidOnce(said, "libvesper-missing-xcb-cursor.so.0")) << said;
  EXPECT_EQ(shownCursor(), rootCursor);
  EXPECT_TRUE(IsWindowVisible(shown.window));
}

struct ErrorTrap {
  jpeg_error_mgr manager;
  jmp_buf back;
};

[[noreturn]] void leave(j_common_ptr info) { longjmp(reinterpret_cast<ErrorTrap*>(info->err)->back, 1); }

// Reads a picture's header the way the JPEG decoder does; false when libjpeg reported a failure.
bool readHeader(jpeg_decompress_struct* info, ErrorTrap* trap, const unsigned char* data, unsigned long size) {
  if (setjmp(trap->back)) return false;
  jpeg_create_decompress(info);
  jpeg_mem_src(info, data, size);
  return jpeg_read_header(info, TRUE) == JPEG_HEADER_OK;
}

TEST(MissingLibraries, AJpegPictureFailsBeforeAnythingIsMade) {
  const unsigned char start[] = {0xFF, 0xD8, 0xFF, 0xE0};
  testing::internal::CaptureStderr();
  jpeg_decompress_struct info{};
  ErrorTrap trap{};
  info.err = jpeg_std_error(&trap.manager);
  ASSERT_EQ(info.err, &trap.manager);
  EXPECT_NE(trap.manager.error_exit, nullptr) << "a caller that keeps the standard error manager still has one";
  trap.manager.error_exit = leave;
  EXPECT_FALSE(readHeader(&info, &trap, start, sizeof start));
  EXPECT_EQ(info.mem, nullptr);
  jpeg_destroy_decompress(&info);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(saidOnce(said, "libvesper-missing-jpeg.so.62")) << said;
}

TEST(MissingLibraries, AFontHasNoFacesAndTextIsDrawnWithoutGlyphs) {
  using platform::gdi::text::FaceMatchCache;
  using platform::gdi::text::FaceMatcher;
  // No file of earlier starts' matches, which would answer without fontconfig.
  std::string cache = testing_support::makeScratchFolder("missing-fonts");
  ASSERT_FALSE(cache.empty());
  setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  Shown shown(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
  testing::internal::CaptureStderr();
  EXPECT_TRUE(FaceMatcher::match(u"MS Shell Dlg", 400, false).empty());
  EXPECT_TRUE(FaceMatcher::match(u"Courier New", 700, true).empty());
  HDC dc = GetDC(shown.window);
  ASSERT_NE(dc, nullptr);
  HFONT font = CreateFontW(-13, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{-1, -1};
  GetTextExtentPoint32W(dc, u"Reboot \u05e9\u05dc\u05d5\u05dd", 11, &size);
  EXPECT_GE(size.cx, 0);
  EXPECT_GE(size.cy, 0);
  TextOutW(dc, 5, 5, u"Reboot", 6);
  RECT box{5, 30, 195, 90};
  DrawTextW(dc, u"Stand by\r\nLog off", -1, &box, DT_LEFT | DT_WORDBREAK);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(shown.window, dc);
  pump();
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(saidOnce(said, "libvesper-missing-fontconfig.so.1")) << said;
  EXPECT_TRUE(IsWindowVisible(shown.window));
  // No answer was written down: one would go on saying "no faces" once fontconfig is installed.
  struct stat info;
  EXPECT_NE(stat(FaceMatchCache::defaultPath().c_str(), &info), 0);
  unsetenv("XDG_CACHE_HOME");
  testing_support::removeScratchFolder(cache);
}

TEST(MissingLibraries, KeysWithoutAKeymapAreDroppedAndTheWindowGoesOn) {
  Shown shown(WS_OVERLAPPEDWINDOW, 10, 10, 200, 100);
  SetFocus(shown.window);
  run("xdotool mousemove 100 60");
  pump();
  shown.recorder.clear();
  testing::internal::CaptureStderr();
  runPumping("xdotool key a Return");
  // The pointer moves after the keys: once the window sees it, the keys have been handled too.
  runPumping("xdotool mousemove 120 70");
  bool moved = pumpUntil([&] { return !shown.recorder.entries(WM_MOUSEMOVE).empty(); });
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(moved);
  EXPECT_TRUE(shown.recorder.entries(WM_KEYDOWN).empty());
  EXPECT_TRUE(shown.recorder.entries(WM_CHAR).empty());
  EXPECT_TRUE(saidOnce(said, "libvesper-missing-xkbcommon.so.0")) << said;
  EXPECT_EQ(said.find("libvesper-missing-xkbcommon-x11.so.0"), std::string::npos) << said;
  EXPECT_TRUE(IsWindowVisible(shown.window));
}

}  // namespace
