// reg copy KEY1 KEY2 [/s] [/f]: copies a key's values (with /s its sub-keys at every depth too) into
// another key, all of it or nothing.
#pragma once

#include <string>
#include <vector>

namespace reg {

class CopyCommand {
 public:
  static const char kUsage[];
  static int run(const std::vector<std::string>& args);
};

}  // namespace reg
