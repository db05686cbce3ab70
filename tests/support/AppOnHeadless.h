// An application object initialised in the test program on the headless display, for tests of the
// program's windows without an X server: the display is opened for the process before the
// application object, so the object finds it.
#pragma once

#include "lib/app/AppFixture.h"
#include "platform/support/UiSupport.h"

namespace testsupport {

class AppOnHeadless : public testing_app::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    display = uisupport::openHeadless();
    initialised();
  }

  uisupport::HeadlessDisplay* display = nullptr;
};

}  // namespace testsupport
