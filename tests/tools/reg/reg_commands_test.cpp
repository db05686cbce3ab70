// The reg tool's commands as an administrator uses them: usage texts, searches, copies, comparisons,
// untyped values, scripts of the older format, and errors that say where they happened.
#include "RegToolFixture.h"

namespace {

using reg_testing::RegToolTest;
using reg_testing::ToolRun;

// Each test starts from the same hive: Zoo holds Animal (REG_SZ "Tiger") and Count (REG_DWORD 7),
// Zoo\Cats holds Big (REG_MULTI_SZ), and Zoo\Birds has only an unnamed value "owl"; the expected
// lines below depend on these rows.
class RegCommandsTest : public RegToolTest {
 protected:
  void SetUp() override {
    RegToolTest::SetUp();
    // /f is needed because reg() sends an empty standard input, so a confirmation prompt would
    // find no answer.
    ok({"add", "HKCU\\Software\\Zoo", "/v", "Animal", "/d", "Tiger", "/f"});
    ok({"add", "HKCU\\Software\\Zoo", "/v", "Count", "/t", "REG_DWORD", "/d", "7", "/f"});
    // The argument holds a backslash and a zero, the separator between list entries; query prints
    // it back the same way, as "lion\0tiger".
    ok({"add", "HKCU\\Software\\Zoo\\Cats", "/v", "Big", "/t", "REG_MULTI_SZ", "/d", "lion\\0tiger", "/f"});
    // /ve sets the key's unnamed value, which query lists as "(Default)".
    ok({"add", "HKCU\\Software\\Zoo\\Birds", "/ve", "/d", "owl", "/f"});
  }
};

TEST_F(RegCommandsTest, EveryOperationExplainsItself) {
  for (const char* operation : {"query", "add", "delete", "copy", "compare", "export", "import"}) {
    ToolRun run = reg({operation, "/?"});
    EXPECT_EQ(run.status, 0) << operation;
    std::string upper = operation;
    // Subtracting 32 upper-cases only ASCII lowercase letters, which is all these names contain;
    // "copy" becomes "COPY", so the usage text must begin with "REG COPY ".
    for (char& c : upper) c = static_cast<char>(c - 32);
    EXPECT_EQ(run.out.rfind("REG " + upper + " ", 0), 0u) << run.out;
  }
  ToolRun all = reg({"/?"});
  EXPECT_EQ(all.status, 0);
  EXPECT_NE(all.out.find("COMPARE"), std::string::npos);
  // The query rejects /k here, and its error must point the user to the usage text.
  ToolRun wrong = reg({"query", "HKCU\\Software\\Zoo", "/k"});
  EXPECT_NE(wrong.status, 0);
  EXPECT_NE(wrong.err.find("reg query /?"), std::string::npos) << wrong.err;
}

// One query run: the options follow the key, and status is the exit code expected.
struct SearchCase {
  std::vector<std::string> options;
  std::vector<std::string> shown;  // lines that must appear
  std::vector<std::string> hidden;  // lines that must not
  int status;
};

TEST_F(RegCommandsTest, SearchesFindKeysNamesAndDataAsAsked) {
  const std::string zoo = "HKEY_CURRENT_USER\\Software\\Zoo";
  // Worked cases: /c makes "tiger" match only Big's lowercase data; /e with "Tiger" matches
  // Animal's whole data but not the list; /d searches data only, so "animal" finds nothing and
  // exits 1; without /s, "coun" still finds Count in Zoo itself; /z adds the size "(4)"; /se "#"
  // changes the list separator shown.
  const SearchCase cases[] = {
      {{"/f", "tiger", "/s"}, {"    Animal    REG_SZ    Tiger", "    Big    REG_MULTI_SZ    lion\\0tiger"}, {}, 0},
      {{"/f", "tiger", "/s", "/c"}, {"    Big    REG_MULTI_SZ    lion\\0tiger"}, {"    Animal    REG_SZ    Tiger"}, 0},
      {{"/f", "Tiger", "/s", "/e"}, {"    Animal    REG_SZ    Tiger"}, {"    Big    REG_MULTI_SZ    lion\\0tiger"}, 0},
      {{"/f", "cat", "/k", "/s"}, {zoo + "\\Cats"}, {"    Animal    REG_SZ    Tiger"}, 0},
      {{"/f", "animal", "/d", "/s"}, {"End of search: 0 match(es) found."}, {}, 1},
      {{"/f", "coun"}, {"    Count    REG_DWORD    0x7"}, {}, 0},
      {{"/f", "*", "/t", "REG_DWORD", "/s"}, {"    Count    REG_DWORD    0x7"}, {"    Animal    REG_SZ    Tiger"}, 0},
      {{"/t", "REG_SZ,REG_MULTI_SZ", "/s"},
       {"    Animal    REG_SZ    Tiger", "    (Default)    REG_SZ    owl"},
       {"    Count    REG_DWORD    0x7"},
       0},
      {{"/v", "Count", "/z"}, {"    Count    REG_DWORD (4)    0x7"}, {}, 0},
      {{"/s", "/se", "#"}, {"    Big    REG_MULTI_SZ    lion#tiger"}, {}, 0},
  };
  for (const SearchCase& c : cases) {
    std::vector<std::string> args{"query", "HKCU\\Software\\Zoo"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    ToolRun run = reg(args);
    const std::string name = ::testing::PrintToString(c.options);
    EXPECT_EQ(run.status, c.status) << name << run.err;
    // The added newline makes each expected line match up to its end, so a longer line that begins
    // the same way does not count.
    for (const std::string& line : c.shown) EXPECT_NE(run.out.find(line + "\n"), std::string::npos) << name << "\n" << run.out;
    for (const std::string& line : c.hidden) EXPECT_EQ(run.out.find(line + "\n"), std::string::npos) << name << "\n" << run.out;
  }
  ToolRun badType = reg({"query", "HKCU\\Software\\Zoo", "/t", "REG_WHATEVER"});
  EXPECT_NE(badType.status, 0);
}

TEST_F(RegCommandsTest, UntypedValuesAreAddedAndShown) {
  ok({"add", "HKCU\\Software\\Zoo", "/v", "Nothing", "/t", "REG_NONE", "/f"});
  // The type name is accepted in lower case; the text "ab" is expected to show as the bytes
  // 61006200.
  ok({"add", "HKCU\\Software\\Zoo", "/v", "Something", "/t", "reg_none", "/d", "ab", "/f"});
  ToolRun run = reg({"query", "HKCU\\Software\\Zoo", "/t", "REG_NONE"});
  // A REG_NONE value with no data still prints its separator, followed by nothing.
  EXPECT_NE(run.out.find("    Nothing    REG_NONE    \n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("    Something    REG_NONE    61006200\n"), std::string::npos) << run.out;
}

TEST_F(RegCommandsTest, CopyTakesTheValuesOrTheWholeTree) {
  // Without /s only Zoo's own values are copied, so no Cats subkey may appear under Ark.
  ok({"copy", "HKCU\\Software\\Zoo", "HKCU\\Software\\Ark", "/f"});
  ToolRun flat = reg({"query", "HKCU\\Software\\Ark", "/s"});
  EXPECT_NE(flat.out.find("    Animal    REG_SZ    Tiger"), std::string::npos) << flat.out;
  EXPECT_EQ(flat.out.find("Cats"), std::string::npos) << flat.out;
  ok({"copy", "HKCU\\Software\\Zoo", "HKCU\\Software\\Ark", "/s", "/f"});
  ToolRun same = reg({"compare", "HKCU\\Software\\Zoo", "HKCU\\Software\\Ark", "/s"});
  EXPECT_EQ(same.status, 0) << same.out << same.err;
  EXPECT_NE(same.out.find("Result Compared: Identical"), std::string::npos);
  // Without /f an existing value is asked about, and a "no" changes nothing at all.
  ok({"add", "HKCU\\Software\\Ark", "/v", "Animal", "/d", "Zebra", "/f"});
  // Snapshot of every row, so the refused copies can be shown to change nothing.
  const std::string before = dump();
  // "no" answers the overwrite prompt for Animal; the whole copy must fail without writing any
  // other value either.
  ToolRun refused = reg({"copy", "HKCU\\Software\\Zoo", "HKCU\\Software\\Ark", "/s"}, "no\n");
  EXPECT_NE(refused.status, 0);
  EXPECT_EQ(dump(), before);
  // Into itself or below itself is refused.
  for (const char* target : {"HKCU\\Software\\Zoo", "HKCU\\Software\\Zoo\\Cats\\Inner"}) {
    // A target equal to the source or below it is refused, even with /f.
    ToolRun loop = reg({"copy", "HKCU\\Software\\Zoo", target, "/s", "/f"});
    EXPECT_NE(loop.status, 0) << target;
    EXPECT_EQ(dump(), before) << target;
  }
}

TEST_F(RegCommandsTest, CompareShowsWhatDiffersAndSaysSoInItsStatus) {
  ok({"copy", "HKCU\\Software\\Zoo", "HKCU\\Software\\Ark", "/s", "/f"});
  ok({"add", "HKCU\\Software\\Ark", "/v", "Animal", "/d", "Zebra", "/f"});
  ok({"add", "HKCU\\Software\\Ark\\Fish", "/f"});
  ToolRun run = reg({"compare", "HKCU\\Software\\Zoo", "HKCU\\Software\\Ark", "/s"});
  // compare's exit status: 0 when identical, 2 when different and 1 when a key is missing, as the
  // last two checks show.
  EXPECT_EQ(run.status, 2);
  // Lines from the first key are marked "<", lines from the second ">"; Fish exists only under
  // Ark.
  EXPECT_NE(run.out.find("< HKEY_CURRENT_USER\\Software\\Zoo\n    Animal    REG_SZ    Tiger"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("> HKEY_CURRENT_USER\\Software\\Ark\n    Animal    REG_SZ    Zebra"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("> HKEY_CURRENT_USER\\Software\\Ark\\Fish"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Result Compared: Different"), std::string::npos);
  // With /v only Count is compared, and it was copied unchanged.
  EXPECT_EQ(reg({"compare", "HKCU\\Software\\Zoo", "HKCU\\Software\\Ark", "/v", "Count"}).status, 0);
  EXPECT_EQ(reg({"compare", "HKCU\\Software\\Zoo", "HKCU\\Software\\Missing"}).status, 1);
}

TEST_F(RegCommandsTest, ScriptsOfTheOlderFormatAreImported) {
  const std::string path = folder_ + "/old.reg";
  std::ofstream(path) << "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Old]\r\n\"Name\"=\"value\"\r\n"
                         "\"Path\"=hex(2):25,48,4f,4d,45,25,00\r\n\"List\"=hex(7):61,00,62,00,00\r\n"
                         "\"Number\"=dword:0000002a\r\n";
  // The REGEDIT4 script uses CRLF line ends and hex(2), hex(7) and dword data, which must come
  // back as the typed values listed below.
  ok({"import", path});
  ToolRun run = reg({"query", "HKCU\\Software\\Old"});
  for (const char* line : {"    Name    REG_SZ    value", "    Path    REG_EXPAND_SZ    %HOME%",
                           "    List    REG_MULTI_SZ    a\\0b", "    Number    REG_DWORD    0x2a"})
    EXPECT_NE(run.out.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << run.out;
}

TEST_F(RegCommandsTest, ErrorsSayWhichLineValueAndHive) {
  const std::string before = dump();
  const std::string path = folder_ + "/bad.reg";
  std::ofstream(path) << "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Zoo]\n"
                         "\"Fine\"=\"yes\"\n\"Broken\"=dword:xyz\n";
  ToolRun bad = reg({"import", path});
  EXPECT_NE(bad.status, 0);
  EXPECT_NE(bad.err.find("Line 5"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("\"Broken\""), std::string::npos) << bad.err;
  // The valid "Fine" line before it was not kept either, so a failed import writes nothing.
  EXPECT_EQ(dump(), before);
  // A hive file that is not a hive is named.
  hive_ = folder_ + "/not-a-hive.db";
  std::ofstream(hive_) << std::string(200, 'x');
  ToolRun corrupt = reg({"add", "HKCU\\Software\\Zoo", "/v", "X", "/d", "1", "/f"});
  EXPECT_NE(corrupt.status, 0);
  EXPECT_NE(corrupt.err.find(hive_), std::string::npos) << corrupt.err;
}

}  // namespace
