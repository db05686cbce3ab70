// The logind backend against a private bus with python3-dbusmock's logind: the methods, their
// arguments, error replies, an unreachable bus, and the connection rules (per thread, across fork).
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include "PowerFixture.h"
#include "support/LogindMock.h"

namespace {

// The calls without the mock's own property reads and error notes.
std::vector<std::string> requests(LogindMock& mock) {
  // The kept lines are the method calls made by the code under test, in the order the mock saw
  // them.
  std::vector<std::string> out;
  for (const std::string& line : mock.calls()) {
    std::string method = firstWord(line);
    // Property reads and the mock's notes of raised errors are left out, so tests can compare the
    // remaining calls exactly.
    if (method == "Get" || method == "GetAll" || line.find(" raised: ") != std::string::npos) continue;
    out.push_back(line);
  }
  return out;
}

}  // namespace

class LogindTest : public PowerTest {
 protected:
  void SetUp() override {
    PowerTest::SetUp();
    // Runs after the base SetUp, which saved the variable for TearDown; with no log path the
    // requests go to the logind backend.
    unsetenv("VESPER_POWER_LOG");
  }
};

TEST_F(LogindTest, EachActionCallsItsMethodWithInteractiveAuthorisation) {
  LogindMock mock;
  ASSERT_TRUE(mock.ready()) << mock.problem();
  struct Case {
    const char* what;
    BOOL (*call)();
    const char* line;
  } cases[] = {
      {"stand by", [] { return SetSystemPowerState(TRUE, TRUE); }, "Suspend True"},
      {"hibernate", [] { return SetSystemPowerState(FALSE, TRUE); }, "Hibernate True"},
      {"reboot", [] { return ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0); }, "Reboot True"},
      {"shut down", [] { return ExitWindowsEx(EWX_SHUTDOWN | EWX_FORCE | EWX_POWEROFF, 0); }, "PowerOff True"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(c.call()) << c.what;
    std::vector<std::string> seen = requests(mock);
    ASSERT_FALSE(seen.empty()) << c.what;
    // The last call holds the method and its argument, which is True for every action because each
    // one asks for interactive authorisation.
    EXPECT_EQ(seen.back(), c.line) << c.what;
  }
  // Four cases give exactly four calls, so no action made a second call.
  EXPECT_EQ(requests(mock).size(), 4u);
}

TEST_F(LogindTest, LogOffEndsTheOwnSession) {
  LogindMock mock;
  ASSERT_TRUE(mock.ready()) << mock.problem();
  // Without XDG_SESSION_ID, logind is asked which session this process belongs to.
  ASSERT_TRUE(ExitWindowsEx(EWX_LOGOFF | EWX_FORCE, 0));
  // With no session id, logind is asked for the session of this process, and the name it answers
  // is passed on in quotes.
  EXPECT_EQ(requests(mock), (std::vector<std::string>{"GetSessionByPID " + std::to_string(getpid()),
                                                      "TerminateSession \"c7\""}));
  // With it, that session is ended directly.
  setenv("XDG_SESSION_ID", "42", 1);
  ASSERT_TRUE(ExitWindowsEx(EWX_LOGOFF, 0));
  EXPECT_EQ(requests(mock).back(), "TerminateSession \"42\"");
  // Three calls in all: the logoff with a session id set adds no GetSessionByPID.
  EXPECT_EQ(requests(mock).size(), 3u);
}

TEST_F(LogindTest, ErrorRepliesAreFailuresWithTheirCodes) {
  LogindMock mock;
  ASSERT_TRUE(mock.ready()) << mock.problem();
  struct Case {
    const char* method;
    const char* error;
    BOOL (*call)();
    DWORD code;
  } cases[] = {
      {"Hibernate", "org.freedesktop.login1.SleepVerbNotSupported", [] { return SetSystemPowerState(FALSE, TRUE); },
       ERROR_NOT_SUPPORTED},
      {"Suspend", "org.freedesktop.DBus.Error.InteractiveAuthorizationRequired",
       [] { return SetSystemPowerState(TRUE, TRUE); }, ERROR_PRIVILEGE_NOT_HELD},
      {"Reboot", "org.freedesktop.DBus.Error.AccessDenied", [] { return ExitWindowsEx(EWX_REBOOT, 0); },
       ERROR_ACCESS_DENIED},
      {"PowerOff", "org.freedesktop.login1.OperationInProgress", [] { return ExitWindowsEx(EWX_POWEROFF, 0); },
       ERROR_BUSY},
      {"TerminateSession", "org.freedesktop.login1.NoSuchSession", [] { return ExitWindowsEx(EWX_LOGOFF, 0); },
       ERROR_NOT_FOUND},
  };
  // Every method's failure is set before any call, so each call is checked against its own error
  // reply.
  for (const auto& c : cases) ASSERT_TRUE(mock.fail(c.method, c.error, "refused in the test")) << mock.problem();
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(c.call()) << c.method;
    EXPECT_EQ(GetLastError(), c.code) << c.method;
  }
  // The refusals that share a name with others are told apart by their text.
  struct Worded {
    const char* error;
    const char* message;
    DWORD code;
  } worded[] = {
      {"org.freedesktop.login1.SleepVerbNotSupported", "Not enough swap space for hibernation", ERROR_NOT_ENOUGH_MEMORY},
      {"org.freedesktop.login1.SleepVerbNotSupported", "Sleep verb \"hibernate\" not supported", ERROR_NOT_SUPPORTED},
      {"org.freedesktop.DBus.Error.AccessDenied", "Operation denied due to active block inhibitor", ERROR_LOCK_VIOLATION},
      {"org.freedesktop.login1.BlockedByInhibitorLock", "Operation denied due to active block inhibitor",
       ERROR_LOCK_VIOLATION},
      {"org.freedesktop.DBus.Error.AccessDenied", "Access denied", ERROR_ACCESS_DENIED},
  };
  // Hibernate is set to fail again in each round with a new name and text, so the code comes from
  // the reply's text as well as its name.
  for (const Worded& w : worded) {
    ASSERT_TRUE(mock.fail("Hibernate", w.error, w.message)) << mock.problem();
    SetLastError(0);
    EXPECT_FALSE(SetSystemPowerState(FALSE, TRUE)) << w.message;
    EXPECT_EQ(GetLastError(), w.code) << w.message;
  }
  // An error nobody knows is still a failure.
  ASSERT_TRUE(mock.fail("Hibernate", "com.example.Strange", "no idea"));
  EXPECT_FALSE(SetSystemPowerState(FALSE, TRUE));
  // An error name that nothing maps to falls back to ERROR_GEN_FAILURE.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GEN_FAILURE));
}

TEST_F(LogindTest, AFailedHibernationLeavesTheNextRequestWorking) {
  LogindMock mock(LogindMock::FailHibernate);
  ASSERT_TRUE(mock.ready()) << mock.problem();
  EXPECT_FALSE(SetSystemPowerState(FALSE, TRUE));
  // The mock's failing Hibernate answers with the swap-space text, which maps to
  // ERROR_NOT_ENOUGH_MEMORY.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  EXPECT_TRUE(ExitWindowsEx(EWX_REBOOT | EWX_FORCE, 0));
  // After the failed Hibernate the same connection still carries the Reboot, and both calls are
  // recorded once each.
  EXPECT_EQ(requests(mock), (std::vector<std::string>{"Hibernate True", "Reboot True"}));
  std::vector<std::string> calls = mock.calls();
  // The mock's own note of the raised error stays in calls(), though requests() hides it.
  EXPECT_NE(std::find(calls.begin(), calls.end(),
                      "Hibernate raised: org.freedesktop.login1.SleepVerbNotSupported: "
                      "Not enough swap space for hibernation"),
            calls.end());
}

TEST_F(LogindTest, AnUnreachableBusIsAFailure) {
  struct Case {
    const char* what;
    const char* address;
  } cases[] = {{"no socket", "unix:path=/nonexistent/vesper/system_bus_socket"},
               {"not an address", "garbage"},
               {"unknown transport", "carrier-pigeon:coop=1"}};
  // A missing socket, an address that cannot be parsed and an unknown transport; both a reboot and
  // a logoff must fail with some last error set.
  for (const Case& c : cases) {
    setenv("DBUS_SYSTEM_BUS_ADDRESS", c.address, 1);
    SetLastError(0);
    EXPECT_FALSE(ExitWindowsEx(EWX_REBOOT, 0)) << c.what;
    EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << c.what;
    EXPECT_FALSE(ExitWindowsEx(EWX_LOGOFF, 0)) << c.what;
    EXPECT_NE(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << c.what;
  }
  setenv("DBUS_SYSTEM_BUS_ADDRESS", cases[0].address, 1);
  EXPECT_FALSE(SetSystemPowerState(TRUE, TRUE));
  // A bus socket that does not exist gives ERROR_SERVICE_NOT_ACTIVE in particular.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SERVICE_NOT_ACTIVE));
}

TEST_F(LogindTest, FollowsTheBusAddressAtEachRequest) {
  {
    // The first mock ends with this block, so its bus is gone before the second one starts.
    LogindMock first;
    ASSERT_TRUE(first.ready()) << first.problem();
    ASSERT_TRUE(ExitWindowsEx(EWX_REBOOT, 0));
    EXPECT_EQ(requests(first), (std::vector<std::string>{"Reboot True"}));
  }
  // The first bus is gone; the same thread reaches the second one.
  LogindMock second;
  ASSERT_TRUE(second.ready()) << second.problem();
  // The same thread reaches the second bus, so the connection used for the first bus is not kept
  // once that bus is gone.
  ASSERT_TRUE(ExitWindowsEx(EWX_POWEROFF, 0));
  EXPECT_EQ(requests(second), (std::vector<std::string>{"PowerOff True"}));
}

TEST_F(LogindTest, EveryThreadAndAForkedChildUseTheirOwnConnection) {
  LogindMock mock;
  ASSERT_TRUE(mock.ready()) << mock.problem();
  // Made first, so the threads and the forked child below have a live connection in this thread
  // they must not share.
  ASSERT_TRUE(SetSystemPowerState(TRUE, TRUE));  // this thread's connection now exists
  std::vector<std::thread> threads;
  std::vector<int> results(3, 0);
  for (size_t i = 0; i < results.size(); ++i)
    threads.emplace_back([&results, i] { results[i] = ExitWindowsEx(EWX_REBOOT, 0); });
  for (std::thread& t : threads) t.join();
  for (int r : results) EXPECT_TRUE(r);

  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child leaves with _exit, so the test framework's teardown and exit handlers do not run in
  // it; the exit status carries the result.
  if (child == 0) _exit(ExitWindowsEx(EWX_POWEROFF, 0) ? 0 : 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The parent's connection still works after the child has gone.
  EXPECT_TRUE(SetSystemPowerState(TRUE, TRUE));
  std::vector<std::string> seen = requests(mock);
  // Three Reboots from the threads, one PowerOff from the child, and two Suspends, from before the
  // fork and after the child ended.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Reboot True"), 3);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "PowerOff True"), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "Suspend True"), 2);
}
