#include "power/PowerBackend.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "power/LogPowerBackend.h"
#include "power/LogindPowerBackend.h"

namespace platform::power {

std::unique_ptr<PowerBackend> PowerBackend::select() {
  if (const char* log = std::getenv("VESPER_POWER_LOG")) {
    // Set but empty names no file: every request then fails, and nothing reaches the system.
    static bool told = false;
    if (!*log && !std::exchange(told, true))
      std::fprintf(stderr, "vesper: VESPER_POWER_LOG is empty; power requests fail\n");
    return std::make_unique<LogPowerBackend>(log);
  }
  return std::make_unique<LogindPowerBackend>();
}

}  // namespace platform::power
