// reg compare KEY1 KEY2 [/v NAME | /ve] [/s]: the differences between two keys' values (with /s their
// sub-keys too). Exit status 0 when identical, 2 when different, 1 on failure.
#pragma once

#include <string>
#include <vector>

namespace reg {

class CompareCommand {
 public:
  static const char kUsage[];
  static int run(const std::vector<std::string>& args);
};

}  // namespace reg
