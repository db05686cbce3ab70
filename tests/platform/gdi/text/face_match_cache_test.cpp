// Font matches kept between starts: a face's coverage, the file of matches, when the file no longer
// holds, and the matcher answering from it.
#include "TextCanvas.h"
#include "gdi/text/CharCoverage.h"
#include "gdi/text/FaceMatchCache.h"
#include "gdi/text/FaceMatcher.h"
#include "loader/LazyLibraries.h"
#include "support/PinnedFonts.h"
#include "support/ScratchFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using platform::gdi::text::CharCoverage;
using platform::gdi::text::FaceFile;
using platform::gdi::text::FaceMatchCache;
using platform::gdi::text::FaceMatcher;

namespace {

// Sets an environment variable for the lifetime of the object and puts the old value back.
class ScopedVariable {
 public:
  // old_ stays empty when the variable was unset, so the destructor can tell unsetting apart from
  // restoring an empty value.
  ScopedVariable(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedVariable() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A scratch folder that stands for the user's configuration, data and cache folders.
class ScratchUser {
 public:
  // Members start in declaration order, so folder_ exists before the three variables point into
  // it. The config, data and cache locations all move under the scratch folder.
  ScratchUser()
      : folder_(testing_support::makeScratchFolder("font-matches")),
        config_("XDG_CONFIG_HOME", folder_ + "/config"),
        data_("XDG_DATA_HOME", folder_ + "/data"),
        cache_("XDG_CACHE_HOME", folder_ + "/cache") {}
  // The body runs before the members are destroyed, so the folder goes first and the variables are
  // put back afterwards, cache first.
  ~ScratchUser() { testing_support::removeScratchFolder(folder_); }
  const std::string& folder() const { return folder_; }
  // Asks defaultPath each time, so the answer follows the variables as they are set at the call.
  std::string file() const { return FaceMatchCache::defaultPath(); }

 private:
  std::string folder_;
  ScopedVariable config_, data_, cache_;
};

bool sameFaces(const std::vector<FaceFile>& a, const std::vector<FaceFile>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Coverage must be absent in both faces or present in both. When present, the pages are
    // compared byte for byte.
    if (a[i].path != b[i].path || a[i].index != b[i].index || a[i].family != b[i].family ||
        a[i].embolden != b[i].embolden || a[i].oblique != b[i].oblique || !a[i].coverage != !b[i].coverage)
      return false;
    if (!a[i].coverage) continue;
    const auto& pa = a[i].coverage->pages();
    const auto& pb = b[i].coverage->pages();
    if (pa.size() != pb.size() || (!pa.empty() && std::memcmp(pa.data(), pb.data(), pa.size() * sizeof pa[0]) != 0))
      return false;
  }
  return true;
}

// A face of the pinned fonts, named without asking the matcher: the matcher reads the file of the
// cache folder at its first request.
std::string dejaVuSans() {
  // Empty when the file cannot be read; the tests that use it assert that it is not empty.
  std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  return access(path.c_str(), R_OK) == 0 ? path : std::string();
}

std::u16string faceDrawing(const std::u16string& family) {
  text_test::TextCanvas canvas(10, 10, text_test::logFont(-13, FW_NORMAL, CLEARTYPE_QUALITY, family));
  WCHAR name[64] = {};
  // GetTextFaceW names the face actually selected for the requested family. A count that is not
  // positive gives an empty name.
  int n = GetTextFaceW(canvas.dc, 64, name);
  return std::u16string(name, static_cast<size_t>(n > 0 ? n : 0));
}

}  // namespace

TEST(CharCoverage, AnswersAsFontconfigsCharset) {
  FcCharSet* set = FcCharSetCreate();
  // Characters at page starts and in the middle of pages, one beyond the first plane, and the very
  // last code point.
  for (FcChar32 c : {0x41u, 0x42u, 0xFFu, 0x100u, 0x4E2Du, 0x1F600u, 0x10FFFFu}) FcCharSetAddChar(set, c);
  auto coverage = CharCoverage::of(set);
  // Every character below 0x20000 must agree with fontconfig's own answer.
  for (FcChar32 c = 0; c < 0x20000; ++c) ASSERT_EQ(coverage->has(c), FcCharSetHasChar(set, c) != 0) << c;
  EXPECT_TRUE(coverage->has(0x10FFFF));
  EXPECT_FALSE(coverage->has(0x10FFFE));
  FcCharSetDestroy(set);
  // No charset gives a coverage that holds nothing.
  EXPECT_FALSE(CharCoverage::of(nullptr)->has(0x41));
}

TEST(CharCoverage, TakesOnlyWholePagesInAscendingOrder) {
  struct Case {
    const char* what;
    std::vector<uint32_t> firsts;
    bool taken;
  } cases[] = {{"no page", {}, true},
               {"ascending", {0x000, 0x100, 0x4E00}, true},
               {"descending", {0x100, 0x000}, false},
               {"twice", {0x100, 0x100}, false},
               {"not at a page start", {0x101}, false}};
  for (const Case& c : cases) {
    std::vector<CharCoverage::Page> pages;
    // Each page holds eight words. A 1 in the first word is expected to mark the page's first
    // character, which the check below asks for.
    for (uint32_t first : c.firsts) pages.push_back(CharCoverage::Page{first, {1, 0, 0, 0, 0, 0, 0, 0}});
    auto coverage = CharCoverage::fromPages(pages);
    // A first of 0x101 is not at a page start and is refused, as are descending or repeated pages.
    // No pages at all is accepted.
    EXPECT_EQ(coverage != nullptr, c.taken) << c.what;
    if (coverage && !c.firsts.empty()) {
      EXPECT_TRUE(coverage->has(c.firsts.back())) << c.what;
    }
  }
}

TEST(FaceMatchCache, KeepsMatchesAsTheyWere) {
  ScratchUser user;
  FaceMatchCache::Matches matches;
  // A real match with coverage sits beside a bare face with no coverage and both flags set, so
  // both kinds of entry must survive the round trip.
  matches[{"sans-serif", 400, false}] = FaceMatcher::match(u"MS Shell Dlg", 400, false);
  FaceFile bare;
  bare.path = "/nowhere/Bare.ttf";
  bare.index = 2;
  bare.family = "Bare";
  bare.embolden = true;
  bare.oblique = true;
  matches[{"Bare", 700, true}] = {bare};
  ASSERT_FALSE((matches[{"sans-serif", 400, false}].empty()));
  ASSERT_TRUE(FaceMatchCache::save(user.file(), matches));
  FaceMatchCache::Matches back = FaceMatchCache::load(user.file());
  ASSERT_EQ(back.size(), matches.size());
  for (const auto& [key, faces] : matches) EXPECT_TRUE(sameFaces(back[key], faces)) << std::get<0>(key);
  // Private to the user, like the rest of the user's cache.
  struct stat info;
  ASSERT_EQ(stat(user.file().c_str(), &info), 0);
  // Only the owner may read or write the file.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(FaceMatchCache, AFileThatNoLongerHoldsReadsAsEmpty) {
  ScratchUser user;
  // Each case saves a valid file, checks that it loads, makes one change, and then expects the
  // load to find nothing.
  auto write = [&](const std::string& path, const std::string& text) { std::ofstream(path) << text; };
  struct Case {
    const char* what;
    std::function<void()> change;
  } cases[] = {
      {"the user writes a fontconfig configuration",
       [&] {
         mkdir((user.folder() + "/config").c_str(), 0700);
         mkdir((user.folder() + "/config/fontconfig").c_str(), 0700);
         write(user.folder() + "/config/fontconfig/fonts.conf", "<fontconfig/>");
       }},
      {"the user makes a fonts folder",
       [&] {
         mkdir((user.folder() + "/data").c_str(), 0700);
         mkdir((user.folder() + "/data/fonts").c_str(), 0700);
       }},
      {"a language variable fontconfig reads changes", [] { setenv("FC_LANG", "de", 1); }},
      {"fontconfig is upgraded",
       [&] {
         // What the file recorded of the library's own file now differs, as after a new version.
         std::ifstream in(user.file(), std::ios::binary);
         std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
         in.close();
         // The state recorded for fontconfig's library file, as it appears in the saved file.
         std::string state = FaceMatchCache::stateOf("file:" + platform::loader::libfontconfig().file());
         size_t at = whole.find(state);
         ASSERT_NE(at, std::string::npos);
         // Flips the last character of that state between '1' and '2', so it always differs
         // afterwards.
         whole[at + state.size() - 1] = whole[at + state.size() - 1] == '1' ? '2' : '1';
         std::ofstream(user.file(), std::ios::binary | std::ios::trunc) << whole;
       }},
      {"another format", [&] { write(user.file(), "vesper font matches 1\n"); }},
      {"nothing of it", [&] { truncate(user.file().c_str(), 0); }},
  };
  for (const Case& c : cases) {
    // Pins FC_LANG for the save. The old value comes back at the end of each case, which also
    // undoes the language case.
    ScopedVariable language("FC_LANG", "en");
    FaceMatchCache::Matches matches;
    matches[{"sans-serif", 400, false}] = FaceMatcher::match(u"MS Shell Dlg", 400, false);
    ASSERT_TRUE(FaceMatchCache::save(user.file(), matches)) << c.what;
    ASSERT_EQ(FaceMatchCache::load(user.file()).size(), 1u) << c.what;
    c.change();
    EXPECT_TRUE(FaceMatchCache::load(user.file()).empty()) << c.what;
    // The folders made by the first two cases are removed, so the next case starts from an
    // unchanged user.
    testing_support::removeScratchFolder(user.folder() + "/config");
    testing_support::removeScratchFolder(user.folder() + "/data");
  }
}

TEST(FaceMatchCache, FontconfigCountsByItsVersionedFileWhichIsCheckedWithoutLoadingIt) {
  std::string library = platform::loader::libfontconfig().file();
  ASSERT_FALSE(library.empty());
  // The file an upgrade replaces, not the link to it that stays.
  struct stat info;
  // lstat does not follow links, so a regular file here means the path is the versioned file
  // itself, not the link to it.
  ASSERT_EQ(lstat(library.c_str(), &info), 0) << library;
  EXPECT_TRUE(S_ISREG(info.st_mode)) << library;
  EXPECT_NE(library.find("libfontconfig.so.1."), std::string::npos) << library;
  // The subjects whose state decides whether a cache file holds include that library, and each one
  // names either a file or an environment variable.
  std::vector<std::string> subjects = FaceMatchCache::subjectsOfConfiguration();
  EXPECT_NE(std::find(subjects.begin(), subjects.end(), "file:" + library), subjects.end());
  for (const std::string& subject : subjects)
    EXPECT_TRUE(subject.rfind("file:/", 0) == 0 || subject.rfind("env:", 0) == 0) << subject;
}

TEST(FaceMatchCache, AFileCutShortAnywhereReadsAsEmpty) {
  ScratchUser user;
  FaceMatchCache::Matches matches;
  matches[{"sans-serif", 400, false}] = FaceMatcher::match(u"MS Shell Dlg", 400, false);
  ASSERT_TRUE(FaceMatchCache::save(user.file(), matches));
  std::ifstream in(user.file(), std::ios::binary);
  std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Over a hundred bytes, so the cuts below fall in many different places.
  ASSERT_GT(whole.size(), 100u);
  // Cut within the fingerprint, within a face's name and within its coverage alike.
  for (size_t size = 0; size < whole.size(); size += 1 + size / 8) {
    // Sizes run 0, 1, 2 and so on up to 8, then 10, 12, 14, 16, 19, 22: every short cut first,
    // then steps of about an eighth.
    std::ofstream(user.file(), std::ios::binary | std::ios::trunc) << whole.substr(0, size);
    EXPECT_TRUE(FaceMatchCache::load(user.file()).empty()) << size;
  }
  // The whole file plus one byte must be refused as well.
  std::ofstream(user.file(), std::ios::binary | std::ios::trunc) << whole << "x";
  EXPECT_TRUE(FaceMatchCache::load(user.file()).empty()) << "one byte too many";
}

TEST(FaceMatcher, AnswersFromTheFileOfEarlierStartsWhileItHolds) {
  ScratchUser user;
  std::string dejaVu = dejaVuSans();
  ASSERT_FALSE(dejaVu.empty());
  // An answer fontconfig would never give shows that the file was read.
  FaceFile kept;
  // A real font file under an invented family name, so only the cache file can make the matcher
  // give this answer.
  kept.path = dejaVu;
  kept.family = "Kept Family";
  FaceMatchCache::Matches matches;
  matches[{"Vesper Kept Family", 400, false}] = {kept};
  ASSERT_TRUE(FaceMatchCache::save(user.file(), matches));
  // The first request reads the file, so the drawn face takes the kept family.
  EXPECT_EQ(faceDrawing(u"Vesper Kept Family"), u"Kept Family");
}

TEST(FaceMatcher, AStaleFileIsAnsweredByFontconfigAndWrittenAnew) {
  ScratchUser user;
  FaceFile kept;
  kept.path = dejaVuSans();
  kept.family = "Kept Family";
  ASSERT_FALSE(kept.path.empty());
  FaceMatchCache::Matches matches;
  matches[{"Vesper Stale Family", 400, false}] = {kept};
  ASSERT_TRUE(FaceMatchCache::save(user.file(), matches));
  // A user fonts folder appearing makes the saved file stale, as in the stale-file cases above.
  mkdir((user.folder() + "/data").c_str(), 0700);
  mkdir((user.folder() + "/data/fonts").c_str(), 0700);
  // Fontconfig answers instead, and the matcher is expected to write the file anew with that
  // answer.
  std::u16string drawn = faceDrawing(u"Vesper Stale Family");
  EXPECT_NE(drawn, u"Kept Family");
  EXPECT_FALSE(drawn.empty());
  FaceMatchCache::Matches now = FaceMatchCache::load(user.file());
  auto found = now.find({"Vesper Stale Family", 400, false});
  ASSERT_NE(found, now.end());
  ASSERT_FALSE(found->second.empty());
  // The new entry's first face has the family that was drawn, taken over one character per UTF-16
  // unit.
  EXPECT_EQ(found->second[0].family, std::string(drawn.begin(), drawn.end()));
}
