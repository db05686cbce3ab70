/*
 * Builds a face's coverage either from a fontconfig charset or from stored pages, and answers
 * whether it holds a character by a binary search over the ascending pages and one bit test.
 */
#include "gdi/text/CharCoverage.h"

#include <algorithm>

namespace platform::gdi::text {

std::shared_ptr<const CharCoverage> CharCoverage::of(const FcCharSet* charset) {
  std::vector<Page> pages;
  // A null charset gives an empty coverage that holds no character.
  if (charset) {
    FcChar32 map[FC_CHARSET_MAP_SIZE];
    FcChar32 next = 0;
    for (FcChar32 first = FcCharSetFirstPage(charset, map, &next); first != FC_CHARSET_DONE;
         first = FcCharSetNextPage(charset, map, &next)) {
      Page page{first, {}};
      std::copy(map, map + 8, page.bits);
      pages.push_back(page);
    }
  }
  return std::shared_ptr<const CharCoverage>(new CharCoverage(std::move(pages)));
}

std::shared_ptr<const CharCoverage> CharCoverage::fromPages(std::vector<Page> pages) {
  for (size_t i = 0; i < pages.size(); ++i) {
    // Rejects pages not on a 256 boundary or not strictly ascending, which the binary search in
    // has relies on.
    if (pages[i].first % 256 != 0) return nullptr;
    if (i > 0 && pages[i].first <= pages[i - 1].first) return nullptr;
  }
  return std::shared_ptr<const CharCoverage>(new CharCoverage(std::move(pages)));
}

bool CharCoverage::has(uint32_t c) const {
  uint32_t first = c & ~0xFFu;
  auto page = std::lower_bound(pages_.begin(), pages_.end(), first,
                               [](const Page& p, uint32_t value) { return p.first < value; });
  if (page == pages_.end() || page->first != first) return false;
  // For 0x4E2D: page 0x4E00, word 0x2D >> 5 = 1, bit 0x2D & 31 = 13.
  return (page->bits[(c & 0xFF) >> 5] >> (c & 31)) & 1u;
}

}  // namespace platform::gdi::text
