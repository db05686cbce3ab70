// The bridge's action in Thunar's uca.xml: added beside the user's own actions and removed again,
// leaving every other byte of the file as it was; files that are not action lists are never touched.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "entries/EntryFiles.h"
#include "entries/ThunarActions.h"

namespace {

namespace fs = std::filesystem;
using namespace menuporter::entries;

// Thunar's own layout of a file with two actions of the user's.
constexpr char kTwoActions[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<actions>\n"
    "<action>\n"
    "\t<icon>utilities-terminal</icon>\n"
    "\t<name>Open Terminal Here</name>\n"
    "\t<unique-id>1612104464586264-1</unique-id>\n"
    "\t<command>exo-open --working-directory %f --launch TerminalEmulator</command>\n"
    "\t<description>Example for a custom action</description>\n"
    "\t<patterns>*</patterns>\n"
    "\t<startup-notify/>\n"
    "\t<directories/>\n"
    "</action>\n"
    "<action>\n"
    "\t<icon>edit-find</icon>\n"
    "\t<name>Search &amp; Replace</name>\n"
    "\t<unique-id>1612104464586264-2</unique-id>\n"
    "\t<command>catfish --path=%f</command>\n"
    "\t<description>Search for files</description>\n"
    "\t<patterns>*</patterns>\n"
    "\t<directories/>\n"
    "</action>\n"
    "</actions>\n";

// Reads in binary so the comparisons against kTwoActions are byte for byte.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The unique ids and names of the actions, as an XML parser (Python's) reads the file.
std::string parsedActions(const fs::path& file) {
  // Each action prints as "unique-id | name | command", and entities are decoded as a parser sees
  // them. Errors are sent to stdout, so a missing or broken file shows a traceback instead of an
  // empty string.
  std::string command = "/usr/bin/python3 -c \"import sys, xml.etree.ElementTree as E; "
                        "[print(a.findtext('unique-id'), '|', a.findtext('name'), '|', a.findtext('command')) "
                        "for a in E.parse(sys.argv[1]).getroot().findall('action')]\" '" + file.string() + "' 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[4096];
  size_t got;
  while (pipe && (got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  if (pipe) pclose(pipe);
  return out;
}

class ThunarActionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp rewrites the X's in place, so the array holds the created folder's name afterwards.
    char pattern[] = "/tmp/vesper-thunar-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    // The Thunar folder is not created here; writeUserFile creates it, and some tests start
    // without it.
    file = folder / "Thunar/uca.xml";
  }
  void TearDown() override { fs::remove_all(folder); }

  void writeUserFile(const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  fs::path folder;
  fs::path file;
};

TEST_F(ThunarActionsTest, AddingKeepsBothOfTheUsersActionsAndRemovingRestoresTheFile) {
  writeUserFile(kTwoActions);
  // The file is set to mode 0600 so the test can check that the rewrite keeps the user's
  // permissions.
  chmod(file.c_str(), 0600);
  // The command is passed already shell-quoted, with a space in the path; the parsed output shows
  // it stored unchanged.
  ASSERT_TRUE(addThunarAction(file, "System...", "'/opt/my host/menuporter-host'"));
  EXPECT_EQ(parsedActions(file),
            "1612104464586264-1 | Open Terminal Here | exo-open --working-directory %f --launch TerminalEmulator\n"
            "1612104464586264-2 | Search & Replace | catfish --path=%f\n"
            "menuporter-system | System... | '/opt/my host/menuporter-host'\n");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(removeThunarAction(file));
  // Removal restores the file byte for byte, including Thunar's tabs and the &amp; escape.
  EXPECT_EQ(readFile(file), kTwoActions);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

// A uca.xml kept elsewhere and linked in stays linked; the file it points to is the one edited.
TEST_F(ThunarActionsTest, ALinkedFileStaysALink) {
  fs::create_directories(file.parent_path());
  fs::create_directories(folder / "dotfiles");
  std::ofstream(folder / "dotfiles/uca.xml", std::ios::binary) << kTwoActions;
  // The link target is relative, so it resolves from the Thunar folder to dotfiles/uca.xml.
  fs::create_symlink("../dotfiles/uca.xml", file);
  ASSERT_TRUE(addThunarAction(file, "System...", "'/host'"));
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_NE(readFile(folder / "dotfiles/uca.xml").find("menuporter-system"), std::string::npos);
  ASSERT_TRUE(removeThunarAction(file));
  EXPECT_TRUE(fs::is_symlink(file));
  EXPECT_EQ(readFile(folder / "dotfiles/uca.xml"), kTwoActions);
}

TEST_F(ThunarActionsTest, AddingTwiceKeepsOneAction) {
  writeUserFile(kTwoActions);
  ASSERT_TRUE(addThunarAction(file, "System...", "'/a/host'"));
  // The second add replaces the first action's command instead of adding a second action with the
  // same unique id.
  ASSERT_TRUE(addThunarAction(file, "System...", "'/b/host'"));
  const std::string parsed = parsedActions(file);
  EXPECT_EQ(parsed.find("/a/host"), std::string::npos);
  EXPECT_NE(parsed.find("menuporter-system | System... | '/b/host'"), std::string::npos) << parsed;
  ASSERT_TRUE(removeThunarAction(file));
  EXPECT_EQ(readFile(file), kTwoActions);
}

TEST_F(ThunarActionsTest, MissingFileIsCreatedWithTheActionAlone) {
  // A name full of XML special characters must come back from the parser exactly as given, so the
  // writer has to escape it.
  ASSERT_TRUE(addThunarAction(file, "A <b> & \"c\"", "'/host'"));
  EXPECT_EQ(parsedActions(file), "menuporter-system | A <b> & \"c\" | '/host'\n");
  ASSERT_TRUE(removeThunarAction(file));
  // An empty result, not a traceback, shows the file is still there and parses with no actions
  // left.
  EXPECT_EQ(parsedActions(file), "");
}

TEST_F(ThunarActionsTest, EmptyListsAndOneLineFilesTakeTheAction) {
  for (const char* text : {"<?xml version=\"1.0\"?>\n<actions/>\n",
                           "<actions><action><unique-id>x</unique-id><name>X</name></action></actions>"}) {
    writeUserFile(text);
    ASSERT_TRUE(addThunarAction(file, "System...", "'/host'")) << text;
    EXPECT_NE(parsedActions(file).find("menuporter-system | System..."), std::string::npos) << text;
  }
  // After the loop the file came from the one-line text; the user's action x is still listed
  // first, ahead of the added one.
  EXPECT_EQ(parsedActions(file).substr(0, 6), "x | X ");
}

TEST_F(ThunarActionsTest, FilesThatAreNoActionListAreLeftAlone) {
  // An empty file, text that is not XML, and a document with another root each make add fail and
  // leave the bytes unchanged.
  for (const char* text : {"", "garbage", "<something/>\n"}) {
    writeUserFile(text);
    EXPECT_FALSE(addThunarAction(file, "System...", "'/host'")) << text;
    EXPECT_EQ(readFile(file), text);
  }
}

TEST_F(ThunarActionsTest, RemovingFromAMissingFileOrOneWithoutTheActionChangesNothing) {
  EXPECT_TRUE(removeThunarAction(file));
  EXPECT_FALSE(fs::exists(file));
  writeUserFile(kTwoActions);
  const auto before = fs::last_write_time(file);
  EXPECT_TRUE(removeThunarAction(file));
  // An unchanged modification time shows the file was not rewritten when there was nothing to
  // remove.
  EXPECT_EQ(fs::last_write_time(file), before);
}

TEST(EntryQuotingTest, PathsAreQuotedForEachFormat) {
  struct Case {
    const char* path;
    const char* shell;
    const char* desktop;
  };
  for (const Case& c : {Case{"/usr/lib/vesper/menuporter-host", "'/usr/lib/vesper/menuporter-host'",
                             "\"/usr/lib/vesper/menuporter-host\""},
                        Case{"/o'k/$x \"y\"\\z", "'/o'\\''k/$x \"y\"\\z'", "\"/o'k/\\\\$x \\\\\"y\\\\\"\\\\\\\\z\""}}) {
    EXPECT_EQ(shellQuoted(c.path), c.shell);
    EXPECT_EQ(desktopExecQuoted(c.path), c.desktop);
  }
}

}  // namespace
