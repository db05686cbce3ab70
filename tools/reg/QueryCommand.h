// reg query: a key's values and sub-keys as the registry tool lays them out, one value, or a search.
#pragma once

#include <string>
#include <vector>

namespace reg {

class QueryCommand {
 public:
  static const char kUsage[];
  static int run(const std::vector<std::string>& args);
};

}  // namespace reg
