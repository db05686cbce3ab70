// A fresh hive in a temporary folder for each test, with short helpers over the native key services.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <win/ntdll.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>
#include "support/ScratchFolder.h"

// The fixture points VESPER_REGISTRY at a hive file in a fresh scratch folder for each test. Every
// handle that open() and create() obtain is recorded in handles_, and TearDown closes them before
// it unsets the variable and removes the folder.
class RegistryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testing_support::makeScratchFolder("registry");
    // An empty name means the scratch folder could not be made, and ASSERT stops the test before
    // the environment is touched.
    ASSERT_FALSE(folder_.empty());
    hivePath_ = folder_ + "/registry.db";
    setenv("VESPER_REGISTRY", hivePath_.c_str(), 1);
  }

  void TearDown() override {
    for (HANDLE h : handles_) NtClose(h);
    unsetenv("VESPER_REGISTRY");
    testing_support::removeScratchFolder(folder_);
  }

  // Widens byte by byte, so only ASCII text comes through unchanged.
  static std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

  // Built from the effective uid, so uid 1000 gives \\Registry\\User\\S-1-22-1-1000.
  static std::u16string userRoot() {
    return u"\\Registry\\User\\S-1-22-1-" + wide(std::to_string(geteuid()));
  }

  // A counted string over a literal, which outlives the call it is passed to.
  static UNICODE_STRING counted(const char16_t* text) {
    UNICODE_STRING s;
    // Length counts bytes, two per char16_t, with no terminator, so u"Run" gives a Length of 6.
    s.Length = static_cast<USHORT>(std::char_traits<char16_t>::length(text) * 2);
    s.MaximumLength = s.Length;
    s.Buffer = const_cast<char16_t*>(text);
    return s;
  }

  // Buffer points into the string itself, so the string must live as long as the UNICODE_STRING is
  // used. In open() and create() the name parameter does.
  static UNICODE_STRING counted(const std::u16string& text) {
    UNICODE_STRING s;
    s.Length = static_cast<USHORT>(text.size() * 2);
    s.MaximumLength = s.Length;
    s.Buffer = const_cast<char16_t*>(text.data());
    return s;
  }

  NTSTATUS open(const std::u16string& name, HANDLE& handle, ACCESS_MASK access = KEY_ALL_ACCESS,
                HANDLE root = nullptr) {
    UNICODE_STRING s = counted(name);
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &s, OBJ_CASE_INSENSITIVE, root, nullptr);
    NTSTATUS status = NtOpenKey(&handle, access, &attributes);
    // Only handles that were opened successfully are kept for TearDown to close.
    if (NT_SUCCESS(status)) handles_.push_back(handle);
    return status;
  }

  NTSTATUS create(const std::u16string& name, HANDLE& handle, ULONG* disposition = nullptr,
                  ACCESS_MASK access = KEY_ALL_ACCESS, HANDLE root = nullptr) {
    UNICODE_STRING s = counted(name);
    OBJECT_ATTRIBUTES attributes;
    InitializeObjectAttributes(&attributes, &s, OBJ_CASE_INSENSITIVE, root, nullptr);
    NTSTATUS status = NtCreateKey(&handle, access, &attributes, 0, nullptr, 0, disposition);
    if (NT_SUCCESS(status)) handles_.push_back(handle);
    return status;
  }

  // Creates every missing key of a path below the user's root and answers the last one.
  HANDLE createPath(const std::u16string& below) {
    // For below = "A\\B", the loop creates root\\A and then root\\A\\B, and it returns the handle
    // to root\\A\\B. Each intermediate handle is also recorded in handles_ and closed at TearDown.
    HANDLE handle = nullptr;
    std::u16string name = userRoot();
    size_t at = 0;
    while (at <= below.size()) {
      size_t end = below.find(u'\\', at);
      if (end == std::u16string::npos) end = below.size();
      name += u"\\" + below.substr(at, end - at);
      // EXPECT rather than ASSERT, so a failed step is reported and the remaining segments are
      // still tried.
      EXPECT_EQ(create(name, handle), STATUS_SUCCESS);
      at = end + 1;
    }
    return handle;
  }

  static NTSTATUS setValue(HANDLE key, const std::u16string& name, ULONG type, const void* data, ULONG size) {
    UNICODE_STRING s = counted(name);
    return NtSetValueKey(key, &s, 0, type, const_cast<void*>(data), size);
  }

  // Reads a value with the full information class into a buffer of exactly the needed size.
  static NTSTATUS getValue(HANDLE key, const std::u16string& name, ULONG& type, std::vector<uint8_t>& data,
                           std::u16string* storedName = nullptr) {
    UNICODE_STRING s = counted(name);
    ULONG needed = 0;
    // A first call with no buffer learns the size needed. Any status other than
    // STATUS_BUFFER_TOO_SMALL, such as a missing value, is returned as it is.
    NTSTATUS status = NtQueryValueKey(key, &s, KeyValueFullInformation, nullptr, 0, &needed);
    if (status != STATUS_BUFFER_TOO_SMALL) return status;
    std::vector<uint8_t> buffer(needed);
    status = NtQueryValueKey(key, &s, KeyValueFullInformation, buffer.data(), needed, &needed);
    if (status != STATUS_SUCCESS) return status;
    KEY_VALUE_FULL_INFORMATION info;
    // Only the fixed part before Name is copied out, so its fields are read from a properly typed
    // object.
    std::memcpy(&info, buffer.data(), offsetof(KEY_VALUE_FULL_INFORMATION, Name));
    type = info.Type;
    // DataOffset is counted from the start of the buffer, and DataLength is in bytes.
    data.assign(buffer.begin() + info.DataOffset, buffer.begin() + info.DataOffset + info.DataLength);
    if (storedName)
      storedName->assign(reinterpret_cast<const char16_t*>(buffer.data() + offsetof(KEY_VALUE_FULL_INFORMATION, Name)),
                         info.NameLength / 2);
    return status;
  }

  // The names of the sub-keys in enumeration order.
  static std::vector<std::u16string> subKeys(HANDLE key) {
    std::vector<std::u16string> names;
    uint8_t buffer[1024];
    ULONG length = 0;
    // Indices go up from 0 until the first status that is not success. An entry that does not fit
    // the 1024-byte buffer therefore also ends the list.
    for (ULONG i = 0; NtEnumerateKey(key, i, KeyBasicInformation, buffer, sizeof buffer, &length) == STATUS_SUCCESS; ++i) {
      auto* info = reinterpret_cast<KEY_BASIC_INFORMATION*>(buffer);
      names.emplace_back(info->Name, info->NameLength / 2);
    }
    return names;
  }

  // Lists the value names in enumeration order, stopping the same way subKeys does.
  static std::vector<std::u16string> valueNames(HANDLE key) {
    std::vector<std::u16string> names;
    uint8_t buffer[1024];
    ULONG length = 0;
    for (ULONG i = 0;
         NtEnumerateValueKey(key, i, KeyValueBasicInformation, buffer, sizeof buffer, &length) == STATUS_SUCCESS; ++i) {
      auto* info = reinterpret_cast<KEY_VALUE_BASIC_INFORMATION*>(buffer);
      names.emplace_back(info->Name, info->NameLength / 2);
    }
    return names;
  }

  std::string folder_;
  std::string hivePath_;
  std::vector<HANDLE> handles_;
};
