// Key, token and kernel handles live in one table: NtClose and CloseHandle each close all of them.
#include <win/file.h>
#include <win/process.h>
#include <win/security.h>

#include "RegistryFixture.h"

namespace {

// Adds nothing to RegistryFixture; the tests only need its helpers and the hive it prepares.
class OneHandleTableTest : public RegistryFixture {};

TEST_F(OneHandleTableTest, CloseHandleClosesKeysAndTokensFromTheNativeCalls) {
  HANDLE key = nullptr;
  UNICODE_STRING name = counted(u"\\Registry\\Machine");
  OBJECT_ATTRIBUTES attributes;
  InitializeObjectAttributes(&attributes, &name, OBJ_CASE_INSENSITIVE, nullptr, nullptr);
  ASSERT_EQ(NtOpenKey(&key, KEY_READ, &attributes), STATUS_SUCCESS);
  EXPECT_TRUE(CloseHandle(key));
  // The same handle value given to NtClose now answers STATUS_INVALID_HANDLE, so CloseHandle
  // removed the key from the table the native calls look in.
  EXPECT_EQ(NtClose(key), STATUS_INVALID_HANDLE);

  HANDLE token = nullptr;
  ASSERT_EQ(NtOpenProcessToken(NtCurrentProcess(), TOKEN_QUERY, &token), STATUS_SUCCESS);
  EXPECT_TRUE(CloseHandle(token));
  ULONG needed = 0;
  // A live token would answer STATUS_BUFFER_TOO_SMALL to this empty buffer, as the next test
  // shows, so STATUS_INVALID_HANDLE here means the token was closed by CloseHandle.
  EXPECT_EQ(NtQueryInformationToken(token, TokenUser, nullptr, 0, &needed), STATUS_INVALID_HANDLE);
}

TEST_F(OneHandleTableTest, NtCloseClosesTheKernelsHandles) {
  HANDLE token = nullptr;
  ASSERT_TRUE(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token));
  // The token of OpenProcessToken is the one the native call queries.
  ULONG needed = 0;
  // A null buffer of length zero cannot hold the user, so a live token answers
  // STATUS_BUFFER_TOO_SMALL; only a handle the native side recognises gets that far.
  EXPECT_EQ(NtQueryInformationToken(token, TokenUser, nullptr, 0, &needed), STATUS_BUFFER_TOO_SMALL);
  EXPECT_EQ(NtClose(token), STATUS_SUCCESS);
  // FALSE because NtClose already removed the token, so a second close through the other call
  // finds nothing.
  EXPECT_FALSE(CloseHandle(token));

  HANDLE file = CreateFileW(u"/dev/null", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  // A file from CreateFileW is closed by NtClose as well, and after that CloseHandle finds nothing
  // to close.
  EXPECT_EQ(NtClose(file), STATUS_SUCCESS);
  EXPECT_FALSE(CloseHandle(file));
}

}  // namespace
