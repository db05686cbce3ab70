/*
 * Gives the session's top-level windows in one list: this process's first, then the other
 * processes', then stably sorted by position in the X11 stacking order when one is available.
 */
#include "session/SessionWindows.h"

#include "display/x11/X11Stacking.h"
#include "session/ForeignWindows.h"
#include "session/SessionServer.h"

#include <algorithm>
#include <map>

namespace platform::session {

std::vector<HWND> SessionWindows::topLevelOrder() {
  std::vector<WindowRecord> all = SessionServer::localWindows();
  std::vector<WindowRecord> others = ForeignWindows::list();
  all.insert(all.end(), others.begin(), others.end());
  // An empty stacking list leaves the merged order unchanged.
  std::vector<uint32_t> stacking = display::x11::X11Stacking::topFirst();
  if (!stacking.empty()) {
    std::map<uint32_t, size_t> place;
    for (size_t i = 0; i < stacking.size(); ++i) place.emplace(stacking[i], i);
    auto rank = [&](const WindowRecord& r) {
      auto it = place.find(r.nativeWindow);
      // A window without a place ranks after every stacked one, and the stable sort keeps those in
      // merged order.
      return r.nativeWindow && it != place.end() ? it->second : stacking.size();
    };
    std::stable_sort(all.begin(), all.end(),
                     [&](const WindowRecord& a, const WindowRecord& b) { return rank(a) < rank(b); });
  }
  std::vector<HWND> out;
  for (const WindowRecord& r : all) out.push_back(reinterpret_cast<HWND>(static_cast<uintptr_t>(r.window)));
  return out;
}

}  // namespace platform::session
