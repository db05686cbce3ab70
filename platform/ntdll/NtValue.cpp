// The native value services: writing, reading, enumerating and deleting the values of a key. Values
// keep their type and bytes exactly as written, whatever their size.
#include <win/ntdll.h>

#include <cstring>
#include <memory>

#include "ntdll/Hive.h"
#include "ntdll/KeyCall.h"
#include "ntdll/Query.h"
#include "ntdll/RegistryName.h"
#include "ntdll/Transaction.h"
#include "ntdll/Utf16.h"
#include "ntdll/ValueInfo.h"

using platform::ntdll::Hive;
using platform::ntdll::KeyCall;
using platform::ntdll::Query;
using platform::ntdll::RegistryName;
using platform::ntdll::Sql;
using platform::ntdll::Transaction;
using platform::ntdll::ValueRecord;

namespace {

// Reads the value's row; the key's absence gives STATUS_KEY_DELETED, the value's STATUS_OBJECT_NAME_NOT_FOUND.
NTSTATUS lookUp(Query& query, int64_t keyId, const RegistryName& name, ValueRecord& value) {
  query.bind(1, keyId).bind(2, name.folded);
  // ValueLookup returns a row whenever the key exists, with NULL value columns when the value does
  // not, so no row means the key is gone and a NULL type means the value is missing.
  if (!query.next()) return NT_SUCCESS(query.status()) ? STATUS_KEY_DELETED : query.status();
  if (query.isNull(0)) return STATUS_OBJECT_NAME_NOT_FOUND;
  value.type = static_cast<ULONG>(query.integer(0));
  // data points into the query's current row, so query must outlive every use of value.data.
  value.data = query.blob(1);
  value.size = query.size(1);
  std::string_view stored = query.text(2);
  value.name = platform::ntdll::Utf16::fromUtf8(stored.data(), stored.size());
  value.id = query.integer(3);
  return STATUS_SUCCESS;
}

bool sameValue(const ValueRecord& value, ULONG type, const void* data, ULONG size) {
  // A size of 0 skips memcmp, so a null data pointer with size 0 equals any stored empty value of
  // the same type.
  return value.type == type && value.size == size && (size == 0 || std::memcmp(value.data, data, size) == 0);
}

}  // namespace

NTSTATUS NTAPI NtSetValueKey(HANDLE keyHandle, PUNICODE_STRING valueName, ULONG /*titleIndex*/, ULONG type,
                             PVOID data, ULONG dataSize) {
  RegistryName name;
  NTSTATUS status = RegistryName::valueName(valueName, name);
  if (!NT_SUCCESS(status)) return status;
  // A null data pointer is accepted only with a size of 0.
  if (dataSize > 0 && !data) return STATUS_ACCESS_VIOLATION;
  KeyCall call(keyHandle, KEY_SET_VALUE);
  // Only the handle is checked here; the first lookup runs before any write transaction.
  if (!NT_SUCCESS(call.status())) return call.status();
  Hive::Session& session = call.session();
  const int64_t keyId = call.keyId();
  // Rewriting a value with what it already holds leaves the hive as it is, so it needs no write.
  {
    Query current(session, Sql::ValueLookup);
    ValueRecord value;
    status = lookUp(current, keyId, name, value);
    // Apart from a deleted key, not-found and read errors fall through to the write path, which
    // repeats the lookup.
    if (status == STATUS_KEY_DELETED) return status;
    if (NT_SUCCESS(status) && sameValue(value, type, data, dataSize)) return STATUS_SUCCESS;
  }
  if (!NT_SUCCESS(call.begin(Transaction::Kind::Write))) return call.status();
  int64_t existing = 0;
  {
    Query current(session, Sql::ValueLookup);
    ValueRecord value;
    // Repeated under the write lock, since the value may have changed after the first read.
    status = lookUp(current, keyId, name, value);
    // id stays 0 when the value was not found; it is only used in the update branch.
    existing = value.id;
  }
  if (NT_SUCCESS(status)) {
    Query update(session, Sql::UpdateValue);
    update.bind(1, existing).bind(2, static_cast<int64_t>(type)).bindBlob(3, data, dataSize);
    status = update.run();
  } else if (status == STATUS_OBJECT_NAME_NOT_FOUND) {
    Query insert(session, Sql::InsertValue);
    insert.bind(1, keyId).bind(2, name.text).bind(3, name.folded).bind(4, static_cast<int64_t>(type));
    insert.bindBlob(5, data, dataSize);
    status = insert.run();
  }
  // The key's last-write time moves forward for each change to a value.
  if (NT_SUCCESS(status)) status = call.store().touch(keyId);
  return call.finish(status);
}

NTSTATUS NTAPI NtQueryValueKey(HANDLE keyHandle, PUNICODE_STRING valueName, KEY_VALUE_INFORMATION_CLASS infoClass,
                               PVOID keyValueInformation, ULONG length, PULONG resultLength) {
  RegistryName name;
  NTSTATUS status = RegistryName::valueName(valueName, name);
  if (!NT_SUCCESS(status)) return status;
  KeyCall call(keyHandle, KEY_QUERY_VALUE);
  if (!NT_SUCCESS(call.status())) return call.status();
  // One statement reads the key and the value together, so the answer is one consistent state.
  Query query(call.session(), Sql::ValueLookup);
  ValueRecord value;
  status = lookUp(query, call.keyId(), name, value);
  if (!NT_SUCCESS(status)) return status;
  std::unique_ptr<platform::ntdll::InfoImage> image;
  // Built while query is still alive, because value.data points into its row.
  status = platform::ntdll::ValueInfo::build(value, infoClass, image);
  if (!NT_SUCCESS(status)) return status;
  return image->deliver(keyValueInformation, length, resultLength);
}

NTSTATUS NTAPI NtEnumerateValueKey(HANDLE keyHandle, ULONG index, KEY_VALUE_INFORMATION_CLASS infoClass,
                                   PVOID keyValueInformation, ULONG length, PULONG resultLength) {
  KeyCall call(keyHandle, KEY_QUERY_VALUE);
  if (!NT_SUCCESS(call.begin(Transaction::Kind::Read))) return call.status();
  // Checking the key first makes a deleted key give STATUS_KEY_DELETED rather than
  // STATUS_NO_MORE_ENTRIES.
  NTSTATUS status = call.store().exists(call.keyId());
  std::unique_ptr<platform::ntdll::InfoImage> image;
  if (NT_SUCCESS(status)) {
    Query query(call.session(), Sql::ValueAt);
    query.bind(1, call.keyId()).bind(2, static_cast<int64_t>(index));
    if (query.next()) {
      ValueRecord value;
      std::string_view stored = query.text(0);
      value.name = platform::ntdll::Utf16::fromUtf8(stored.data(), stored.size());
      value.type = static_cast<ULONG>(query.integer(1));
      value.data = query.blob(2);
      value.size = query.size(2);
      status = platform::ntdll::ValueInfo::build(value, infoClass, image);
    } else {
      status = NT_SUCCESS(query.status()) ? STATUS_NO_MORE_ENTRIES : query.status();
    }
  }
  status = call.finish(status);
  if (status != STATUS_SUCCESS) return status;
  return image->deliver(keyValueInformation, length, resultLength);
}

NTSTATUS NTAPI NtDeleteValueKey(HANDLE keyHandle, PUNICODE_STRING valueName) {
  RegistryName name;
  NTSTATUS status = RegistryName::valueName(valueName, name);
  if (!NT_SUCCESS(status)) return status;
  KeyCall call(keyHandle, KEY_SET_VALUE);
  if (!NT_SUCCESS(call.begin(Transaction::Kind::Write))) return call.status();
  const int64_t keyId = call.keyId();
  status = call.store().exists(keyId);
  if (NT_SUCCESS(status)) {
    Query remove(call.session(), Sql::DeleteValue);
    remove.bind(1, keyId).bind(2, name.folded);
    status = remove.run();
    // sqlite3_changes counts the rows the last statement changed on this connection; 0 means no
    // value had that folded name.
    if (NT_SUCCESS(status) && sqlite3_changes(call.session().db()) == 0) status = STATUS_OBJECT_NAME_NOT_FOUND;
  }
  if (NT_SUCCESS(status)) status = call.store().touch(keyId);
  return call.finish(status);
}
