// The characters a font face covers, as fontconfig reports them, in a form that is cheap to ask, to
// keep on disk and to read back: the 256-character pages that hold any character, in order, each a
// bitmap. A face's coverage decides which faces are opened when a character is missing from the
// best one; a start that reads its font matches from the disk builds no fontconfig charset at all.
#pragma once

#include <fontconfig/fontconfig.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::gdi::text {

class CharCoverage {
 public:
  struct Page {
    uint32_t first;    // the page's first character, a multiple of 256
    uint32_t bits[8];  // bit (c & 31) of bits[(c & 255) >> 5] is set when c is covered
  };

  static std::shared_ptr<const CharCoverage> of(const FcCharSet* charset);
  // Pages in the order `pages()` gives them; null when they are not ascending and whole.
  static std::shared_ptr<const CharCoverage> fromPages(std::vector<Page> pages);

  bool has(uint32_t c) const;
  const std::vector<Page>& pages() const { return pages_; }

 private:
  explicit CharCoverage(std::vector<Page> pages) : pages_(std::move(pages)) {}
  std::vector<Page> pages_;
};

}  // namespace platform::gdi::text
