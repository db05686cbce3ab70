// The fixture of tests of window geometry, painting and input on the headless display as the test
// program finds it: before each test the display's decorations are set to a 30-pixel caption and
// 4-pixel borders, numbers the tests' expected rectangles are worked out from.
#pragma once

#include "display/DisplaySelection.h"
#include "display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>

namespace testsupport {

class DecoratedHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    display = platform::display::DisplaySelection::headless();
    ASSERT_NE(nullptr, display);
    display->setDecorationExtents(platform::display::DecorationExtents{4, 30, 4, 4});
  }
  platform::display::headless::HeadlessDisplay* display = nullptr;
};

}  // namespace testsupport
