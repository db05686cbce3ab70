// The reg tool run as a separate process on a temporary hive: every value type round-trips through
// add, query, export, delete and import; bad input is refused with an error and leaves the hive alone.
#include "RegToolFixture.h"

namespace {

using reg_testing::fileText;
using reg_testing::RegToolTest;
using reg_testing::ToolRun;

// Adds one value per case, plus a nested key, and checks each case's query line. It then exports,
// deletes the key, imports the export and exports again. Identical scripts and identical query
// output prove the round trip.
TEST_F(RegToolTest, EveryValueTypeRoundTrips) {
  const std::string key = "HKCU\\Software\\Vesper Test";
  std::string longHex;
  // Makes 300 hex digits cycling through 0 to f, which is 150 bytes. Its case has an empty
  // expected line, so only the round trip checks it.
  for (int i = 0; i < 300; ++i) longHex += "0123456789abcdef"[i % 16];
  struct Case {
    std::vector<std::string> args;
    // An empty line means the case is not looked for in the query output.
    std::string line;  // as `reg query` shows it
  } cases[] = {
      {{"/ve", "/d", "default text"}, "    (Default)    REG_SZ    default text"},
      {{"/v", "Quote \"and\" back\\slash", "/d", "C:\\path \"quoted\""},
       "    Quote \"and\" back\\slash    REG_SZ    C:\\path \"quoted\""},
      {{"/v", "empty", "/d", ""}, "    empty    REG_SZ    "},
      {{"/v", "expand", "/t", "REG_EXPAND_SZ", "/d", "%HOME%\\bin"}, "    expand    REG_EXPAND_SZ    %HOME%\\bin"},
      {{"/v", "multi", "/t", "REG_MULTI_SZ", "/d", "one\\0two\\0\xC3\xA9t\xC3\xA9"},
       "    multi    REG_MULTI_SZ    one\\0two\\0\xC3\xA9t\xC3\xA9"},
      {{"/v", "multi sep", "/t", "reg_multi_sz", "/s", "#", "/d", "a#b"}, "    multi sep    REG_MULTI_SZ    a\\0b"},
      {{"/v", "no strings", "/t", "REG_MULTI_SZ", "/d", ""}, "    no strings    REG_MULTI_SZ    "},
      {{"/v", "dword", "/t", "REG_DWORD", "/d", "4294967295"}, "    dword    REG_DWORD    0xffffffff"},
      {{"/v", "hex dword", "/t", "REG_DWORD", "/d", "0x2A"}, "    hex dword    REG_DWORD    0x2a"},
      {{"/v", "qword", "/t", "REG_QWORD", "/d", "0x123456789abcdef0"}, "    qword    REG_QWORD    0x123456789abcdef0"},
      {{"/v", "binary", "/t", "REG_BINARY", "/d", "00ff10"}, "    binary    REG_BINARY    00FF10"},
      {{"/v", "no bytes", "/t", "REG_BINARY"}, "    no bytes    REG_BINARY    "},
      {{"/v", "long", "/t", "REG_BINARY", "/d", longHex}, ""},
  };
  for (const Case& c : cases) {
    // Each case becomes `add <key> <case args> /f`; `/f` keeps the tool from asking before it
    // writes.
    std::vector<std::string> args = {"add", key};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.push_back("/f");
    ok(args);
  }
  // Creating `Child\Grandchild` in one call also creates `Child`, which the query of the top key
  // lists as a subkey.
  ok({"add", key + "\\Child\\Grandchild", "/v", "deep", "/t", "REG_DWORD", "/d", "7", "/f"});

  ToolRun query = reg({"query", key});
  ASSERT_EQ(query.status, 0) << query.err;
  for (const Case& c : cases) {
    if (c.line.empty()) continue;
    // Adding the newline makes the match end at the line's end, so the `empty` case cannot be
    // satisfied by a longer line.
    EXPECT_NE(query.out.find(c.line + "\n"), std::string::npos) << c.line << "\n" << query.out;
  }
  // Query output starts with a blank line and the key with its root written out in full, as
  // `HKEY_CURRENT_USER`.
  EXPECT_EQ(query.out.find("\nHKEY_CURRENT_USER\\Software\\Vesper Test\n"), 0u) << query.out;
  EXPECT_NE(query.out.find("\n\nHKEY_CURRENT_USER\\Software\\Vesper Test\\Child\n"), std::string::npos);

  const std::string first = folder_ + "/first.reg", second = folder_ + "/second.reg";
  ok({"export", key, first});
  const std::string before = dump();
  ok({"delete", key, "/f"});
  // Querying a key that no longer exists ends with status 1.
  EXPECT_EQ(reg({"query", key}).status, 1);
  ok({"import", first});
  ok({"export", key, second, "/y"});
  // The re-export must match the first export byte for byte, so the import restored everything the
  // export held.
  EXPECT_EQ(fileText(first), fileText(second));
  EXPECT_EQ(reg({"query", key}).out, query.out);
  const std::string text = fileText(first);
  ASSERT_GT(text.size(), 2u);
  // The bytes FF FE are the UTF-16 little-endian byte-order mark.
  EXPECT_EQ(text.substr(0, 2), "\xFF\xFE") << "the script is UTF-16 with a byte-order mark";
}

TEST_F(RegToolTest, QueryLaysOutKeysLikeTheRegistryTool) {
  ok({"add", "HKEY_CURRENT_USER\\Software\\Layout", "/ve", "/d", "d", "/f"});
  // Root and path are matched without regard to case, so this adds to the same key created just
  // above.
  ok({"add", "hkcu\\software\\layout", "/v", "n", "/t", "REG_DWORD", "/d", "42", "/f"});
  ok({"add", "HKCU\\Software\\Layout\\Sub", "/f"});
  ToolRun r = reg({"query", "HKCU\\Software\\Layout"});
  EXPECT_EQ(r.out,
            "\nHKEY_CURRENT_USER\\Software\\Layout\n    (Default)    REG_SZ    d\n    n    REG_DWORD    0x2a\n\n"
            "HKEY_CURRENT_USER\\Software\\Layout\\Sub\n");
  r = reg({"query", "HKCU\\Software\\Layout\\Sub", "/ve"});
  // A key whose default value was never set still answers `/ve`, with "(value not set)".
  EXPECT_EQ(r.out, "\nHKEY_CURRENT_USER\\Software\\Layout\\Sub\n    (Default)    REG_SZ    (value not set)\n");
  // Value names are also matched without regard to case: `N` finds `n`, shown as it was stored.
  r = reg({"query", "HKCU\\Software\\Layout", "/v", "N"});
  EXPECT_EQ(r.out, "\nHKEY_CURRENT_USER\\Software\\Layout\n    n    REG_DWORD    0x2a\n");
  r = reg({"query", "HKCU\\Software\\Layout", "/v", "missing"});
  EXPECT_EQ(r.status, 1);
  // The exact message goes to the error stream, with nothing on standard output checked.
  EXPECT_EQ(r.err, "ERROR: The system was unable to find the specified registry key or value.\n");
}

TEST_F(RegToolTest, BadInputIsRefusedAndChangesNothing) {
  ok({"add", "HKCU\\Software\\Kept", "/v", "v", "/d", "x", "/f"});
  const std::string badScript = folder_ + "/bad.reg";
  {
    std::ofstream out(badScript, std::ios::binary);
    // The first value line is valid. The dword 123456789 is nine hex digits, more than 32 bits, so
    // the import must fail as a whole without keeping "changed".
    out << "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kept]\r\n\"v\"=\"changed\"\r\n"
           "\"n\"=dword:123456789\r\n";
  }
  const std::string notAScript = folder_ + "/plain.txt";
  {
    std::ofstream out(notAScript);
    out << "just text\n";
  }
  // Each case is refused: no arguments, an unknown verb, a missing key, an unknown root or remote
  // path, an empty path segment, an unknown type, a DWORD of 2^32 or below zero, a bad hex digit,
  // an odd number of hex digits, an empty string inside a multi-string, or clashing or incomplete
  // options. Deleting a root, missing targets, an export without a file, and unreadable or invalid
  // scripts are refused too.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"add"},
      {"add", "HKXY\\Software\\Kept", "/f"},
      {"add", "\\\\server\\HKLM\\Software", "/f"},
      {"add", "HKCU\\Software\\Kept\\\\Double", "/f"},
      {"add", "HKCU\\Software\\Kept", "/v", "v", "/t", "REG_UNKNOWN", "/d", "1", "/f"},
      {"add", "HKCU\\Software\\Kept", "/v", "v", "/t", "REG_DWORD", "/d", "4294967296", "/f"},
      {"add", "HKCU\\Software\\Kept", "/v", "v", "/t", "REG_DWORD", "/d", "-1", "/f"},
      {"add", "HKCU\\Software\\Kept", "/v", "v", "/t", "REG_QWORD", "/d", "0x1g", "/f"},
      {"add", "HKCU\\Software\\Kept", "/v", "v", "/t", "REG_BINARY", "/d", "abc", "/f"},
      {"add", "HKCU\\Software\\Kept", "/v", "v", "/t", "REG_MULTI_SZ", "/d", "a\\0\\0b", "/f"},
      {"add", "HKCU\\Software\\Kept", "/v", "v", "/ve", "/f"},
      {"add", "HKCU\\Software\\Kept", "/d", "no value name", "/f"},
      {"add", "HKCU\\Software\\Kept", "/v"},
      {"add", "HKCU\\Software\\Kept", "/v", "v", "/bogus", "/f"},
      {"add", "HKU\\NotMine", "/f"},
      {"delete", "HKCU", "/f"},
      {"delete", "HKCU\\Software\\Missing", "/f"},
      {"delete", "HKCU\\Software\\Kept", "/v", "missing", "/f"},
      {"delete", "HKCU\\Software\\Kept", "/v", "v", "/va", "/f"},
      {"query", "HKCU\\Software\\Missing"},
      {"export", "HKCU\\Software\\Missing", folder_ + "/x.reg"},
      {"export", "HKCU\\Software\\Kept"},
      {"import", folder_ + "/does-not-exist.reg"},
      {"import", badScript},
      {"import", notAScript},
  };
  // The dump is taken once, so a case that wrote anything shows up at that case and at every later
  // one.
  const std::string before = dump();
  for (const auto& args : cases) {
    ToolRun r = reg(args);
    std::string shown;
    for (const std::string& a : args) shown += a + " ";
    EXPECT_NE(r.status, 0) << shown;
    // `rfind` from position 0 succeeds only when the error text starts with "ERROR".
    EXPECT_EQ(r.err.rfind("ERROR", 0), 0u) << shown << ": " << r.err;
    EXPECT_EQ(dump(), before) << shown;
  }
}

TEST_F(RegToolTest, OverwritesAndDeletionsAskFirstWithoutForce) {
  ok({"add", "HKCU\\Software\\Ask", "/v", "v", "/d", "first", "/f"});
  const std::string before = dump();
  // Without `/f` the tool prints its question on standard output and reads the answer from the
  // given input. "no" leaves the value unchanged and fails.
  ToolRun r = reg({"add", "HKCU\\Software\\Ask", "/v", "v", "/d", "second"}, "no\n");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.out.find("Value v exists, overwrite (Yes/No)?"), std::string::npos) << r.out;
  EXPECT_EQ(dump(), before);
  // With no answer at all, the delete is refused and nothing changes.
  r = reg({"delete", "HKCU\\Software\\Ask"}, "");
  EXPECT_NE(r.status, 0);
  EXPECT_EQ(dump(), before);
  r = reg({"add", "HKCU\\Software\\Ask", "/v", "v", "/d", "second"}, "yes\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(reg({"query", "HKCU\\Software\\Ask"}).out.find("REG_SZ    second"), std::string::npos);
  // "y" is taken as yes, as well as "yes".
  r = reg({"delete", "HKCU\\Software\\Ask"}, "y\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(reg({"query", "HKCU\\Software\\Ask"}).status, 1);
}

TEST_F(RegToolTest, DeleteRemovesValuesOrTheWholeTree) {
  ok({"add", "HKCU\\Software\\Tree\\A\\B", "/v", "x", "/d", "1", "/f"});
  ok({"add", "HKCU\\Software\\Tree", "/v", "one", "/d", "1", "/f"});
  ok({"add", "HKCU\\Software\\Tree", "/v", "two", "/d", "2", "/f"});
  ok({"add", "HKCU\\Software\\Tree", "/ve", "/d", "d", "/f"});
  // `ONE` removes `one`, because value names are matched without regard to case.
  ok({"delete", "HKCU\\Software\\Tree", "/v", "ONE", "/f"});
  ok({"delete", "HKCU\\Software\\Tree", "/ve", "/f"});
  ToolRun r = reg({"query", "HKCU\\Software\\Tree"});
  EXPECT_EQ(r.out.find("one"), std::string::npos);
  EXPECT_EQ(r.out.find("(Default)"), std::string::npos);
  EXPECT_NE(r.out.find("two"), std::string::npos);
  // `/va` removes every value of the key, but the subkeys stay; the query of `A\B` below still
  // succeeds.
  ok({"delete", "HKCU\\Software\\Tree", "/va", "/f"});
  EXPECT_EQ(reg({"query", "HKCU\\Software\\Tree"}).out.find("REG_SZ"), std::string::npos);
  ok({"query", "HKCU\\Software\\Tree\\A\\B"});
  // Without `/v`, `/ve` or `/va` the delete removes the key and its whole subtree.
  ok({"delete", "HKCU\\Software\\Tree", "/f"});
  EXPECT_EQ(reg({"query", "HKCU\\Software\\Tree\\A"}).status, 1);
}

TEST_F(RegToolTest, ImportDeletesWhatTheScriptMarks) {
  ok({"add", "HKCU\\Software\\Gone\\Deep", "/f"});
  ok({"add", "HKCU\\Software\\Stay", "/v", "drop", "/d", "x", "/f"});
  ok({"add", "HKCU\\Software\\Stay", "/v", "keep", "/d", "y", "/f"});
  const std::string script = folder_ + "/changes.reg";
  {
    std::ofstream out(script, std::ios::binary);
    // The script starts with a UTF-8 byte-order mark, uses bare LF line ends and contains a `;`
    // comment. `[-...]` removes `Gone` along with `Deep`, and `"drop"=-` removes one value. The
    // hex value continues over a trailing backslash, so its two lines join into the bytes 01 02
    // 03.
    out << "\xEF\xBB\xBFWindows Registry Editor Version 5.00\n\n; a comment\n[-HKEY_CURRENT_USER\\Software\\Gone]\n\n"
           "[HKEY_CURRENT_USER\\Software\\Stay]\n\"drop\"=-\n\"bin\"=hex:01,02,\\\n  03\n";
  }
  ok({"import", script});
  EXPECT_EQ(reg({"query", "HKCU\\Software\\Gone"}).status, 1);
  ToolRun r = reg({"query", "HKCU\\Software\\Stay"});
  EXPECT_EQ(r.out.find("drop"), std::string::npos);
  EXPECT_NE(r.out.find("    keep    REG_SZ    y\n"), std::string::npos);
  EXPECT_NE(r.out.find("    bin    REG_BINARY    010203\n"), std::string::npos) << r.out;
}

}  // namespace
