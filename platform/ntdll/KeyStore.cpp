/*
 * Maps registry operations onto the hive's key and value rows through prepared statements on one
 * shared session. Each method opens a Query, binds its parameters, steps it, and turns a missing
 * row into a specific status such as STATUS_KEY_DELETED, STATUS_OBJECT_NAME_NOT_FOUND or
 * STATUS_NO_MORE_ENTRIES, while a failed step passes on its own status. The larger operations are
 * built from the lookups: resolve chains findChild, fullName chains record along the parent links,
 * and createChild ends with touch on the parent. Keys are matched by their folded name.
 */
#include "ntdll/KeyStore.h"

#include <algorithm>

#include "ntdll/FileTime.h"
#include "ntdll/Query.h"
#include "ntdll/Utf16.h"

namespace platform::ntdll {

namespace {

// Measures a stored UTF-8 name as the UTF-16 the caller receives, two bytes per unit; "Run" gives
// 3 units, so 6 bytes.
ULONG utf16Bytes(std::string_view text) {
  return static_cast<ULONG>(Utf16::fromUtf8(text.data(), text.size()).size() * 2);
}

}  // namespace

NTSTATUS KeyStore::record(int64_t id, KeyRecord& out) {
  Query query(session_, Sql::KeyRow);
  query.bind(1, id);
  // A step that failed for another reason returns that status, so a read error is not mistaken for
  // a deleted key.
  if (!query.next()) return NT_SUCCESS(query.status()) ? STATUS_KEY_DELETED : query.status();
  out.id = id;
  // A NULL parent column becomes 0, the id at which fullName stops climbing.
  out.parent = query.isNull(0) ? 0 : query.integer(0);
  std::string_view name = query.text(1);
  out.name = Utf16::fromUtf8(name.data(), name.size());
  // The blob pointer is null for a key stored without a class; the empty literal keeps assign from
  // reading through a null pointer.
  out.keyClass.assign(static_cast<const char*>(query.blob(2)) ? static_cast<const char*>(query.blob(2)) : "",
                      query.size(2));
  out.lastWrite = query.integer(3);
  return STATUS_SUCCESS;
}

// Runs the same row query as record but reads no columns, only whether a row came back.
NTSTATUS KeyStore::exists(int64_t id) {
  Query query(session_, Sql::KeyRow);
  query.bind(1, id);
  if (query.next()) return STATUS_SUCCESS;
  return NT_SUCCESS(query.status()) ? STATUS_KEY_DELETED : query.status();
}

// On a miss, id is left as it was, which resolve depends on.
NTSTATUS KeyStore::findChild(int64_t parent, const std::string& folded, int64_t& id) {
  Query query(session_, Sql::FindChild);
  query.bind(1, parent).bind(2, folded);
  if (query.next()) {
    id = query.integer(0);
    return STATUS_SUCCESS;
  }
  return NT_SUCCESS(query.status()) ? STATUS_OBJECT_NAME_NOT_FOUND : query.status();
}

// id serves as the walking cursor, so on failure it holds the parent of the missing segment.
// Example: for segments A, B, C where only C is missing, findChild fails at i = 2, missingAt
// becomes 2 and id is B's id. count may be less than segments.size(), as in NtCreateKey, which
// walks all but the last.
NTSTATUS KeyStore::resolve(int64_t from, const std::vector<RegistryName>& segments, size_t count, int64_t& id,
                           size_t* missingAt) {
  id = from;
  for (size_t i = 0; i < count; ++i) {
    NTSTATUS status = findChild(id, segments[i].folded, id);
    if (!NT_SUCCESS(status)) {
      if (missingAt) *missingAt = i;
      return status;
    }
  }
  return STATUS_SUCCESS;
}

NTSTATUS KeyStore::createChild(int64_t parent, const RegistryName& name, const std::string& keyClass, int64_t& id) {
  int64_t now = FileTime::now();
  {
    Query insert(session_, Sql::InsertKey);
    insert.bind(1, parent).bind(2, name.text).bind(3, name.folded).bind(5, now);
    // An empty class is stored as NULL, so an empty class and no class read back the same.
    if (keyClass.empty())
      insert.bindNull(4);
    else
      insert.bindBlob(4, keyClass.data(), keyClass.size());
    NTSTATUS status = insert.run();
    if (!NT_SUCCESS(status)) return status;
  }
  // The rowid of the last insert on this connection, which is the new key's row.
  id = sqlite3_last_insert_rowid(session_.db());
  // A new child changes its parent, so the parent's last-write time is advanced as well.
  return touch(parent);
}

NTSTATUS KeyStore::touch(int64_t id) {
  Query query(session_, Sql::TouchKey);
  query.bind(1, id).bind(2, FileTime::now());
  return query.run();
}

NTSTATUS KeyStore::hasChildren(int64_t id, bool& any) {
  Query query(session_, Sql::HasChild);
  query.bind(1, id);
  any = query.next();
  return query.status();
}

// The key's values go first, then its row. Sub-keys are not touched, so callers make sure there
// are none.
NTSTATUS KeyStore::remove(int64_t id) {
  NTSTATUS status;
  {
    Query values(session_, Sql::DeleteKeyValues);
    values.bind(1, id);
    status = values.run();
  }
  if (!NT_SUCCESS(status)) return status;
  Query key(session_, Sql::DeleteKey);
  key.bind(1, id);
  return key.run();
}

NTSTATUS KeyStore::rename(int64_t id, const RegistryName& name) {
  Query query(session_, Sql::RenameKey);
  query.bind(1, id).bind(2, name.text).bind(3, name.folded).bind(4, FileTime::now());
  return query.run();
}

// index is a position among the children, so each call runs a fresh query and index N does not
// depend on earlier calls.
NTSTATUS KeyStore::childAt(int64_t parent, ULONG index, KeyRecord& out) {
  Query query(session_, Sql::ChildAt);
  query.bind(1, parent).bind(2, static_cast<int64_t>(index));
  if (!query.next()) return NT_SUCCESS(query.status()) ? STATUS_NO_MORE_ENTRIES : query.status();
  out.id = query.integer(0);
  out.parent = parent;
  std::string_view name = query.text(1);
  out.name = Utf16::fromUtf8(name.data(), name.size());
  const char* keyClass = static_cast<const char*>(query.blob(2));
  out.keyClass.assign(keyClass ? keyClass : "", query.size(2));
  out.lastWrite = query.integer(3);
  return STATUS_SUCCESS;
}

NTSTATUS KeyStore::statistics(int64_t id, KeyStatistics& out) {
  // Reset first, so a reused structure starts from zero counts.
  out = KeyStatistics();
  {
    Query children(session_, Sql::ChildNames);
    children.bind(1, id);
    while (children.next()) {
      ++out.subKeys;
      out.maxNameBytes = std::max(out.maxNameBytes, utf16Bytes(children.text(0)));
      // The class blob already holds UTF-16 bytes, so its size is used as is.
      out.maxClassBytes = std::max(out.maxClassBytes, static_cast<ULONG>(children.size(1)));
    }
    if (!NT_SUCCESS(children.status())) return children.status();
  }
  Query values(session_, Sql::ValueSizes);
  values.bind(1, id);
  while (values.next()) {
    ++out.values;
    out.maxValueNameBytes = std::max(out.maxValueNameBytes, utf16Bytes(values.text(0)));
    // Column 1 holds a size, so the value data itself is never read.
    out.maxValueDataBytes = std::max(out.maxValueDataBytes, static_cast<ULONG>(values.integer(1)));
  }
  return values.status();
}

// Collects names from the key up to the parent 0, then joins them in reverse, each one preceded by
// a backslash. A chain C (parent 0), B (parent C), A (parent B) gives "\C\B\A".
NTSTATUS KeyStore::fullName(int64_t id, std::u16string& out) {
  std::vector<std::u16string> names;
  for (int64_t at = id; at != 0;) {
    KeyRecord key;
    NTSTATUS status = record(at, key);
    if (!NT_SUCCESS(status)) return status;
    names.push_back(key.name);
    at = key.parent;
    // A chain deeper than 4096 levels is rejected too, even without a cycle.
    if (names.size() > 4096) return STATUS_REGISTRY_CORRUPT;  // a cycle in the parent links
  }
  out.clear();
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    out.push_back(u'\\');
    out += *it;
  }
  return STATUS_SUCCESS;
}

bool KeyStore::isProtected(const KeyRecord& key) const {
  // The fixed top keys are taken to be the ids up to Hive::kUserKey; keys directly below it also
  // count as protected.
  return key.id <= Hive::kUserKey || key.parent == Hive::kUserKey;
}

bool KeyStore::refusesChildren(int64_t id) const { return id == Hive::kRegistryKey || id == Hive::kUserKey; }

}  // namespace platform::ntdll
