// The program defines the runtime's pure-virtual handler itself (every pure slot of a vtable points at
// it); like the runtime's, it must end the program with the runtime's message rather than return into
// undefined state.
#include <gtest/gtest.h>

#include <cxxabi.h>

namespace {

TEST(PureVirtualDeathTest, TheHandlerEndsTheProgramWithTheRuntimesMessage) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(__cxxabiv1::__cxa_pure_virtual(), "^pure virtual method called\n$");
}

}  // namespace
