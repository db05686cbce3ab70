// menuporter-host: the program behind the file managers' "System..." entry (see MenuHost.h).
#include "host/MenuHost.h"

int main() {
  using menuporter::host::HostResult;
  HostResult result = menuporter::host::runMenuHost();
  return result == HostResult::kFailed ? 1 : 0;
}
