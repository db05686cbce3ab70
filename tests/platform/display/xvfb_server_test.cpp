/*
 * Checks that an XvfbServer starts its own X server at 1024x768, points DISPLAY at it and runs
 * commands there. It can also start openbox, and it ends the server when destroyed. Two servers
 * get different displays.
 */
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <signal.h>

TEST(XvfbServer, StartsAPrivateServerAndEndsIt) {
  pid_t pid;
  {
    XvfbServer x;
    ASSERT_TRUE(x.ready()) << x.problem();
    EXPECT_EQ(x.display(), ::getenv("DISPLAY"));
    EXPECT_NE(x.run("xdpyinfo | grep dimensions").find("1024x768"), std::string::npos);
    // With no window manager asked for, the root window has no _NET_SUPPORTING_WM_CHECK window, so
    // grep counts zero matches.
    EXPECT_EQ(x.run("xprop -root _NET_SUPPORTING_WM_CHECK | grep -c 'window id'"), "0");
    pid = x.serverPid();
  }
  EXPECT_NE(::kill(pid, 0), 0);  // gone and reaped
}

TEST(XvfbServer, RunsOpenboxAsWindowManager) {
  XvfbServer x(XvfbServer::Openbox);
  ASSERT_TRUE(x.ready()) << x.problem();
  EXPECT_NE(x.run("wmctrl -m"), "");
  EXPECT_NE(x.run("wmctrl -m").find("Openbox"), std::string::npos);
}

TEST(XvfbServer, TwoServersRunSideBySide) {
  XvfbServer a;
  XvfbServer b;
  ASSERT_TRUE(a.ready() && b.ready());
  EXPECT_NE(a.display(), b.display());
}
