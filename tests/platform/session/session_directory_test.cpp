// The session directory: which one the environment names, and that only a private directory of
// this user is used; a listener refuses a peer of another uid.
#include "WindowProcess.h"

#include "session/SessionDirectory.h"
#include "session/SessionProtocol.h"

#include <grp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <cstring>
#include <filesystem>

namespace {

using platform::session::SessionDirectory;

TEST(SessionDirectoryTest, TheEnvironmentNamesTheDirectory) {
  struct Case {
    const char* runtimeDir;
    const char* xdgRuntimeDir;
    const char* expected;  // null: none
  };
  const Case cases[] = {
      {"/tmp/own", "/run/user/1000", "/tmp/own"},
      {nullptr, "/run/user/1000", "/run/user/1000/vesper"},
      {"", "/run/user/1000", "/run/user/1000/vesper"},
      {nullptr, nullptr, nullptr},
      {nullptr, "relative", nullptr},
      {"relative/dir", "/run/user/1000", nullptr},
  };
  for (const Case& c : cases) {
    auto chosen = SessionDirectory::chooseFrom(c.runtimeDir, c.xdgRuntimeDir);
    if (c.expected)
      EXPECT_EQ(chosen.value_or("<none>"), c.expected);
    else
      EXPECT_FALSE(chosen.has_value()) << *chosen;
  }
}

TEST(SessionDirectoryTest, OnlyAPrivateDirectoryOfThisUserIsUsed) {
  char pattern[] = "/tmp/vesper-session-dir-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string base = pattern;
  std::string made = base + "/made";
  ASSERT_TRUE(SessionDirectory::prepare(made));
  struct stat info {};
  ASSERT_EQ(stat(made.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_TRUE(SessionDirectory::prepare(made));  // an existing private one is fine

  std::string open = base + "/open";
  ASSERT_EQ(mkdir(open.c_str(), 0755), 0);
  chmod(open.c_str(), 0755);
  EXPECT_FALSE(SessionDirectory::prepare(open));
  std::string file = base + "/file";
  std::ofstream(file) << "x";
  EXPECT_FALSE(SessionDirectory::prepare(file));
  EXPECT_FALSE(SessionDirectory::prepare(base + "/missing/deeper"));
  std::filesystem::remove_all(base);
}

// What a process of another uid gets from a listener: the connection closes without any answer.
TEST(SessionDirectoryTest, AListenerRefusesAPeerOfAnotherUser) {
  if (geteuid() != 0) GTEST_SKIP() << "making a process of another uid needs root";
  sessiontest::WindowProcess first;
  ASSERT_FALSE(first.waitForLine("ready ").empty());
  std::string dir = sessiontest::sessionDirectory();
  std::string socket = SessionDirectory::socketOf(first.pid());
  // Let the other user reach the socket at all, so that only the listener's own check stands in its way.
  std::string parent = std::filesystem::path(dir).parent_path();
  chmod(parent.c_str(), 0711);
  chmod(dir.c_str(), 0711);
  chmod(socket.c_str(), 0777);
  pid_t child = fork();
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(10);
    int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(11);
    platform::session::Request request;
    request.kind = static_cast<uint32_t>(platform::session::RequestKind::list);
    (void)platform::session::writeAll(fd, &request, sizeof request);
    platform::session::ReplyHeader reply;
    _exit(platform::session::readAll(fd, &reply, sizeof reply) ? 12 : 0);
  }
  int status = -1;
  waitpid(child, &status, 0);
  chmod(dir.c_str(), 0700);
  chmod(parent.c_str(), 0700);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
