// Resources compiled into this test program from fixtures/resources.txt: lookups by integer and string
// names and types, the errors of failed lookups, and the exact bytes behind a found resource.
#include <win/error.h>
#include <win/module.h>
#include <win/resource.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Expected contents of the resources the lookup cases name; each must match its fixture byte for
// byte, including the trailing newline.
const std::string kSmallXml = "<lang><entry id=\"1\"/></lang>\n";
const std::string kHello = "Hello, world!";
// The explicit length keeps the embedded zero bytes; built from the literal alone, the string
// would stop at the first zero and be empty.
const std::string kBytes("\x00\x01\x7f\x80\xfe\xff\r\n\x1a\x00", 10);

// The bytes of a resource, read the way the library reads them; "<missing E>" when the lookup fails.
std::string contents(HMODULE module, LPCWSTR name, LPCWSTR type) {
  // Cleared first so the code in the failure text comes from FindResourceW alone and not from an
  // earlier call.
  SetLastError(ERROR_SUCCESS);
  HRSRC resource = FindResourceW(module, name, type);
  // The failure text carries the error code, so comparing it with missing(...) checks the code as
  // well.
  if (!resource) return "<missing " + std::to_string(GetLastError()) + ">";
  HGLOBAL handle = LoadResource(module, resource);
  DWORD size = SizeofResource(module, resource);
  // The string is built from the pointer and SizeofResource, so resource data with zeros and no
  // terminator comes back whole.
  const char* data = static_cast<const char*>(LockResource(handle));
  if (!data) return "<no data>";
  return std::string(data, size);
}

// Gives the same text as the failure branch of contents, so an expectation can name the exact
// error a lookup must report.
std::string missing(DWORD error) { return "<missing " + std::to_string(error) + ">"; }

struct LookupCase {
  const char* label;
  LPCWSTR name;
  LPCWSTR type;
  std::string expected;
};

// Names and types compare without regard to case. "#digits" is read as an integer id, leading
// zeros included, and "#10" as a type matches RT_RCDATA. One name can exist under several types.
TEST(FindResource, FindsByIntegerAndStringNamesAndTypes) {
  const LookupCase cases[] = {
      {"integer name, string type", MAKEINTRESOURCEW(7), u"IDR_XML", kSmallXml},
      {"type in another case", MAKEINTRESOURCEW(7), u"idr_Xml", kSmallXml},
      {"name as #number", u"#7", u"IDR_XML", kSmallXml},
      {"leading zeros in #number", u"#007", u"IDR_XML", kSmallXml},
      {"string name and type", u"Greeting", u"Text", kHello},
      {"string name in other cases", u"gREETING", u"TEXT", kHello},
      {"integer type", MAKEINTRESOURCEW(20), RT_RCDATA, kBytes},
      {"integer type as #number", MAKEINTRESOURCEW(20), u"#10", kBytes},
      {"same name, other type", MAKEINTRESOURCEW(7), u"Other", kHello},
      {"empty file", MAKEINTRESOURCEW(21), u"IDR_XML", ""},
  };
  // A null module means the running executable, as TheExecutableHandleIsTheSameAsNull shows.
  for (const LookupCase& c : cases) EXPECT_EQ(contents(nullptr, c.name, c.type), c.expected) << c.label;
}

// The type is looked up first. An unknown type gives ERROR_RESOURCE_TYPE_NOT_FOUND; a known type
// with an unmatched name gives ERROR_RESOURCE_NAME_NOT_FOUND. "#65543" is 65536 + 7, so it would
// find id 7 only if the number were cut to 16 bits.
TEST(FindResource, ReportsWhetherTheTypeOrTheNameIsMissing) {
  const LookupCase cases[] = {
      {"unknown integer name", MAKEINTRESOURCEW(8), u"IDR_XML", missing(ERROR_RESOURCE_NAME_NOT_FOUND)},
      {"string name under the wrong type", u"Greeting", u"IDR_XML", missing(ERROR_RESOURCE_NAME_NOT_FOUND)},
      {"prefix of a name", u"Greet", u"Text", missing(ERROR_RESOURCE_NAME_NOT_FOUND)},
      {"name longer than a name", u"Greetings", u"Text", missing(ERROR_RESOURCE_NAME_NOT_FOUND)},
      {"integer name given as text", u"7", u"IDR_XML", missing(ERROR_RESOURCE_NAME_NOT_FOUND)},
      {"# followed by letters", u"#7x", u"IDR_XML", missing(ERROR_RESOURCE_NAME_NOT_FOUND)},
      {"# alone", u"#", u"IDR_XML", missing(ERROR_RESOURCE_NAME_NOT_FOUND)},
      {"#65543 does not wrap around to 7", u"#65543", u"IDR_XML", missing(ERROR_RESOURCE_NAME_NOT_FOUND)},
      {"null name", nullptr, u"IDR_XML", missing(ERROR_RESOURCE_NAME_NOT_FOUND)},
      {"unknown string type", MAKEINTRESOURCEW(7), u"IDR_JSON", missing(ERROR_RESOURCE_TYPE_NOT_FOUND)},
      {"prefix of a type", MAKEINTRESOURCEW(7), u"IDR_XM", missing(ERROR_RESOURCE_TYPE_NOT_FOUND)},
      {"unknown integer type", MAKEINTRESOURCEW(20), MAKEINTRESOURCEW(11), missing(ERROR_RESOURCE_TYPE_NOT_FOUND)},
      {"integer type given as text", MAKEINTRESOURCEW(20), u"10", missing(ERROR_RESOURCE_TYPE_NOT_FOUND)},
      {"null type", MAKEINTRESOURCEW(7), nullptr, missing(ERROR_RESOURCE_TYPE_NOT_FOUND)},
  };
  for (const LookupCase& c : cases) EXPECT_EQ(contents(nullptr, c.name, c.type), c.expected) << c.label;
}

TEST(FindResource, TheExecutableHandleIsTheSameAsNull) {
  HMODULE self = GetModuleHandleW(nullptr);
  ASSERT_NE(self, nullptr);
  EXPECT_EQ(contents(self, MAKEINTRESOURCEW(7), u"IDR_XML"), kSmallXml);
  // Equal handles show that names differing only in case lead to the same resource entry.
  EXPECT_EQ(FindResourceW(self, u"greeting", u"text"), FindResourceW(nullptr, u"GREETING", u"TEXT"));
}

TEST(FindResource, OtherModulesHaveNoResources) {
  HMODULE ntdll = LoadLibraryW(u"ntdll.dll");
  ASSERT_NE(ntdll, nullptr);
  // A loaded module without resources of its own reports ERROR_RESOURCE_DATA_NOT_FOUND rather than
  // a type or name error.
  EXPECT_EQ(contents(ntdll, MAKEINTRESOURCEW(7), u"IDR_XML"), missing(ERROR_RESOURCE_DATA_NOT_FOUND));
  FreeLibrary(ntdll);

  // The address of a local is a readable pointer but not a module, and must be refused with
  // ERROR_INVALID_HANDLE.
  int notAModule = 0;
  EXPECT_EQ(contents(reinterpret_cast<HMODULE>(&notAModule), MAKEINTRESOURCEW(7), u"IDR_XML"),
            missing(ERROR_INVALID_HANDLE));
}

TEST(LoadResource, RejectsHandlesThatFindResourceDidNotGive) {
  int notAResource = 0;
  const HRSRC bad[] = {nullptr, reinterpret_cast<HRSRC>(&notAResource)};
  for (HRSRC resource : bad) {
    // Reset before each call so each error check sees only that call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(LoadResource(nullptr, resource), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(SizeofResource(nullptr, resource), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  }
}

TEST(LoadResource, DataStaysPutAndNeedsNoRelease) {
  HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(20), RT_RCDATA);
  ASSERT_NE(resource, nullptr);
  HGLOBAL first = LoadResource(nullptr, resource);
  // FALSE means nothing was released, and LockResource(first) below must still work.
  EXPECT_EQ(FreeResource(first), FALSE);
  HGLOBAL second = LoadResource(nullptr, FindResourceW(nullptr, MAKEINTRESOURCEW(20), RT_RCDATA));
  // Two loads of the same resource lead to one address, so the data stays in place.
  EXPECT_EQ(LockResource(first), LockResource(second));
  EXPECT_EQ(SizeofResource(nullptr, resource), kBytes.size());
  EXPECT_EQ(LockResource(nullptr), nullptr);
}

// A value counts as an integer id when it fits in 16 bits; the address of a string literal lies
// above that range.
TEST(ResourceMacros, IntegerIdsAreTheLowAddresses) {
  EXPECT_TRUE(IS_INTRESOURCE(MAKEINTRESOURCEW(130)));
  EXPECT_TRUE(IS_INTRESOURCE(MAKEINTRESOURCE(0xFFFF)));
  EXPECT_EQ(reinterpret_cast<ULONG_PTR>(MAKEINTRESOURCEW(0x1FFFF)), 0xFFFFu);  // only 16 bits count
  EXPECT_FALSE(IS_INTRESOURCE(u"IDR_XML"));
}

}  // namespace
