// A library loaded by its first use: a library that is not installed gives null handles and
// functions and is said once on stderr, however many threads ask at once; an installed one gives its
// functions, and a function it lacks is null without a word.
#include "loader/LazyLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::loader::LazyLibrary;

TEST(LazyLibrary, AMissingLibraryIsNullAndSaidOnceOnStderr) {
  LazyLibrary library("libvesper-no-such-library.so.0");
  testing::internal::CaptureStderr();
  std::vector<std::thread> threads;
  std::vector<int> found(8, -1);
  for (size_t i = 0; i < found.size(); ++i)
    threads.emplace_back([&, i] { found[i] = library.handle() != nullptr || library.symbol("anything") != nullptr; });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(library.function<int()>("anything"), nullptr);
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(found.begin(), found.end(), 0), static_cast<long>(found.size()));
  EXPECT_EQ(said.rfind("vesper: libvesper-no-such-library.so.0 cannot be loaded: ", 0), 0u) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_EQ(said.back(), '\n');
}

TEST(LazyLibrary, AnInstalledLibraryGivesItsFunctionsAndNullForOthers) {
  LazyLibrary library("libz.so.1");
  testing::internal::CaptureStderr();
  auto* version = library.function<const char*()>("zlibVersion");
  void* missing = library.symbol("vesperNoSuchFunction");
  std::string said = testing::internal::GetCapturedStderr();
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(std::string(version()).rfind("1.", 0), 0u);
  EXPECT_EQ(missing, nullptr);
  EXPECT_EQ(library.symbol("zlibVersion"), reinterpret_cast<void*>(version)) << "the same library each time";
  EXPECT_EQ(said, "");
}

}  // namespace
