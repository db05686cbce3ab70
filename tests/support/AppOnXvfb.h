// An application object initialised in the test program on a private X server with openbox as its
// window manager, for tests of real windows: the program's windows go to that server (not to the
// headless display), xdotool and xprop run against it through xvfb->run. The server ends after the
// application object; a test releases its own objects before calling TearDown.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "lib/app/AppFixture.h"
#include "support/XvfbServer.h"

namespace testsupport {

class AppOnXvfb : public testing_app::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    unsetenv("VESPER_DISPLAY");
    xvfb = std::make_unique<XvfbServer>(XvfbServer::Openbox);
    ASSERT_TRUE(xvfb->ready()) << xvfb->problem();
    initialised();
  }
  void TearDown() override {
    AppFixture::TearDown();
    xvfb.reset();
  }

  // The text without its trailing line ends and spaces.
  static std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }
  // The X window of the client with that title, as xdotool finds it (empty when none).
  std::string windowNamed(const std::string& title) {
    return trimmed(xvfb->run("xdotool search --name '^" + title + "$' | head -1"));
  }

  std::unique_ptr<XvfbServer> xvfb;
};

}  // namespace testsupport
