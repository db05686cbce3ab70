// The gallery as a program on an X server: its window matches the headless display's picture pixel
// for pixel, a close through the window manager ends it, and a server that goes away (or cannot be
// reached) ends it with one clear line instead of a crash or a hang.
#include "support/XvfbServer.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The gallery started through the shell with the given environment, in which @DIR@ stands for a
// folder of its own; standard error goes to a file there.
class Gallery {
 public:
  explicit Gallery(std::string environment) {
    char dir[] = "/tmp/vesper-gallery-XXXXXX";
    dir_ = ::mkdtemp(dir);
    for (size_t at; (at = environment.find("@DIR@")) != std::string::npos;) environment.replace(at, 5, dir_);
    std::string command = environment + " exec " VESPER_GALLERY " >" + dir_ + "/out 2>" + dir_ + "/err";
    pid_ = ::fork();
    if (pid_ == 0) {
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Gallery() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    std::system(("rm -rf " + dir_).c_str());
  }
  // The exit code once it has ended within `milliseconds`, -1 if it did not.
  int waitForExit(int milliseconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }
  std::string errors() const {
    std::ifstream in(dir_ + "/err");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  const std::string& dir() const { return dir_; }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  std::string dir_;
};

int lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Waits for the gallery's window to be viewable; its X window id.
std::string galleryWindow(const XvfbServer& x) {
  std::string id;
  for (int i = 0; i < 500 && id.empty(); ++i) {
    id = x.run("xdotool search --name '^Vesper gallery$' 2>/dev/null | head -1");
    if (id.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!id.empty() && !x.waitForOutput("xwininfo -id " + id, "IsViewable")) return {};
  return id;
}

// The client area on X11 against the same area of the headless picture of the same window.
void expectTheHeadlessPicture(XvfbServer::WindowManager manager) {
  Gallery pictures("VESPER_DISPLAY=headless VESPER_SNAPSHOT_DIR=@DIR@");
  ASSERT_EQ(0, pictures.waitForExit(60000)) << pictures.errors();
  // The headless screen holds the window at (10, 10) inside its own frame of 4, 27, 4, 4 pixels.
  std::string headless = pictures.dir() + "/gallery-controls.png";
  XvfbServer x(manager, "1280x900x24");
  ASSERT_TRUE(x.ready()) << x.problem();
  Gallery g("VESPER_DISPLAY=x11 DISPLAY=" + x.display());
  std::string id = galleryWindow(x);
  ASSERT_FALSE(id.empty()) << g.errors();
  std::string geometry = x.run("xwininfo -id " + id + " | sed -n 's/^  -geometry \\([0-9]*x[0-9]*\\).*/\\1/p'");
  // Without a window manager the X window is the whole window, frame included; with one, the client area.
  std::string offset = manager == XvfbServer::Openbox ? "+14+37" : "+10+10";
  std::string shot = g.dir() + "/x11.png", expected = g.dir() + "/headless.png";
  ASSERT_EQ(0, std::system(("convert " + headless + " -crop " + geometry + offset + " +repage " + expected).c_str()));
  std::string differing;
  for (int attempt = 0; attempt < 50; ++attempt) {  // until the first frame has been presented
    x.run("import -window " + id + " " + shot);
    differing = x.run("compare -metric AE " + shot + " " + expected + " /dev/null 2>&1");
    if (differing == "0") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_EQ(differing, "0") << "pixels differ";
  if (differing != "0") std::system(("cp " + shot + " " + expected + " /tmp/").c_str());
  x.run("xdotool windowclose " + id);
}

TEST(GalleryOnX11, TheClientAreaMatchesTheHeadlessPictureWithoutAWindowManager) {
  expectTheHeadlessPicture(XvfbServer::NoWindowManager);
}

TEST(GalleryOnX11, TheClientAreaMatchesTheHeadlessPictureUnderOpenbox) {
  expectTheHeadlessPicture(XvfbServer::Openbox);
}

TEST(GalleryOnX11, ACloseThroughTheWindowManagerEndsIt) {
  XvfbServer x(XvfbServer::Openbox);
  ASSERT_TRUE(x.ready()) << x.problem();
  Gallery g("DISPLAY=" + x.display());
  ASSERT_FALSE(galleryWindow(x).empty()) << g.errors();
  x.run("wmctrl -c 'Vesper gallery'");
  EXPECT_EQ(0, g.waitForExit(10000)) << g.errors();
  EXPECT_EQ("", g.errors());
}

TEST(GalleryOnX11, ALostServerEndsItWithOneClearLine) {
  XvfbServer x(XvfbServer::Openbox);
  ASSERT_TRUE(x.ready()) << x.problem();
  Gallery g("DISPLAY=" + x.display());
  ASSERT_FALSE(galleryWindow(x).empty()) << g.errors();
  x.killServer();
  EXPECT_NE(-1, g.waitForExit(15000)) << "still running";
  std::string errors = g.errors();
  EXPECT_EQ(1, lines(errors)) << errors;
  EXPECT_NE(errors.find("vesper: the connection to the X display \"" + x.display() + "\" was lost"), std::string::npos)
      << errors;
}

TEST(GalleryOnX11, AnUnreachableDisplayGivesOneLineAndTheNoDisplayPath) {
  Gallery unreachable("VESPER_DISPLAY= DISPLAY=/nonexistent/vesper:0");
  EXPECT_EQ(1, unreachable.waitForExit(10000));
  std::string errors = unreachable.errors();
  EXPECT_NE(errors.find("vesper: cannot open the X display \"/nonexistent/vesper:0\"; no display is opened\n"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("vesper-gallery: no display is open"), std::string::npos) << errors;
  EXPECT_EQ(2, lines(errors)) << errors;
  Gallery unset("VESPER_DISPLAY=x11 DISPLAY=");
  EXPECT_EQ(1, unset.waitForExit(10000));
  EXPECT_NE(unset.errors().find("vesper: cannot open an X display: DISPLAY is not set; no display is opened\n"),
            std::string::npos)
      << unset.errors();
}

}  // namespace
