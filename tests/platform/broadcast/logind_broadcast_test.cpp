// The system's broadcasts from a private logind: PrepareForSleep reaches every top-level window as
// WM_POWERBROADCAST (suspend, then both resume codes), the removal of the own session as a log-off
// (WM_QUERYENDSESSION, then WM_ENDSESSION), PrepareForShutdown as the end of the session; another
// session's removal changes nothing. While it listens the process holds a delay lock.
#include "platform/support/UiSupport.h"
#include "support/LogindMock.h"

#include <win/power.h>

#include <systemd/sd-bus.h>

#include <algorithm>

namespace {

// Makes the mock emit a signal of the logind manager with the given signature; `arguments` appends
// the signal's arguments (an "av" array) to the call and answers what sd-bus answered.
template <class Arguments>
bool emitSignal(const std::string& address, const char* member, const char* signature, Arguments arguments) {
  sd_bus* bus = nullptr;
  if (sd_bus_new(&bus) < 0) return false;
  sd_bus_set_address(bus, address.c_str());
  sd_bus_set_bus_client(bus, 1);
  bool ok = false;
  sd_bus_message* m = nullptr;
  if (sd_bus_start(bus) >= 0 &&
      sd_bus_message_new_method_call(bus, &m, "org.freedesktop.login1", "/org/freedesktop/login1",
                                     "org.freedesktop.DBus.Mock", "EmitSignal") >= 0 &&
      sd_bus_message_append(m, "sss", "org.freedesktop.login1.Manager", member, signature) >= 0 && arguments(m) >= 0)
    ok = sd_bus_call(bus, m, 0, nullptr, nullptr) >= 0;
  sd_bus_message_unref(m);
  sd_bus_flush_close_unref(bus);
  return ok;
}

// PrepareForSleep or PrepareForShutdown with its one boolean.
bool emitSleep(const std::string& address, const char* member, bool value) {
  return emitSignal(address, member, "b",
                    [&](sd_bus_message* m) { return sd_bus_message_append(m, "av", 1, "b", value ? 1 : 0); });
}

bool emitSessionRemoved(const std::string& address, const std::string& id) {
  std::string path = "/org/freedesktop/login1/session/" + id;
  return emitSignal(address, "SessionRemoved", "so", [&](sd_bus_message* m) {
    return sd_bus_message_append(m, "av", 2, "s", id.c_str(), "o", path.c_str());
  });
}

struct Seen {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Seen&) const = default;
};

// The broadcast messages a window got, in order.
std::vector<Seen> broadcasts(const uisupport::Recorder& r) {
  std::vector<Seen> out;
  for (UINT m : r.messages())
    if (m == WM_POWERBROADCAST || m == WM_QUERYENDSESSION || m == WM_ENDSESSION) out.push_back({m, 0, 0});
  size_t power = 0, query = 0, end = 0;
  auto p = r.entries(WM_POWERBROADCAST), q = r.entries(WM_QUERYENDSESSION), e = r.entries(WM_ENDSESSION);
  for (Seen& s : out) {
    const auto& entry = s.message == WM_POWERBROADCAST ? p[power++] : s.message == WM_QUERYENDSESSION ? q[query++] : e[end++];
    s.wParam = entry.wParam;
    s.lParam = entry.lParam;
  }
  return out;
}

bool pumpUntil(const std::function<bool()>& condition) {
  return uisupport::waitFor([&] {
    uisupport::pump();
    return condition();
  });
}

TEST(LogindBroadcastTest, SleepSessionRemovalAndShutdownReachEveryTopLevelWindow) {
  LogindMock mock;
  ASSERT_TRUE(mock.ready()) << mock.problem();
  uisupport::openHeadless();
  uisupport::Recorder first, second;
  first.create(WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
  second.create(WS_POPUP, 0, 0, 100, 100);
  // Listening has begun once the delay lock is taken.
  ASSERT_TRUE(pumpUntil([&] {
    auto names = mock.methods();
    return std::find(names.begin(), names.end(), "Inhibit") != names.end();
  })) << ::testing::PrintToString(mock.calls());

  // The windows hear one after the other: wait for both.
  auto heard = [&](size_t count) { return broadcasts(first).size() == count && broadcasts(second).size() == count; };
  ASSERT_TRUE(emitSleep(mock.address(), "PrepareForSleep", true));
  ASSERT_TRUE(pumpUntil([&] { return heard(1); }));
  ASSERT_TRUE(emitSleep(mock.address(), "PrepareForSleep", false));
  ASSERT_TRUE(pumpUntil([&] { return heard(3); }));
  std::vector<Seen> sleep{{WM_POWERBROADCAST, PBT_APMSUSPEND, 0},
                          {WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, 0},
                          {WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, 0}};
  EXPECT_EQ(broadcasts(first), sleep);
  EXPECT_EQ(broadcasts(second), sleep);

  // Another session going away is none of this process's business; its own is a log-off.
  ASSERT_TRUE(emitSessionRemoved(mock.address(), "c8"));
  ASSERT_TRUE(emitSessionRemoved(mock.address(), "c7"));
  ASSERT_TRUE(pumpUntil([&] { return heard(5); }));
  ASSERT_TRUE(emitSleep(mock.address(), "PrepareForShutdown", true));
  ASSERT_TRUE(pumpUntil([&] { return heard(7); }));
  const LPARAM logoff = static_cast<LPARAM>(ENDSESSION_LOGOFF);
  std::vector<Seen> all = sleep;
  all.insert(all.end(), {{WM_QUERYENDSESSION, 0, logoff},
                         {WM_ENDSESSION, TRUE, logoff},
                         {WM_QUERYENDSESSION, 0, 0},
                         {WM_ENDSESSION, TRUE, 0}});
  EXPECT_EQ(broadcasts(first), all);
  EXPECT_EQ(broadcasts(second), all);
  DestroyWindow(first.handle);
  DestroyWindow(second.handle);
}

}  // namespace
