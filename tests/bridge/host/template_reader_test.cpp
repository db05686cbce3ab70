// Reading the templates for the menu: usable applications only, entries ordered by priority, texts in
// the template's language, and bad data left out entry by entry instead of trusted.
#include "HostWorld.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <future>
#include <string>
#include <vector>

#include "host/TemplateReader.h"
#include "reg/win/RegDir.h"

namespace {

using menuporter::host::MenuEntry;
using menuporter::host::readBackgroundMenus;
using menuporter::host::splitParameter;
using s::reg::IRegDir;
using s::reg::win::RegDir;

// setApp and write both build their keys below this path, and the tests expect readBackgroundMenus
// to find the templates written there.
constexpr char16_t kApps[] = u"Software\\MenuPorter110\\Apps";

// One template entry as write stores it. The last part of path also becomes the entry's MenuID:
// for example, "100\\110" is stored with MenuID 110. The folder and separator flags default to
// false, so program entries can leave them out of the braces.
struct Item {
  std::u16string path;  // below the application's menus_Background
  // MenuID of the folder the key lies under, or 0 at the top. BadEntriesAreLeftOut expects an
  // entry whose ParentID disagrees with where its key lies to be left out.
  uint32_t parentId;
  // Siblings are ordered by this value, ascending, across all usable applications: Ten (10),
  // Fifteen (15, from Second) and Thirty (30) interleave in the first test.
  int32_t priority;
  std::u16string text;
  std::u16string exePath;
  bool folder = false;
  bool separator = false;
};

class TemplateReaderTest : public hostworld::HostWorld {
 protected:
  // ASSERT_NE in a void helper returns only from the helper, not from the calling test, so a
  // failure here lets the test go on and fail later on its expectation.
  static void setApp(const std::u16string& app, bool usable) {
    RegDir* key = RegDir::acquireKey(IRegDir::kCurrentUser, (std::u16string(kApps) + u"\\" + app).c_str());
    ASSERT_NE(key, nullptr);
    key->setBool(u"Usable", usable);
    key->setBool(u"WithLocalizer", false);
    key->release();
  }

  static void write(const std::u16string& app, const Item& item) {
    std::u16string path = std::u16string(kApps) + u"\\" + app + u"\\menus_Background\\" + item.path;
    RegDir* key = RegDir::acquireKey(IRegDir::kCurrentUser, path.c_str());
    ASSERT_NE(key, nullptr);
    // Takes the text after the last backslash, or the whole path when there is none:
    // "100\\110\\111" gives "111".
    std::u16string id = item.path.substr(item.path.rfind(u'\\') == std::u16string::npos ? 0 : item.path.rfind(u'\\') + 1);
    uint32_t number = 0;
    // Letters are not rejected here. For "abc", each char16_t minus u'0' still adds in, so a key
    // named "abc" is written with some numeric MenuID, and BadEntriesAreLeftOut expects that entry
    // to be missing from the menu.
    for (char16_t c : id) number = number * 10 + static_cast<uint32_t>(c - u'0');
    key->setU32(u"MenuID", number);
    key->setU32(u"ParentID", item.parentId);
    key->setI32(u"Priority", item.priority);
    key->setString(u"MenuString", item.text.c_str());
    key->setString(u"MenuExplanation", item.text.c_str());
    key->setString(u"ExePath", item.exePath.c_str());
    key->setString(u"ExeParameter", u"-reboot");
    key->setBool(u"IsFolder", item.folder);
    key->setBool(u"IsSeparator", item.separator);
    key->release();
  }

  // Flattens the tree depth first. Each entry gives its label, then every descendant prefixed with
  // "label>". Recursion turns a grandchild into "Outer>Inner>Deep". A separator gives "-", and
  // nothing below it is visited.
  static std::vector<std::u16string> labels(const std::vector<MenuEntry>& entries) {
    std::vector<std::u16string> out;
    for (const MenuEntry& entry : entries) {
      if (entry.kind == MenuEntry::Kind::kSeparator) {
        out.push_back(u"-");
        continue;
      }
      out.push_back(entry.label);
      for (const std::u16string& child : labels(entry.children)) out.push_back(entry.label + u">" + child);
    }
    return out;
  }
};

// "Gone" has the lowest priority but belongs to an application with Usable false, so it never
// shows. The separator at 5 would lead the merged list and is dropped, the pair at 20 and 21
// collapses to one "-", and the single & in "Fifteen & more" comes back doubled.
TEST_F(TemplateReaderTest, UsableApplicationsOnlyOrderedByPriorityWithTidySeparators) {
  setApp(u"First", true);
  write(u"First", {u"30", 0, 30, u"Thirty", u"/bin/true"});
  write(u"First", {u"5", 0, 5, u"", u"", false, true});  // a leading separator goes
  write(u"First", {u"10", 0, 10, u"Ten", u"/bin/true"});
  write(u"First", {u"20", 0, 20, u"", u"", false, true});
  write(u"First", {u"21", 0, 21, u"", u"", false, true});  // one separator of two stays
  setApp(u"Second", true);
  write(u"Second", {u"15", 0, 15, u"Fifteen & more", u"/bin/true"});
  setApp(u"Withdrawn", false);
  write(u"Withdrawn", {u"1", 0, 1, u"Gone", u"/bin/true"});
  EXPECT_EQ(labels(readBackgroundMenus()),
            (std::vector<std::u16string>{u"Ten", u"Fifteen && more", u"-", u"Thirty"}));
}

// Entry 1 and the 260-character label are the only ones kept. Every other entry breaks one rule:
// empty, relative, non-executable, missing or directory ExePath, a 261-character label, a ParentID
// of 4 that is not where the key lies, a non-numeric key name, or a parent cycle.
TEST_F(TemplateReaderTest, BadEntriesAreLeftOut) {
  const std::string plainFile = (folder / "not-executable").string();
  std::ofstream(plainFile) << "data";
  // 0644 clears every execute bit, so the file exists but cannot be run.
  chmod(plainFile.c_str(), 0644);
  setApp(u"App", true);
  write(u"App", {u"1", 0, 1, u"Good", u"/bin/true"});
  write(u"App", {u"2", 0, 2, u"No program", u""});
  write(u"App", {u"3", 0, 3, u"Relative program", u"bin/true"});
  write(u"App", {u"4", 0, 4, u"Not executable", std::u16string(plainFile.begin(), plainFile.end())});
  write(u"App", {u"5", 0, 5, u"Missing program", u"/nonexistent/program"});
  write(u"App", {u"6", 0, 6, u"A folder", u"/usr/bin"});
  write(u"App", {u"7", 0, 7, std::u16string(261, u'x'), u"/bin/true"});
  // Kept while the 261-character label above is dropped: 260 characters is the longest label that
  // passes.
  write(u"App", {u"8", 0, 8, std::u16string(260, u'y'), u"/bin/true"});
  write(u"App", {u"9", 4, 9, u"Wrong parent", u"/bin/true"});
  write(u"App", {u"abc", 0, 10, u"Not a number", u"/bin/true"});
  // A folder whose items name each other as parents: a cycle that matches no place.
  write(u"App", {u"100", 0, 100, u"Folder", u"", true});
  // Each cycle item names the other as parent, so neither matches the folder 100 it lies in. That
  // leaves "Folder" with no content, and it is missing from the expected list too.
  write(u"App", {u"100\\101", 102, 1, u"Cycle one", u"/bin/true"});
  write(u"App", {u"100\\101\\102", 101, 1, u"Cycle two", u"/bin/true"});
  EXPECT_EQ(labels(readBackgroundMenus()), (std::vector<std::u16string>{u"Good", std::u16string(260, u'y')}));
}

// Shallow (priority 1) comes before Inner (priority 2) although Inner is written first. Folder 200
// holds only a separator, which does not count as content, so Empty goes.
TEST_F(TemplateReaderTest, FoldersNestAndEmptyFoldersGo) {
  setApp(u"App", true);
  write(u"App", {u"100", 0, 100, u"Outer", u"", true});
  write(u"App", {u"100\\110", 100, 2, u"Inner", u"", true});
  write(u"App", {u"100\\110\\111", 110, 1, u"Deep", u"/bin/true"});
  write(u"App", {u"100\\105", 100, 1, u"Shallow", u"/bin/true"});
  write(u"App", {u"200", 0, 200, u"Empty", u"", true});
  write(u"App", {u"200\\201", 200, 1, u"", u"", false, true});
  EXPECT_EQ(labels(readBackgroundMenus()),
            (std::vector<std::u16string>{u"Outer", u"Outer>Shallow", u"Outer>Inner", u"Outer>Inner>Deep"}));
}

TEST_F(TemplateReaderTest, NothingUsableReadsAsNothing) {
  // Read before any application key exists, so a template store with no Apps key at all must also
  // give an empty list.
  EXPECT_TRUE(readBackgroundMenus().empty());
  setApp(u"App", true);
  write(u"App", {u"1", 0, 1, u"", u"", false, true});
  write(u"App", {u"2", 0, 2, u"Broken", u""});
  EXPECT_TRUE(readBackgroundMenus().empty()) << "separators alone are no menu";
}

// The program's own template in the user's language: the stored English long texts in English, the
// menu localizer's texts in Japanese.
TEST_F(TemplateReaderTest, ProgramTemplateSpeaksItsLanguage) {
  struct Case {
    const char* locale;
    std::vector<std::u16string> expected;
  } cases[] = {
      {"en_US.UTF-8", {u"System...", u"System...>Vesper", u"System...>Suspend the System",
                       u"System...>Hibernate the System", u"System...>-", u"System...>Log Off from the System",
                       u"System...>-", u"System...>Reboot the System", u"System...>Shutdown the System"}},
      {"ja_JP.UTF-8", {u"システム...", u"システム...>Vesper", u"システム...>スタンバイ", u"システム...>休止状態",
                       u"システム...>-", u"システム...>ログオフ", u"システム...>-", u"システム...>再起動",
                       u"システム...>シャットダウン"}},
  };
  // LANG and LC_MESSAGES are unset so that LC_ALL alone picks the language. timeout 60 bounds a
  // hanging install. Each -install rewrites the program's template, so the second case reads only
  // the Japanese one.
  for (const Case& c : cases) {
    ASSERT_EQ(std::system(("env -u LANG -u LC_MESSAGES LC_ALL=" + std::string(c.locale) + " timeout 60 '" + program() +
                           "' -install >/dev/null 2>&1").c_str()), 0);
    auto entries = readBackgroundMenus();
    std::vector<std::u16string> flat;
    for (const std::u16string& label : labels(entries)) flat.push_back(label);
    EXPECT_EQ(flat, c.expected) << c.locale;
  }
}

// Another writer's valid claim on the lock holds the reading back until the claim is withdrawn.
TEST_F(TemplateReaderTest, ReadingWaitsForTheLock) {
  setApp(u"App", true);
  write(u"App", {u"1", 0, 1, u"Good", u"/bin/true"});
  RegDir* lock = RegDir::acquireKey(IRegDir::kCurrentUser, u"Software\\MenuPorter110\\Lock");
  ASSERT_NE(lock, nullptr);
  // The lock's default value gets the current time, and the claim below gets ValidSec 600; the
  // test expects the reader to treat this pair as a live claim.
  lock->setU32(u"", static_cast<uint32_t>(time(nullptr)));
  RegDir* claim = RegDir::acquireKey(IRegDir::kCurrentUser, u"Software\\MenuPorter110\\Lock\\4242");
  ASSERT_NE(claim, nullptr);
  claim->setU32(u"ValidSec", 600);
  auto reading = std::async(std::launch::async, [] { return readBackgroundMenus().size(); });
  // After 1200 ms the reading must still be blocked on the claim.
  EXPECT_EQ(reading.wait_for(std::chrono::milliseconds(1200)), std::future_status::timeout);
  // Removing only the claim key must free the reader; the Lock key keeps its timestamp.
  claim->deleteKey(true);
  claim->release();
  lock->release();
  // If this fails, the test still returns through the future's destructor, which for std::async
  // waits until the reading finishes.
  ASSERT_EQ(reading.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(reading.get(), 1u);
}

// Blanks separate arguments, and double quotes group text and are dropped. Quoted text joins its
// neighbours ("a\"b c\"d" gives "ab cd"), a bare "" gives one empty argument while empty text
// gives none, and shell characters stay plain text.
TEST(SplitParameterTest, BlanksSeparateAndDoubleQuotesGroup) {
  struct Case {
    const char* text;
    std::vector<std::string> arguments;
  } cases[] = {
      {"-reboot", {"-reboot"}},
      {"", {}},
      {"  -a   -b ", {"-a", "-b"}},
      {"\"two words\" x", {"two words", "x"}},
      {"a\"b c\"d", {"ab cd"}},
      {"\"\"", {""}},
      {"; rm -rf / $(x) `y`", {";", "rm", "-rf", "/", "$(x)", "`y`"}},
  };
  for (const Case& c : cases) EXPECT_EQ(splitParameter(c.text), c.arguments) << c.text;
}

}  // namespace
